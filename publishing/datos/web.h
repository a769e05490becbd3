// "Publicar en la web": the published timetables as a folder of static web
// pages, to open from a disk or to put on any web server.
//
// The folder gets index.html (the school, the course, the date, the lists of
// teachers, groups and rooms with links, the subjects by department, the
// sessions not placed yet, and the quality figures of the whole timetable
// as engine/calidad_horario.h measures them), one page "<archivo>.html" per published entity
// with its week grid in the subjects' colours (one grid per time frame it
// uses: that frame's rows, each headed by its label when the hour table has
// one and by its clock times when they are known, the days as columns), and
// one stylesheet, estilo.css, for the screen and for print (one timetable
// per A4 page).
// A cell that holds one block of sessions which start and end together is
// one cell spanning their rows; where sessions of different lengths or
// starts meet, each row's cell lists every session in it, so the table stays
// a plain grid. A session names the subject and its other entities (group,
// teacher, room), each a link when that entity's page is written, plain text
// otherwise.
// Guarantees: UTF-8, valid HTML5 with every text escaped by EscapaHtml, no
// script, relative links only, and a link only to a page that is written;
// tables have a caption and th cells with scope. The files are written all
// together or none (EscrituraCarpeta); on failure the result says why, in
// Spanish, and counts no file.
// Never: reads the engine model (only the Publicacion), includes Qt.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "publishing/datos/publicacion.h"

struct OpcionesWeb {
  bool nombres = false;  // show names instead of abbreviations (the other goes in a title)
};

// The files besides the entities' pages.
inline constexpr const char* kIndiceWeb = "index.html";
inline constexpr const char* kEstiloWeb = "estilo.css";

ResultadoPublicar PublicaWeb(const Publicacion& publicacion, const OpcionesWeb& opciones,
                             const std::filesystem::path& carpeta);

// The text (UTF-8) safe inside an element or a quoted attribute: & < > " '
// as references, and the control characters HTML refuses as blanks.
std::string EscapaHtml(std::string_view texto);

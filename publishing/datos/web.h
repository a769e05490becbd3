// "Publicar en la web": the published timetables as a folder of static web
// pages, to open from a disk or to put on any web server.
//
// The folder gets index.html (the school, the course, the date, the lists of
// teachers, groups and rooms with links, the subjects by department, and the
// sessions not placed yet), one page per published entity with its week
// grid in the subjects' colours, and one stylesheet for the screen and for
// print (one timetable per A4 page).
// Guarantees: UTF-8, valid HTML5 with every text escaped, no script, relative
// links only, and a link only to a page that is written; tables have th
// cells with scope. The files are written all together or none
// (EscrituraCarpeta); on failure the result says why, in Spanish.
// Never: reads the engine model (only the Publicacion), includes Qt.
#pragma once

#include <filesystem>
#include <string>

#include "publishing/datos/publicacion.h"

struct OpcionesWeb {
  bool nombres = false;  // show names instead of abbreviations
};

ResultadoPublicar PublicaWeb(const Publicacion& publicacion, const OpcionesWeb& opciones,
                             const std::filesystem::path& carpeta);

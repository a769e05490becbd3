// Reading a timetable data file of versions '2' to 'G', the layouts before
// the solution moved into the data file.
//
// Guarantees: LeeContenidoAntiguo parses and checks the whole file into a
// ContenidoAntiguo, touching no global of the model: the header's values
// against their ranges and the model's capacities before any record is
// read, every record against the bytes left, and the file must end right
// after its last part. It answers which check failed and shows nothing.
// InstalaContenidoAntiguo then empties the model and installs the content:
// the current reader's installation, then what the older layouts leave to
// the reader (default colours, the keys of the lines and allocation rows
// looked up by abbreviation, the old code page converted). It cannot fail.
// An older file holds no solution: the session list stays empty.
// Expects: an allocated model.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/registros.h"
#include "shell/archivos/lectura_horario.h"

class DestinoFilasArchivo;

// The last version letter laid out the old way.
inline constexpr char kUltimaVersionAntigua = 'G';

// A teacher-allocation row as the old layouts keep it: by abbreviations.
struct FilaAsigProfAntigua {
  char asig[kLongAbrev];
  char nivel[6];
  char curso[4];
  char profes[kColumnasAsigProf][kLongAbrev];
  std::uint8_t ngr[kColumnasAsigProf];
  std::uint8_t contadores[kColumnasAsigProf];
};

struct ContenidoAntiguo {
  // The header mapped to the current one's integers, the records as read;
  // no sessions, free texts or comments.
  ContenidoHorario horario;
  std::vector<FilaAsigProfAntigua> asigProf;
  bool coloresNomAsig = false;   // the subject names carry their colours
  bool coloresConexion = false;  // the file gave the connections' colours
};

FalloLectura LeeContenidoAntiguo(std::string_view datos, ContenidoAntiguo& contenido);

// Empties the model and installs contenido; destino may be null.
void InstalaContenidoAntiguo(ContenidoAntiguo& contenido, DestinoFilasArchivo* destino);

// Converts, in place, the texts of the model that files before version 'B'
// wrote in the OEM code page (850) to the ANSI one (1252): the names and
// abbreviations of subjects, groups, teachers and rooms, the group's level
// fields, the conditions of entities and lines, the keys of the lines and
// the general comment.
void OemAAnsi();

// One text up to its NUL, never past tam bytes.
void OemAAnsiTexto(char* texto, std::size_t tam);
template <std::size_t N>
void OemAAnsiTexto(char (&texto)[N]) {
  OemAAnsiTexto(texto, N);
}

// ---- the legacy comment file (".POM" beside a data file) ----

// A comment as the legacy file keeps it: its entity by abbreviation.
struct ComentarioAntiguo {
  char tipo;  // 'P' teacher, 'G' group, 'A' room, or 255
  char abrev[kLongAbrev];
  char texto[kLongComentario];
};

// The records of a legacy comment file: after its heading, records up to
// the first whose kind is none of 'P', 'G', 'A' and 255, the end of the
// file or the capacity of the comment array. A record cut short by the end
// of the file is not read.
std::vector<ComentarioAntiguo> LeeComentariosAntiguos(std::string_view datos);

// Gives each teacher, group or room named by a legacy comment (looked up by
// abbreviation) that comment, unless the data file gave it one already;
// records of kind 255 are free and skipped.
void InstalaComentariosAntiguos(const std::vector<ComentarioAntiguo>& comentarios);

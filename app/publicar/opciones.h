// The command line of palvex-publicar, read into its options.
//
// LeeOpcionesPublicar reads the arguments after the program's name: one
// timetable file, at least one of --web and --calendario, and the options of
// kAyudaPublicar. Every value is checked (dates are real dates, the kinds are
// known words) and a problem is refused with one Spanish sentence (UTF-8)
// that names it. It never looks at the disk.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "publishing/datos/calendario.h"
#include "publishing/datos/publicacion.h"

struct OpcionesPublicar {
  std::filesystem::path entrada;
  std::optional<std::filesystem::path> web;         // folder of the web site
  std::optional<std::filesystem::path> calendario;  // folder of the .ics files
  OpcionesPublicacion publicacion;  // kinds, abbreviations, centre, course, date
  bool nombres = false;             // names instead of abbreviations on the pages
  std::optional<Fecha> desde, hasta;  // none: the course's defaults
  std::vector<Fecha> festivos;
  bool ayuda = false;
};

struct LecturaPublicar {
  std::optional<OpcionesPublicar> opciones;
  std::string error;  // when there are none
};

LecturaPublicar LeeOpcionesPublicar(std::span<const std::string_view> argumentos);

// The usage text of --ayuda (UTF-8).
extern const char kAyudaPublicar[];

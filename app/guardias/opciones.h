// The command line of palvex-guardias, read into its options.
//
// LeeOpcionesGuardias reads the arguments after the program's name: one
// timetable file, the date, the absences with their periods, reasons and
// work left, and the options of kAyudaGuardias. Every value is checked as
// far as it can be without the timetable (a real date, periods that are
// numbers from 1, a reason or work only for a teacher who is absent) and a
// problem is refused with one Spanish sentence (UTF-8) that names it. The
// checks that need the timetable (a day it has, known teachers, periods
// inside the day, a teacher absent twice) are the day's own. It never looks
// at the disk.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/guardias/jornada.h"

struct OpcionesGuardias {
  std::filesystem::path entrada;
  cobertura::PeticionDia peticion;  // the date as yyyy-mm-dd
  bool aceptar = false;             // else only propose
  bool json = false;
  std::optional<std::filesystem::path> hoja;  // folder of the day's sheet
  bool ayuda = false;
};

struct LecturaGuardias {
  std::optional<OpcionesGuardias> opciones;
  std::string error;  // when there are none
};

LecturaGuardias LeeOpcionesGuardias(std::span<const std::string_view> argumentos);

// The usage text of --ayuda (UTF-8).
extern const char kAyudaGuardias[];

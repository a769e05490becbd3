// The names of the days of the week as messages and grids show them.
//
// Seven fixed, NUL-terminated CP1252 buffers, Monday first; the settings
// files store them and the language file renames them; the program starts
// from the defaults below.
// Readers must not rely on a NUL inside the buffer: NombreDia bounds the text
// by the buffer and gives "" for a day outside the week.
#pragma once

#include <string_view>

inline constexpr int kDiasSemana = 7;
inline constexpr int kLongNombreDia = 21;

// "LUNES", "MARTES", "MIERCOLES", "JUEVES", "VIERNES", "SABADO", "DOMINGO".
extern char gNombresDias[kDiasSemana][kLongNombreDia];

std::string_view NombreDia(int dia);

// The names of the days of the week as messages and grids show them.
//
// Seven fixed, NUL-terminated CP1252 buffers, Monday first; the settings
// files store them and the language file renames them; the program starts
// from the defaults below.
// Readers must not rely on a NUL inside the buffer: NombreDia bounds the text
// by the buffer and gives "" for a day outside the week.
#pragma once

#include <functional>
#include <string>
#include <string_view>

inline constexpr int kDiasSemana = 7;
inline constexpr int kLongNombreDia = 21;

// "LUNES", "MARTES", "MIERCOLES", "JUEVES", "VIERNES", "SABADO", "DOMINGO".
extern char gNombresDias[kDiasSemana][kLongNombreDia];

std::string_view NombreDia(int dia);

// What a heading shows of a day's name (CP1252) in ancho pixels, measured by
// medir: the whole name when it fits, else its first word ("Lunes" of "Lunes
// tarde"), else its first three letters ("MIE"), else its first letter, else
// nothing; never a name cut inside a letter or with "…".
std::string FormaDeDia(std::string_view nombre, int ancho, const std::function<int(std::string_view)>& medir);

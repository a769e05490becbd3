#pragma once
// What the grids of assignment lines compute from what is typed: the session
// pattern a number of hours suggests, and the keys each column takes.
// Pure functions; texts are CP1252.

#include <string>
#include <string_view>
#include <vector>

namespace dataentry {

// TMarcoDatos::SesionesPorDefecto: the sessions of a line of these weekly
// hours (digits and '½'): single hours up to 14 hours, double ones beyond,
// a half hour at the end when there is one; "" for more than 28 hours.
std::string SesionesPorDefecto(std::string_view horas);

// The half-hour sign, typed as the double quote in the columns of hours.
inline constexpr char kMediaHora = '\xBD';

// The key filter of the line grids: the character a key leaves in a cell of
// this column (a '"' becomes '½' in the columns of hours and sessions), or
// '\0' when the column takes nothing of that key. Backspace always passes.
char TeclaEnColumnaLinea(std::string_view campo, char tecla);

// The connection numbers 1..999 that key resolution gave a list of lines,
// in order: what the quick filter of connections offers.
std::vector<int> ConexionesConLineas();

}  // namespace dataentry

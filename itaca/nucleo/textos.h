#pragma once
// The converter's text routines: cutting blanks, the left or right part of
// a text, and the initials of a name's later words.
//
// Guarantees: byte texts (CP1252, one character a byte), new texts returned,
// no state. Only the blank (code 32) is cut; tabs and other controls stay.
// Expects nothing. Never throws.

#include <cstddef>
#include <string>
#include <string_view>

namespace itaca {

std::string RecortarIzquierda(std::string_view texto);
std::string RecortarDerecha(std::string_view texto);
std::string RecortarAmbos(std::string_view texto);
// The first n characters, or the whole text when it is no longer.
std::string Izquierda(std::string_view texto, std::size_t n);
// The last n characters, or the whole text when it is no longer.
std::string Derecha(std::string_view texto, std::size_t n);
// The first letter of every later word of at least four characters, and any
// character that follows a blank among the last four positions. The first
// word gives nothing: the callers put the text's first character in front.
std::string Iniciales(std::string_view texto);

}  // namespace itaca

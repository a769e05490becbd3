// The two forms of the conditions of a line or an entity: the 41-byte codes
// (TCondicionesPref: ten items [selector][code][from][to], then a NUL) and
// the readable text the user types in the PREF field.
//
// CondicionesATexto always leaves a NUL-terminated text of at most 79
// characters, cut between items, never inside one. TextoACondiciones never
// fails: it keeps the items read before the first unreadable one, and every
// hour bound it stores lies in 0 .. 2 x gHorasDia half-hours. Both read
// gNumDias / gHorasDia and nothing else of the model.
#pragma once

#include <cstddef>

// The PREF field: 79 characters and a NUL.
inline constexpr std::size_t kLongTextoCondiciones = 80;

// codigos: 41 bytes; texto: a buffer of kLongTextoCondiciones bytes.
void CondicionesATexto(const char* codigos, char* texto);

// codigos: 41 bytes, cleared first. Reads at most the first 80 characters of
// texto and upper-cases the day selectors in place.
void TextoACondiciones(char* codigos, char* texto);

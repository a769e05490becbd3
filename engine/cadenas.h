// Small operations on the engine's CP1252 texts in fixed buffers.
//
// Every copy into a fixed buffer is bounded by the buffer's size and ends with
// a NUL; none of these functions allocates.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Copies at most tam - 1 characters of origen into destino and ends it with a
// NUL; tam 0 writes nothing.
void CopiaTexto(char* destino, std::size_t tam, std::string_view origen);

template <std::size_t N>
void CopiaTexto(char (&destino)[N], std::string_view origen) {
  CopiaTexto(destino, N, origen);
}

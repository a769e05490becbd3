// Small operations on the engine's CP1252 texts in fixed buffers.
//
// Every copy into a fixed buffer is bounded by the buffer's size and ends with
// a NUL; none of these functions allocates, except QuitaAcentos, which
// returns a new string. Null text pointers are read as empty texts.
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

// The text of a fixed field: its characters up to the first NUL, never past
// the field's end (a field filled to the brim has no NUL).
template <std::size_t N>
std::string_view TextoCampo(const char (&campo)[N]) {
  std::size_t n = 0;
  while (n < N && campo[n] != '\0') ++n;
  return {campo, n};
}

// Remove trailing (Dcha) or leading (Izq) blanks in place; return s.
char* QuitaBlancosDcha(char* s);
char* QuitaBlancosIzq(char* s);

// Copies the characters of src, without its NUL, to buffer + offset and
// returns the address of the last character written, so that result + 1 is
// where the next text goes. An empty src writes nothing and returns the
// character before the offset (buffer itself at offset 0). The caller
// guarantees room for the characters; nothing beyond them is touched.
char* AnadeTexto(char* buffer, const char* src, int offset);

// 1 when texto matches patron: equal texts; "*" alone; "*x" when texto
// contains x; "x*" when texto starts with x. A '*' only in the middle matches
// nothing but the equal text. Both are compared in 128-byte buffers (longer
// texts are cut) and upper-cased by the ANSI rules when mayusculas != 0.
int ComparaComodin(const char* patron, const char* texto, int mayusculas);

// A copy of texto with accented vowels, ñ and ç turned into plain letters and
// the symbols that are unsafe in folder and file names into '-'. Only the
// first 99 characters are processed and returned.
std::string QuitaAcentos(std::string_view texto);

/*
 * Checks the text helpers on short byte strings: trimming blanks in place, writing into a buffer
 * at a position, matching a pattern with a '*' at either end, replacing accents and symbols, and
 * copying to and from fixed-size fields. Each test stands alone and shares no state with the
 * others; the broader ones run a table of cases through one function. Accented letters are given
 * as hex bytes, one byte a character, so the expected results do not depend on the encoding of the
 * source.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/cadenas.h"

namespace {

TEST(QuitaBlancos, QuitaSoloLosBlancosDeSuLado) {
  struct Caso {
    const char* texto;
    const char* sinDcha;
    const char* sinIzq;
  } casos[] = {
      {"  ab c  ", "  ab c", "ab c  "},
      {"   ", "", ""},
      {"", "", ""},
      {"a b", "a b", "a b"},
      {"\tx ", "\tx", "\tx "},  // only blanks are blanks
  };
  for (const Caso& c : casos) {
    // Both functions edit their argument, so each gets its own copy of the literal. A new case may
    // have 15 characters at most, as strcpy does not check the 16 bytes.
    char dcha[16], izq[16];
    std::strcpy(dcha, c.texto);
    std::strcpy(izq, c.texto);
    EXPECT_EQ(QuitaBlancosDcha(dcha), dcha);
    EXPECT_STREQ(dcha, c.sinDcha) << '"' << c.texto << '"';
    // The result must be the address passed in: the remaining text moves down to the start of the
    // array.
    EXPECT_EQ(QuitaBlancosIzq(izq), izq);
    EXPECT_STREQ(izq, c.sinIzq) << '"' << c.texto << '"';
  }
}

TEST(AnadeTexto, EscribeSinNulYDevuelveElUltimoCaracter) {
  char buffer[] = "........";
  char* ultimo = AnadeTexto(buffer, "ab", 0);
  EXPECT_EQ(ultimo, buffer + 1);
  // The last character's offset plus one is the next free position: "ab" ends at offset 1, so
  // "cde" starts at 2 and ends at 4. The dots left behind it show that no nul is written.
  ultimo = AnadeTexto(buffer, "cde", static_cast<int>(ultimo - buffer) + 1);
  EXPECT_EQ(ultimo, buffer + 4);
  EXPECT_STREQ(buffer, "abcde...");
}

TEST(AnadeTexto, TextoVacioNoEscribeNada) {
  char buffer[] = "....";
  // With nothing written the result is still the position minus one, here 2 - 1, so the sum used
  // for chaining gives 2 again.
  EXPECT_EQ(AnadeTexto(buffer, "", 2), buffer + 1);
  EXPECT_STREQ(buffer, "....");
}

TEST(ComparaComodin, Casos) {
  struct Caso {
    const char* patron;
    const char* texto;
    int mayusculas;
    int esperado;
  } casos[] = {
      {"3*", "3ESOA", 0, 1},
      {"3*", "13A", 0, 0},
      {"*ESO", "3ESOA", 0, 1},
      {"*ESO", "3ESO", 0, 1},
      {"*ESO", "3ES", 0, 0},
      {"3*A", "3ESOA", 0, 0},  // a '*' in the middle is no wildcard
      {"3*A", "3*A", 0, 1},
      {"*", "", 0, 1},
      {"*", "CUALQUIERA", 0, 1},
      {"1ESOA", "1ESOA", 0, 1},
      {"1ESOA", "1ESOB", 0, 0},
      {"", "", 0, 1},
      {"", "A", 0, 0},
      {"A*", "", 0, 0},
      {"3eso*", "3ESOA", 0, 0},
      {"3eso*", "3ESOA", 1, 1},
      {"*esoa", "3ESOA", 1, 1},
      {"mat", "MAT", 1, 1},
      {"\xE1lg*", "\xC1LGEBRA", 1, 1},  // á against Á: ANSI upper-casing
      {"\xE1lg*", "\xC1LGEBRA", 0, 0},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(ComparaComodin(c.patron, c.texto, c.mayusculas), c.esperado)
        << c.patron << " / " << c.texto << " / " << c.mayusculas;
}

TEST(ComparaComodin, NoCambiaSusArgumentos) {
  char patron[] = "abc*";
  char texto[] = "abcd";
  EXPECT_EQ(ComparaComodin(patron, texto, 1), 1);
  EXPECT_STREQ(patron, "abc*");
  EXPECT_STREQ(texto, "abcd");
}

TEST(ComparaComodin, TextosLargosSeCortanA127Caracteres) {
  const std::string base(127, 'A');
  // Equal in their first 127 characters: equal once cut.
  EXPECT_EQ(ComparaComodin((base + "XYZ").c_str(), (base + "Q").c_str(), 0), 1);
  // The pattern's last character is cut away: "*xx..x" is what is sought.
  const std::string xs(126, 'x');
  // The pattern has 128 characters and loses its final y; the text has 127 and stays whole, so its
  // last 126 are compared with the 126 left after the '*'.
  EXPECT_EQ(ComparaComodin(("*" + xs + "y").c_str(), ("z" + xs).c_str(), 0), 1);
  // A '*' beyond the cut is no wildcard any more.
  EXPECT_EQ(ComparaComodin((std::string(300, 'A') + "*").c_str(), "AB", 0), 0);
}

TEST(QuitaAcentos, Ejemplos) {
  struct Caso {
    const char* texto;
    const char* esperado;
  } casos[] = {
      {"Educaci\xF3n F\xEDsica", "Educacion Fisica"},
      {"1\xBA-A", "1--A"},
      {"A\xF1o/2", "Ano-2"},
      {"\xFC\xCA\xE0\xD9\xE7\xC7\xD1", "uEaUcCN"},
      {"Az09 .-_", "Az09 .-_"},
      {"\xFD\xDF\"", "\xFD\xDF\""},  // ý, ß and '"' are not in the table
  };
  for (const Caso& c : casos) EXPECT_EQ(QuitaAcentos(c.texto), c.esperado) << c.texto;
}

TEST(QuitaAcentos, LosSimbolosSeVuelvenGuiones) {
  const std::string simbolos = "\xAA\xBA!\xA1|@#$~%&\xAC/')(=?\xBF][+*}{,;><:\x80";
  EXPECT_EQ(QuitaAcentos(simbolos), std::string(simbolos.size(), '-'));
}

TEST(QuitaAcentos, ProcesaComoMucho99Caracteres) {
  EXPECT_EQ(QuitaAcentos(std::string(150, '\xE9')), std::string(99, 'e'));
  EXPECT_EQ(QuitaAcentos(std::string("ab\0cd", 5)), "ab");
}

TEST(CopiaTexto, CortaYTerminaConNul) {
  char destino[4] = {'x', 'x', 'x', 'x'};
  CopiaTexto(destino, "abcdef");
  EXPECT_STREQ(destino, "abc");
  EXPECT_EQ(TextoCampo(destino), "abc");
}

TEST(TextoCampo, NoPasaDelFinalDelCampo) {
  // There is no nul here: only the size of the array can end the read.
  const char lleno[3] = {'a', 'b', 'c'};
  EXPECT_EQ(TextoCampo(lleno), "abc");
}

// An empty view may hold no pointer; copying it only ends the text.
TEST(CopiaTexto, UnaVistaVaciaSinPunteroDejaElTextoVacio) {
  char destino[4] = "abc";
  CopiaTexto(destino, std::string_view{});
  EXPECT_STREQ(destino, "");
}

}  // namespace

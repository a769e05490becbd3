// The converter's text routines, on the cases the steps meet.
#include <gtest/gtest.h>

#include <string>

#include "itaca/nucleo/pasos.h"
#include "itaca/nucleo/textos.h"
#include "platform/text/cp1252.h"

namespace itaca::test {
namespace {

struct CasoRecorte {
  const char* texto;
  const char* izquierda;
  const char* derecha;
  const char* ambos;
};

TEST(TextosItaca, RecortesCortanSoloElBlanco) {
  const CasoRecorte casos[] = {
      {"", "", "", ""},
      {"    ", "", "", ""},
      {"  ab c  ", "ab c  ", "  ab c", "ab c"},
      {"\tab\t", "\tab\t", "\tab\t", "\tab\t"},  // a tab is no blank
      {" x", "x", " x", "x"},
  };
  for (const CasoRecorte& c : casos) {
    SCOPED_TRACE(std::string("«") + c.texto + "»");
    EXPECT_EQ(RecortarIzquierda(c.texto), c.izquierda);
    EXPECT_EQ(RecortarDerecha(c.texto), c.derecha);
    EXPECT_EQ(RecortarAmbos(c.texto), c.ambos);
  }
}

TEST(TextosItaca, IzquierdaYDerechaDevuelvenElTextoEnteroCuandoEsCorto) {
  EXPECT_EQ(Izquierda("abc", 5), "abc");
  EXPECT_EQ(Izquierda("abcdef", 2), "ab");
  EXPECT_EQ(Derecha("1ESOA", 1), "A");
  EXPECT_EQ(Derecha("abc", 5), "abc");
  EXPECT_EQ(Izquierda("", 3), "");
  EXPECT_EQ(Derecha("", 3), "");
}

struct CasoIniciales {
  const char* nombre;
  const char* iniciales;
  const char* codLargo;
};

TEST(TextosItaca, InicialesYCodigoLargo) {
  const CasoIniciales casos[] = {
      {"Lengua Castellana y Literatura", "CL", "LCL"},
      {"Ciencias de la Naturaleza", "N", "CN"},
      {"Grupo de Musica A", "MA", "GMA"},
      {"Matemáticas", "", "MATEMÁTICA"},   // 11 characters: its first 10
      {"Matemáticas ", "", "MATEMÁTICA"},  // blanks at the end are cut first by the steps
      {"Matemáticas I", "I", "MI"},        // 13: a letter within the last four counts
      {"abcdefghijkl", "", "A"},           // 12 characters, one word
      {"a b", "b", "A B"},                 // short: the name itself
      {"", "", ""},
  };
  for (const CasoIniciales& c : casos) {
    SCOPED_TRACE(c.nombre);
    const std::string nombre = platform::utf8ToCp1252(c.nombre);
    EXPECT_EQ(Iniciales(nombre), c.iniciales);
    EXPECT_EQ(platform::cp1252ToUtf8(CodLargo(RecortarAmbos(nombre))), c.codLargo);
  }
}

}  // namespace
}  // namespace itaca::test

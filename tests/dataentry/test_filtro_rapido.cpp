// The quick filter of the lines as a filter: which terms the five combo
// texts give, in which order, and what they match.

#include <gtest/gtest.h>

#include <string>

#include "dataentry/datos/filtro_rapido.h"
#include "engine/modelo.h"
#include "engine/modelo_fixture.h"

namespace dataentry {
namespace {

// Runs a table of combo texts through TerminosFiltroRapido and compares the terms, written out by
// TextoDeFiltro, with the expected string. The connection text is looked up in the global
// gConexiones, so the fixture reserves the model and marks two connections before each test, then
// frees it before the base teardown.
class FiltroRapidoTest : public ModeloInicialTest {
 protected:
  void SetUp() override {
    ModeloInicialTest::SetUp();
    ASSERT_EQ(ReservaModelo(), 1);
    // The number typed is the index itself: "005" reads slot 5 and "012" slot 12, so both expect
    // NCONFLEX, while the unmarked 7 expects NCON.
    gConexiones[5].tipo = TConexion::kFlexible;
    gConexiones[12].tipo = TConexion::kFlexibleFijada;
  }
  void TearDown() override {
    LiberaModelo();
    ModeloInicialTest::TearDown();
  }
};

struct Caso {
  const char* nombre;
  // Positional: subject, teacher, group, room, connection; {} leaves all five empty.
  TextosFiltroRapido textos;
  const char* filtro;
};

TEST_F(FiltroRapidoTest, TextosDeLosCombosATerminos) {
  // Connection numbers outside 1 to 999 or with letters give no term, yet an accepted one keeps
  // its text as typed: " 7 " stays ' 7 '.
  const Caso casos[] = {
      {"todos vacios", {}, ""},
      {"solo blancos", {"   ", " ", "", "  ", " "}, ""},
      {"blanco delante se conserva", {" MAT", "", "", "", ""}, "ASIG=' MAT'"},
      {"blancos detras se conservan", {"MAT  ", "", "", "", ""}, "ASIG='MAT  '"},
      {"orden fijo asig prof grup", {"MAT", "AB", "1A", "", ""}, "ASIG='MAT' AND PROF='AB' AND GRUP='1A'"},
      {"aula es la primera", {"", "", "", "A1", ""}, "AULA0='A1'"},
      {"conexion normal", {"", "", "", "", "007"}, "NCON='007'"},
      {"conexion flexible", {"", "", "", "", "005"}, "NCONFLEX='005'"},
      {"flexible fijada", {"", "", "", "", "012"}, "NCONFLEX='012'"},
      {"conexion con blancos", {"", "", "", "", " 7 "}, "NCON=' 7 '"},
      {"cero no", {"", "", "", "", "0"}, ""},
      {"mil no", {"", "", "", "", "1000"}, ""},
      {"negativo no", {"", "", "", "", "-3"}, ""},
      {"no numero no", {"", "", "", "", "abc"}, ""},
      {"numero y letras no", {"", "", "", "", "5a"}, ""},
      {"comilla tal cual", {"O'NEIL", "", "", "", ""}, "ASIG='O'NEIL'"},
      {"todo", {"MAT", "AB", "1A", "A1", "005"}, "ASIG='MAT' AND PROF='AB' AND GRUP='1A' AND AULA0='A1' AND NCONFLEX='005'"},
  };
  for (const Caso& c : casos) EXPECT_EQ(TextoDeFiltro(TerminosFiltroRapido(c.textos)), c.filtro) << c.nombre;
}

}  // namespace
}  // namespace dataentry

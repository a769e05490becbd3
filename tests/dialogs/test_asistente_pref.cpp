// The preference wizard's "Añadir": what one set of choices appends to the
// sample, and the choices it refuses.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/datos/asistente_pref.h"
#include "engine/modelo.h"
#include "engine/modelo_fixture.h"

namespace {

using Dias = EleccionAsistente::Dias;

// The model's week as it starts: 5 days of 6 hours.
class AsistentePrefTest : public ModeloTest {
 protected:
  // Reads gHorasDia when called, so it belongs inside a test, after the model is set up. Only the
  // end hour is filled; the other choices keep the initial values of EleccionAsistente.
  static EleccionAsistente Defecto() {
    EleccionAsistente e;
    e.hasta = std::to_string(gHorasDia);
    return e;
  }
};

TEST_F(AsistentePrefTest, CadaEleccionAnadeSusItems) {
  struct Caso {
    const char* muestra;
    int tipo;
    const char *desde, *hasta;
    Dias dias;
    std::array<bool, 7> marcados;
    const char* numDias;
    const char* esperado;
  } casos[] = {
      {"", 1, "0", "6", Dias::Todos, {}, "6", "x(0,6)"},
      {"x(0,6)", 2, "2", "4", Dias::Lista, {true, false, true}, "6", "x(0,6),Lp(2,4),Xp(2,4)"},
      {"", 5, "0", "3", Dias::Numero, {}, "2", "2o(0,3)"},
      {"x(0,6),Lp(2,4),Xp(2,4)", 0, "1", "2", Dias::Todos, {}, "6", "x(0,6),Lp(2,4),Xp(2,4)\r\nz(1,2)"},
      {"", 3, "4", "1\xBD", Dias::Todos, {}, "6", "a(1\xBD,4)"},
      {"", 4, "0", "6", Dias::Lista, {false, false, false, false, true}, "6", "Vd(0,6)"},
  };
  for (const Caso& c : casos) {
    // Filled by position, so this order must follow the fields of EleccionAsistente.
    EleccionAsistente e{c.tipo, c.desde, c.hasta, c.dias, c.marcados, c.numDias};
    const ResultadoAsistente r = AnadeAsistente(c.muestra, e);
    EXPECT_TRUE(r.anadido) << c.esperado;
    EXPECT_EQ(r.texto, c.esperado);
    EXPECT_EQ(r.error, "");
  }
}

TEST_F(AsistentePrefTest, NoPasaDeDiezItems) {
  std::string muestra;
  EleccionAsistente e = Defecto();
  for (int i = 0; i < 10; ++i) {
    // The start cycles through 0 to 5, so the seventh item repeats the first: duplicates are
    // accepted and count towards the ten.
    e.desde = std::to_string(i % 6);
    muestra = AnadeAsistente(muestra, e).texto;
  }
  // Three items to a line, so ten make three full lines and one item alone.
  ASSERT_EQ(muestra, "x(0,6),x(1,6),x(2,6)\r\nx(3,6),x(4,6),x(5,6)\r\nx(0,6),x(1,6),x(2,6)\r\nx(3,6)");
  e.desde = "5";
  EXPECT_EQ(AnadeAsistente(muestra, e).texto, muestra);
}

// Against a day of 6 hours, 7 and 25 are too late, and 6½ lies past the end even if the two hours
// were swapped. The last three rows have good hours and fail only on the number of days, which
// counts just with Dias::Numero.
TEST_F(AsistentePrefTest, UnaEleccionMalaNoAnadeNadaYDicePorQue) {
  struct Caso {
    const char *desde, *hasta;
    Dias dias;
    const char* numDias;
  } casos[] = {
      {"0", "25", Dias::Todos, "6"},  {"0", "7", Dias::Todos, "6"},   {"a", "6", Dias::Todos, "6"},
      {"", "6", Dias::Todos, "6"},    {"-1", "6", Dias::Todos, "6"},  {"6\xBD", "6", Dias::Todos, "6"},
      {"0", "6", Dias::Numero, "9"},  {"0", "6", Dias::Numero, "0"},  {"0", "6", Dias::Numero, "dos"},
  };
  for (const Caso& c : casos) {
    EleccionAsistente e = Defecto();
    e.desde = c.desde;
    e.hasta = c.hasta;
    e.dias = c.dias;
    e.numDias = c.numDias;
    const ResultadoAsistente r = AnadeAsistente("x(0,6)", e);
    EXPECT_FALSE(r.anadido) << c.desde << ".." << c.hasta << " / " << c.numDias;
    EXPECT_EQ(r.texto, "x(0,6)");
    EXPECT_FALSE(r.error.empty()) << c.desde << ".." << c.hasta << " / " << c.numDias;
  }
}

// Unlike a malformed hour, an empty list of days is refused silently: the sample stays as it was
// and the error is empty.
TEST_F(AsistentePrefTest, SinDiaMarcadoNoAnadeNada) {
  EleccionAsistente e = Defecto();
  e.dias = Dias::Lista;
  const ResultadoAsistente r = AnadeAsistente("x(0,6)", e);
  EXPECT_FALSE(r.anadido);
  EXPECT_EQ(r.texto, "x(0,6)");
  EXPECT_EQ(r.error, "");
}

}  // namespace

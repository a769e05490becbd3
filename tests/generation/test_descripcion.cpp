/*
 * Checks the one-line text that DescribeSesion builds for a session, compared character by
 * character so that a shifted column fails. The fixture fills the global entity tables with known
 * abbreviations. One test then alters a hand-built session case by case, and another passes a
 * buffer size shorter than the text. The last one loads example schools, builds their session
 * lists and describes sessions found there by subject, group and segment. The texts depend on
 * global tables and on gMediasHoras, so these must be set before Describe is called.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/modelo_fixture.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "generation/descripcion.h"
#include "sesion_prueba.h"

namespace {

using prueba::Describe;
using prueba::Pon;

class DescribeSesionTest : public ModeloTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    prueba::PonEntidadesBase();
    // Eleven letters fill an eleven-character column exactly, leaving no blank before the next
    // one. Index 8 here and index 9 in the other tables are kept for the case that needs this.
    Pon(gNomAsig[8].ABREV, "AAAAAAAAAAA");
    Pon(gGrupos[5].ABREV, "2BACH");
    Pon(gGrupos[9].ABREV, "GGGGGGGGGGG");
    Pon(gProfes[4].ABREV, "GARCIA");
    Pon(gProfes[9].ABREV, "PPPPPPPPPPP");
    Pon(gAulas[7].ABREV, "LAB");
    Pon(gAulas[9].ABREV, "RRRRRRRRRRR");
  }
};

struct Caso {
  const char* nombre;
  // Copied to gMediasHoras: 0 reads lengths as halves of an hour, 1 shows them as they are.
  int mediasHoras;
  // Receives a fresh base session and changes just the fields the case is about.
  std::function<void(TSesion&)> ajusta;
  const char* esperado;
};

TEST_F(DescribeSesionTest, ColumnasFijas) {
  // Columns:   0          11         22         33         44    50 53
  const std::vector<Caso> casos = {
      {"sin colocar", 0, [](TSesion&) {},
       "MAT        1ESOA      LOPEZ      A12        1.0         "},
      {"colocada: la posicion no cuenta", 0, [](TSesion& s) { s.posicion = 17; },
       "MAT        1ESOA      LOPEZ      A12        1.0         "},
      {"tipo y conexion", 0, [](TSesion& s) { s.tipo = 'T'; s.NCON = 12; },
       "MAT        1ESOA      LOPEZ      A12        1.0   T  12 "},
      {"conexion flexible antes que la normal", 0, [](TSesion& s) { s.NCON = 5; s.NCONFLEX = 7; },
       "MAT        1ESOA      LOPEZ      A12        1.0      7  "},
      {"conexion de tres cifras", 0, [](TSesion& s) { s.NCON = 999; },
       "MAT        1ESOA      LOPEZ      A12        1.0      999"},
      {"reasignados antes que asignados", 0,
       [](TSesion& s) { s.grupoReasig = 5; s.profeReasig = 4; s.aulaReasig = 7; },
       "MAT        2BACH      GARCIA     LAB        1.0         "},
      {"profesor y aula '*' elegidos", 0,
       [](TSesion& s) {
         // With both fields undetermined, the names can only come from the chosen indices: 4 gives
         // GARCIA and 7 gives LAB. The next case leaves the choice out and expects 22 blanks
         // there.
         s.profe = s.aula = kIndeterminado;
         s.profeElegido = 4;
         s.aulaElegida = 7;
       },
       "MAT        1ESOA      GARCIA     LAB        1.0         "},
      {"'*' sin elegir queda en blanco", 0,
       [](TSesion& s) { s.profe = s.aula = kIndeterminado; },
       "MAT        1ESOA                            1.0         "},
      {"sin entidades resueltas", 0,
       [](TSesion& s) { s.asig = s.grupo = s.profe = s.aula = kVacio; },
       "                                            1.0         "},
      {"indices fuera de los arrays", 0,
       [](TSesion& s) { s.asig = -3; s.grupo = gMaxGrupos; s.profe = -1; s.aula = 1 << 20; },
       "                                            1.0         "},
      {"hora entera: segundo de tres segmentos", 0,
       [](TSesion& s) { s.segmentos = 3; s.desplSegmento = 1; },
       "MAT        1ESOA      LOPEZ      A12        2.0         "},
      {"hora entera: pieza de hora y media", 0, [](TSesion& s) { s.longitud = 3; },
       "MAT        1ESOA      LOPEZ      A12        1.5         "},
      {"media hora: la longitud tal cual", 1, [](TSesion& s) { s.longitud = 3; },
       "MAT        1ESOA      LOPEZ      A12        3.0         "},
      {"media hora: resto de la sesion", 1,
       [](TSesion& s) { s.longitud = 1; s.segmentos = 4; s.desplSegmento = 1; },
       "MAT        1ESOA      LOPEZ      A12        3.0         "},
      {"sin longitud no hay columna", 0, [](TSesion& s) { s.desplSegmento = 1; },
       "MAT        1ESOA      LOPEZ      A12                    "},
      {"abreviaturas sin terminador se cortan en su columna", 0,
       [](TSesion& s) {
         // Four full columns make 44 letters in a row, so the duration still has to start at
         // column 44, right after the last R.
         s.asig = 8;
         s.grupo = 9;
         s.profe = 9;
         s.aula = 9;
         s.tipo = 'X';
         s.NCON = 3;
       },
       "AAAAAAAAAAAGGGGGGGGGGGPPPPPPPPPPPRRRRRRRRRRR1.0   X  3  "},
      {"relleno de conexion: texto vacio", 0, [](TSesion& s) { s.linea = kVacio; }, ""},
  };
  for (const Caso& c : casos) {
    // Must precede Describe: the same length of 3 reads 1.5 with 0 and 3.0 with 1.
    gMediasHoras = c.mediasHoras;
    TSesion s = prueba::SesionBase();
    c.ajusta(s);
    const std::string texto = Describe(s);
    EXPECT_EQ(texto, c.esperado) << c.nombre;
    // The filler's text is empty, so it has no width to check. Other texts keep the full width
    // even when their last columns are blank.
    if (*c.esperado) {
      EXPECT_EQ(texto.size(), kLongDescripcion) << c.nombre;
    }
  }
}

TEST_F(DescribeSesionTest, UnBufferCortoSeCortaYQuedaTerminado) {
  char texto[kTamDescripcion];
  // The '#' fill makes a byte that was never written recognizable afterwards.
  std::memset(texto, '#', sizeof texto);
  TSesion s = prueba::SesionBase();
  // A size of 15 leaves 14 characters and the terminator at index 14, so the group is cut to "1ES"
  // and index 15 must still hold '#'.
  DescribeSesion(s, texto, 15);
  EXPECT_STREQ(texto, "MAT        1ES");
  EXPECT_EQ(texto[15], '#') << "nothing written past the size given";
}

// The first session of the line teaching asig to grupo, at that segment of
// its session; -1 when there is none.
int BuscaSesion(const char* asig, const char* grupo, int segmento) {
  // gUltimaSesion is the last valid index, not a count, hence the inclusive bound.
  for (int s = 0; s <= gUltimaSesion; ++s) {
    const TSesion& x = gSesiones[s];
    // The range check comes before gLineas is indexed, since a filler session has no line.
    if (x.linea < 0 || x.linea >= gNumLineas || x.desplSegmento != segmento) continue;
    const TLineaAsig& l = gLineas[x.linea];
    if (std::strcmp(l.ASIG, asig) == 0 && std::strcmp(l.GRUP, grupo) == 0) return s;
  }
  return -1;
}

// Returns the first room whose abbreviation matches exactly, or -1 if there is none.
int BuscaAula(const char* abrev) {
  for (int a = 0; a < gNumAulas; ++a)
    if (std::strcmp(gAulas[a].ABREV, abrev) == 0) return a;
  return -1;
}

struct CasoEscuela {
  fixtures::Escuela escuela;
  const char* asig;
  const char* grupo;
  // Compared with desplSegmento, counting from 0: the two-hour EF session reads 2.0 from segment 0
  // and 1.0 from segment 1, as the duration covers what is left.
  int segmento;
  const char* aulaElegida;  // null: as the session list leaves it
  const char* esperado;
};

TEST_F(DescribeSesionTest, SesionesDeLasEscuelasDeEjemplo) {
  using fixtures::Escuela;
  const CasoEscuela casos[] = {
      // Whole hours: a two-hour session, from each of its segments.
      {Escuela::Pequena, "EF", "1A", 0, nullptr,
       "EF         1A         EF01       GIM01      2.0         "},
      {Escuela::Pequena, "EF", "1A", 1, nullptr,
       "EF         1A         EF01       GIM01      1.0         "},
      // A session of connection 1.
      {Escuela::Pequena, "REL", "1A", 0, nullptr,
       "REL        1A         REL01      A01        1.0      1  "},
      // Half hours: four half-hour steps read 4.0; a room among alternatives
      // shows once one is chosen.
      {Escuela::Mediana, "EF", "1A", 0, nullptr,
       "EF         1A         EF01                  4.0         "},
      {Escuela::Mediana, "EF", "1A", 0, "GIM02",
       "EF         1A         EF01       GIM02      4.0         "},
      {Escuela::Mediana, "HIS", "1C", 1, nullptr,
       "HIS        1C         HIS01      A03        1.0         "},
  };
  for (const CasoEscuela& c : casos) {
    // The school's data has to be loaded before the session list is built from it; both are redone
    // for each case, so the index found below belongs to the current school.
    fixtures::LlenaEscuela(c.escuela);
    ASSERT_TRUE(fixtures::ConstruyeSesiones());
    const int s = BuscaSesion(c.asig, c.grupo, c.segmento);
    // Stops the test before a result of -1 could be used as an index.
    ASSERT_GE(s, 0) << c.asig << " " << c.grupo;
    // Works on a copy, so choosing a room below leaves the session list untouched.
    TSesion sesion = gSesiones[s];
    if (c.aulaElegida) sesion.aulaElegida = BuscaAula(c.aulaElegida);
    EXPECT_EQ(Describe(sesion), c.esperado) << c.asig << " " << c.grupo << " " << c.segmento;
  }
}

}  // namespace

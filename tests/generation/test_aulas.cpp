// The candidate rooms of a session with alternative rooms.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/ambito.h"
#include "engine/modelo_fixture.h"
#include "generation/aulas.h"
#include "sesion_prueba.h"

namespace {

using prueba::Pon;

// Rooms 0 "LAB1", 1 "LAB2", 2 "AULA3", 3 "LAB3" (not in use), 4 "LAB4",
// 5 "LAB5" (with a room grid of capacity 2); line 0 asks for "LAB*" or "LAB2".
// Session 0 is the session under test, ring mate session 1 (same column,
// line 1, teacher 4); session 2 is a third ring of line 0.
class AulasPosiblesTest : public ModeloTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    const char* abrevs[] = {"LAB1", "LAB2", "AULA3", "LAB3", "LAB4", "LAB5"};
    for (int r = 0; r < 6; ++r) {
      gAulas[r].ID = r;
      Pon(gAulas[r].ABREV, abrevs[r]);
      std::memset(gAulas[r].cuadro, '.', sizeof gAulas[r].cuadro);
    }
    gAulas[3].ID = kVacio;
    gAulas[5].cuadro[kA] = gAulas[5].cuadro[kA + 1] = '2';
    gNumAulas = 6;
    for (int p : {3, 4}) gProfes[p].ID = p;
    gNumProfes = 5;
    gLineas[0].ID = 0;
    Pon(gLineas[0].AULA[0], "LAB*");
    Pon(gLineas[0].AULA[1], "LAB2");
    gLineas[0].IdAula = kIndeterminado;
    gLineas[1].ID = 1;
    gNumLineas = 2;
    gSesiones[0] = prueba::SesionBase();
    gSesiones[0].aula = kIndeterminado;
    gSesiones[0].siguiente = 1;
    gSesiones[1] = prueba::SesionBase();
    gSesiones[1].linea = 1;
    gSesiones[1].profe = 4;
    gSesiones[1].aula = kVacio;
    gSesiones[1].siguiente = 0;
    gSesiones[2] = gSesiones[0];
    gSesiones[2].siguiente = 2;
    gUltimaSesion = 2;
  }

  std::vector<int> Lista(int* cuenta = nullptr) {
    std::vector<int> lista(kMaxAulasPosibles, 99);
    const int n = AulasPosibles(gSesiones[0], kA, 2, lista.data());
    if (cuenta) *cuenta = n;
    for (int i = 6; i < kMaxAulasPosibles; ++i) EXPECT_EQ(lista[i], -1) << i;
    lista.resize(6);
    return lista;
  }

  static void Ocupa(int aula, int capa, int s) { gAulas[aula].ocupacion[capa * gRanurasMax + s] = 2; }

  static constexpr int kA = 14;  // day 1, half 2
};

TEST_F(AulasPosiblesTest, OrdenDeLasAulasQueCasanConLaLinea) {
  int cuenta = 0;
  // LAB2 is matched by both abbreviations, so it stands twice; LAB3 is not in use.
  EXPECT_EQ(Lista(&cuenta), (std::vector<int>{0, 1, 1, 4, 5, -1}));
  EXPECT_EQ(cuenta, 5);
}

TEST_F(AulasPosiblesTest, LaElegidaPorLaLineaVaPrimeroYSusCopiasSeQuitan) {
  gSesiones[2].posicion = 40;
  gSesiones[2].aulaElegida = 4;
  int cuenta = 0;
  EXPECT_EQ(Lista(&cuenta), (std::vector<int>{4, 0, 1, 1, -1, 5}));
  EXPECT_EQ(cuenta, 6);
  gSesiones[2].posicion = kSinPosicion;  // an unplaced session's choice does not count
  EXPECT_EQ(Lista(), (std::vector<int>{0, 1, 1, 4, 5, -1}));
}

// Inside a search scope the sessions of each line are gathered once: what is
// placed and chosen during the scope still counts, and the next scope sees a
// session that changed its line in between.
TEST_F(AulasPosiblesTest, LaElegidaPorLaLineaDentroDeUnaBusqueda) {
  gSesiones[3] = gSesiones[2];
  gSesiones[3].siguiente = 3;
  gUltimaSesion = 3;
  const auto coloca = [](int sesion, int aula) {
    gSesiones[sesion].posicion = 40;
    gSesiones[sesion].aulaElegida = aula;
  };
  {
    const AmbitoBusqueda ambito;
    EXPECT_EQ(AulaElegidaDeLaLinea(0), -1);
    coloca(3, 5);
    EXPECT_EQ(AulaElegidaDeLaLinea(0), 5);
    coloca(2, 4);
    EXPECT_EQ(AulaElegidaDeLaLinea(0), 4) << "the first in index order";
    coloca(2, 3);
    EXPECT_EQ(AulaElegidaDeLaLinea(0), 5) << "a room not in use is no choice";
    EXPECT_EQ(AulaElegidaDeLaLinea(1), -1);
  }
  gSesiones[3].linea = 1;
  const AmbitoBusqueda ambito;
  EXPECT_EQ(AulaElegidaDeLaLinea(0), -1);
  EXPECT_EQ(AulaElegidaDeLaLinea(1), 5);
}

TEST_F(AulasPosiblesTest, FiltrosDelAnilloYDeLaOcupacion) {
  struct Caso {
    const char* que;
    void (*prepara)();
    std::vector<int> esperada;
  };
  const Caso casos[] = {
      {"chosen by a mate of another teacher in the same column",
       [] { gSesiones[1].aulaElegida = 0; }, {-1, 1, 1, 4, 5, -1}},
      {"reassigned to a mate of another teacher in the same column",
       [] { gSesiones[1].aulaReasig = 4; }, {0, 1, 1, -1, 5, -1}},
      {"chosen by a mate of the same teacher", [] {
         gSesiones[1].aulaElegida = 0;
         gSesiones[1].profe = 3;
       }, {0, 1, 1, 4, 5, -1}},
      {"chosen by a mate in another column", [] {
         gSesiones[1].aulaElegida = 0;
         gSesiones[1].columnaMatriz = 1;
       }, {0, 1, 1, 4, 5, -1}},
      {"chosen by a mate without a known teacher", [] {
         gSesiones[1].aulaElegida = 0;
         gSesiones[1].profe = kIndeterminado;
       }, {-1, 1, 1, 4, 5, -1}},
      {"a mate's line room", [] { gSesiones[1].aula = 1; }, {0, -1, -1, 4, 5, -1}},
      {"the one layer taken at the run's second half-slot", [] { Ocupa(4, 0, kA + 1); },
       {0, 1, 1, -1, 5, -1}},
      {"taken just after the run", [] { Ocupa(4, 0, kA + 2); }, {0, 1, 1, 4, 5, -1}},
      {"one of two layers taken", [] { Ocupa(5, 0, kA); }, {0, 1, 1, 4, 5, -1}},
      {"both layers taken", [] {
         Ocupa(5, 0, kA);
         Ocupa(5, 1, kA);
       }, {0, 1, 1, 4, -1, -1}},
      {"a room grid of capacity 0", [] { gAulas[0].cuadro[kA] = 'z'; }, {-1, 1, 1, 4, 5, -1}},
  };
  for (const Caso& c : casos) {
    SetUp();
    c.prepara();
    EXPECT_EQ(Lista(), c.esperada) << c.que;
    TearDown();
  }
  SetUp();
}

TEST_F(AulasPosiblesTest, SinAlternativasNoHayLista) {
  gSesiones[0].aula = 2;
  int cuenta = 1;
  EXPECT_EQ(Lista(&cuenta), (std::vector<int>(6, -1)));
  EXPECT_EQ(cuenta, 0);
}

}  // namespace

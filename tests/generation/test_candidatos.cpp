// The order of the candidate slots offered to the placement search, derived
// by hand from the rules: days from the least occupied one, every second day
// first; in each day 'o', '.' from a random even half, 'a', 'd' downwards,
// 'p', 'x'; never 'z', never where the ring would leave the day.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/ambito.h"
#include "engine/modelo_fixture.h"
#include "engine/ocupacion.h"
#include "generation/azar.h"
#include "generation/candidatos.h"
#include "sesion_prueba.h"

namespace {

// The random start of the '.' pass in a day of n halves, as the source with
// that seed would draw it at the given visit.
std::vector<int> InicioAleatorio(std::uint64_t semilla, int visitas, int n) {
  FuenteAzar f(semilla);
  std::vector<int> inicios;
  for (int v = 0; v < visitas; ++v) {
    const int r = f.Menor(n);
    inicios.push_back(r - r % 2);
  }
  return inicios;
}

class CandidatosTest : public ModeloTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    prueba::PonEntidadesBase();
    gProfes[3].ID = 3;
    gNumProfes = 5;
    TLineaAsig& l = gLineas[0];
    l.ID = 0;
    l.IdAsig = l.IdGrupo = l.IdProfe = l.IdAula = kVacio;
    l.NCON = kVacio;
    gNumLineas = 1;
    gSesiones[0] = prueba::SesionBase();
    gSesiones[0].siguiente = 0;
    gSesiones[1] = gSesiones[0];  // a class of the same teacher, to make days busy
    gSesiones[1].linea = kVacio;
    gSesiones[1].grupo = gSesiones[1].aula = kVacio;
    gSesiones[1].siguiente = 1;
    gUltimaSesion = 1;
  }

  // The line grid: every used cell coded todo, then the listed cells.
  static void Cuadro(char todo, std::vector<std::pair<int, char>> celdas) {
    std::memset(gLineas[0].cuadro, todo, sizeof(TCuadroPref));
    for (auto [s, c] : celdas) gLineas[0].cuadro[s] = c;
  }

  static void OcupaProfe(std::vector<int> ranuras) {
    for (int s : ranuras) gProfes[3].ocupacion[s] = 1;
  }

  static std::vector<int> Lista(std::uint64_t semilla = 1) {
    SiembraAzar(semilla);
    std::vector<int> lista(gRanurasMax, 99);
    const int n = ListaCandidatos(0, lista.data());
    const int total = gNumDias * gHorasDia * 2;
    for (int i = n; i < total; ++i) EXPECT_EQ(lista[i], -1) << i;
    EXPECT_EQ(lista[total], 99) << "nothing written past the week";
    lista.resize(n);
    return lista;
  }
};

TEST_F(CandidatosTest, OrdenDeDiasYDeCodigos) {
  struct Caso {
    const char* que;
    std::function<void()> prepara;
    std::vector<int> esperada;
  };
  const Caso casos[] = {
      {"3 days of 2 hours: days 1, 0, 2; codes o . a d p x",
       [] {
         gNumDias = 3;
         gHorasDia = 2;
         Cuadro('x', {{2, 'o'}, {4, 'a'}, {8, 'd'}, {10, 'd'}});
         OcupaProfe({0, 1, 9});
       },
       {4, 6, 2, 0, 10, 8}},
      {"2 days: each sweep meets its day twice; 'z' never offered",
       [] {
         gNumDias = 2;
         gHorasDia = 2;
         Cuadro('p', {{0, 'z'}});
         OcupaProfe({0});
       },
       {4, 6, 2}},
      {"a subject with 3 sessions in a 5-day week starts on day 0",
       [] {
         gNumDias = 5;
         gHorasDia = 2;
         Cuadro('a', {});
         OcupaProfe({0});
         ASSERT_EQ(ReservaDatosLineas(), 1);
         gDatosLineas[0].sesionesAsigGrupo = 3;
       },
       {0, 2, 8, 10, 16, 18, 4, 6, 12, 14}},
      {"the same with 2 sessions starts on the least occupied day",
       [] {
         gNumDias = 5;
         gHorasDia = 2;
         Cuadro('a', {});
         OcupaProfe({0});
         ASSERT_EQ(ReservaDatosLineas(), 1);
         gDatosLineas[0].sesionesAsigGrupo = 2;
       },
       {4, 6, 12, 14, 0, 2, 8, 10, 16, 18}},
      {"a two-hour session only fits at the day's start",
       [] {
         gNumDias = 3;
         gHorasDia = 2;
         Cuadro('.', {});
         gSesiones[0].longitud = 4;
       },
       {0, 8, 4}},
      {"half hours, odd span: every half, 'd' from the last",
       [] {
         gNumDias = 1;
         gHorasDia = 2;
         gMediasHoras = 1;
         gSesiones[0].longitud = 1;
         Cuadro('d', {});
       },
       {3, 2, 1, 0}},
      {"half hours, even span: the even halves only, downwards from the last one",
       [] {
         gNumDias = 1;
         gHorasDia = 2;
         gMediasHoras = 1;
         gSesiones[0].longitud = 2;
         Cuadro('d', {});
       },
       {2, 0}},
      {"half hours, even span, starts on a half allowed",
       [] {
         gNumDias = 1;
         gHorasDia = 2;
         gMediasHoras = 1;
         gIniciosMediaHora = 1;
         gSesiones[0].longitud = 2;
         Cuadro('d', {});
       },
       {2, 1, 0}},
      {"a connection block member needs its block's rest of the day",
       [] {
         gNumDias = 1;
         gHorasDia = 3;
         Cuadro('a', {});
         gSesiones[0].numBloque = 1;
         gSesiones[0].segmentos = 1;
         gSesiones[0].desplBloque = 1;
       },
       {0, 2}},
  };
  for (const Caso& c : casos) {
    SetUp();
    c.prepara();
    EXPECT_EQ(Lista(), c.esperada) << c.que;
    gIniciosMediaHora = 0;
    TearDown();
  }
  SetUp();
}

TEST_F(CandidatosTest, LosLibresEmpiezanEnUnaMediaParAlAzar) {
  gNumDias = 3;
  gHorasDia = 3;  // halves 0..5: whole hours at 0, 2, 4
  Cuadro('.', {});
  for (std::uint64_t semilla : {1u, 7u, 12345u}) {
    // Days 0, 2, 1 (all empty): one draw per visit.
    const std::vector<int> inicios = InicioAleatorio(semilla, 3, 6);
    std::vector<int> esperada;
    const int dias[] = {0, 2, 1};
    for (int v = 0; v < 3; ++v)
      for (int i = 0; i < 3; ++i) esperada.push_back(dias[v] * 6 + (inicios[static_cast<std::size_t>(v)] + 2 * i) % 6);
    EXPECT_EQ(Lista(semilla), esperada) << "seed " << semilla;
  }
}

// The candidates' grid is kept for a run's walk, also while nothing is
// placed between two searches; the next walk reads the line's grid anew.
TEST_F(CandidatosTest, ElCuadroDeUnRecorridoNoPasaAlSiguiente) {
  gNumDias = 1;
  gHorasDia = 2;
  Cuadro('a', {});
  {
    const AmbitoDatos recorrido;
    EXPECT_EQ(Lista(), (std::vector<int>{0, 2}));
    Cuadro('a', {{0, 'z'}});  // only to show what is kept: a walk never writes lines
    EXPECT_EQ(Lista(), (std::vector<int>{0, 2})) << "kept for the walk";
  }
  EXPECT_EQ(Lista(), (std::vector<int>{2}));
  const AmbitoDatos otro;
  EXPECT_EQ(Lista(), (std::vector<int>{2})) << "the next walk merges anew";
}

TEST_F(CandidatosTest, QuitaElOrigen) {
  gNumDias = 1;
  gHorasDia = 2;
  Cuadro('a', {});
  std::vector<int> lista(gRanurasMax, -1);
  ASSERT_EQ(ListaCandidatos(0, lista.data()), 2);
  QuitaCandidato(lista.data(), 2);
  EXPECT_EQ(lista[0], 0);
  EXPECT_EQ(lista[1], -1);
  QuitaCandidato(lista.data(), -1);
  EXPECT_EQ(lista[0], 0);
}

}  // namespace

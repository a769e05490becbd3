// Slot evaluation over the session lists of the example schools: every
// candidate of every ring is evaluated, the evaluation leaves the occupancy
// grids as they were, its counts match its list, and a slot it calls free
// takes the whole ring without a clash.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "anillos_prueba.h"
#include "engine/apila.h"
#include "escuela_prueba.h"
#include "engine/disponibilidad.h"
#include "engine/numerar.h"
#include "engine/pruebas.h"
#include "engine/test_validacion_soporte.h"
#include "engine/modelo_fixture.h"
#include "engine/ocupacion.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "generation/ajustes.h"
#include "generation/azar.h"
#include "generation/candidatos.h"
#include "generation/evaluacion.h"
#include "generation/tablas_generador.h"
#include "platform/ui/recordingui.h"

namespace {

using fixtures::Escuela;

bool AnilloColocado(int a) {
  int i = a;
  for (int pasos = 0; pasos < gMaxSesiones; ++pasos) {
    const TSesion& s = gSesiones[i];
    if (s.linea >= 0 && s.linea < gMaxLineas && s.posicion < 0) return false;
    i = s.siguiente;
    if (i == a) return true;
  }
  return false;
}

class EvaluacionEscuelasTest : public ModeloTest,
                               public ::testing::WithParamInterface<Escuela> {
 protected:
  void TearDown() override {
    LiberaTablasGenerador();
    gModoPoner = 0;
    ModeloTest::TearDown();
  }
};

TEST_P(EvaluacionEscuelasTest, EvaluarNoTocaLaOcupacionYLoLibreSeColocaSinChoque) {
  fixtures::LlenaEscuela(fixtures::EscuelaEntera(GetParam()));
  ASSERT_TRUE(fixtures::ConstruyeSesiones());
  ASSERT_EQ(ReservaTablasGenerador(), 1);
  ReconstruyeBloques();
  gModoPoner = 1;
  SiembraAzar(5);
  std::vector<int> candidatos(gRanurasMax);
  int lista[kMaxDesplazados];
  int colocados = 0, evaluaciones = 0, desplazando = 0;
  const std::vector<int> anillos = fixtures::Anillos();
  std::vector<std::int32_t> antes, despues;
  for (int a : anillos) {
    ListaCandidatos(a, candidatos.data());
    anillos_prueba::LeeRejillas(antes);
    int libre = -1;
    for (int s : candidatos) {
      if (s < 0) break;
      const int r = EvaluaCasilla(a, s, 0, 0, 0, 0, lista);
      ++evaluaciones;
      ASSERT_TRUE((r >= 0 && r < kMaxAnillosDesplazar) || r == kImposible) << r;
      if (r == kImposible) continue;
      int listados = 0;
      while (listados < kMaxDesplazados && lista[listados] >= 0) ++listados;
      EXPECT_EQ(listados, r);
      desplazando += r > 0 ? 1 : 0;
      if (r == 0 && libre < 0) {
        libre = s;
        break;
      }
    }
    anillos_prueba::LeeRejillas(despues);
    ASSERT_EQ(despues, antes) << "ring " << a;
    if (libre < 0) continue;
    ASSERT_EQ(EvaluaCasilla(a, libre, 0, 0, 0, 0, lista), 0);  // choose its rooms again
    ColocaAnillo(a, libre);
    EXPECT_TRUE(AnilloColocado(a)) << "ring " << a << " at " << libre;
    ++colocados;
  }
  EXPECT_GT(colocados, static_cast<int>(anillos.size()) / 2);
  EXPECT_GT(desplazando, 0) << "some slots need displacements";
  RecordProperty("evaluaciones", evaluaciones);
  RecordProperty("colocados", colocados);
  RecordProperty("anillos", static_cast<int>(anillos.size()));
}

// The line ordering allocates the generator's room table through the
// installed hook, and the session list it builds evaluates and places with
// the real loads and weightings and every condition level at its strictest.
using OrdenadaTest = EscuelaTest;

TEST_F(OrdenadaTest, NumerarReservaLaTablaDeAulasYLaListaSeEvaluaConTodosLosNiveles) {
  fixtures::LlenaEscuela(Escuela::Pequena);
  ASSERT_EQ(Numerar(), 1);
  ASSERT_NE(gUsoAulas, nullptr);
  EXPECT_EQ(NumUsoAulas(), gNumAulas + kRegistrosReserva);
  ASSERT_EQ(Apila(), 1);
  gModoPoner = 1;
  gProhibiciones = 1;
  gContiguidadDesde = 2;
  gPonderacionAlta = kPonderacionAlterna;
  gNivelMinimoActual = 1;
  ReiniciaCachesMinimo();
  SiembraAzar(9);
  std::vector<int> candidatos(gRanurasMax);
  int lista[kMaxDesplazados];
  int colocados = 0, anillos = 0;
  // The hardest lines stand last in the list: walk it downwards, ring by ring.
  for (int a = gUltimaSesion; a >= 0; a = PrimeraSesionAnillo(a) - 1) {
    a = PrimeraSesionAnillo(a);
    ++anillos;
    ListaCandidatos(a, candidatos.data());
    const std::vector<std::int32_t> antes = anillos_prueba::Rejillas();
    for (int s : candidatos) {
      if (s < 0) break;
      if (EvaluaCasilla(a, s, 1, 0, 2, 1, lista) != 0) continue;
      ASSERT_EQ(anillos_prueba::Rejillas(), antes);
      ColocaAnillo(a, s);
      EXPECT_TRUE(AnilloColocado(a)) << "ring " << a << " at " << s;
      ++colocados;
      break;
    }
  }
  EXPECT_GT(colocados, anillos / 2) << colocados << " of " << anillos;
  RecordProperty("colocados", colocados);
  RecordProperty("anillos", anillos);
}

std::string Nombre(const ::testing::TestParamInfo<Escuela>& info) {
  static const char* const kNombres[] = {"Pequena", "Mediana", "Grande", "Anillos"};
  return kNombres[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Escuelas, EvaluacionEscuelasTest,
                         ::testing::Values(Escuela::Pequena, Escuela::Mediana, Escuela::Grande,
                                           Escuela::Anillos),
                         Nombre);

}  // namespace

// Slot evaluation over the session lists of the example schools: every
// candidate of every ring is evaluated, the evaluation leaves the occupancy
// grids as they were, its counts match its list, and a slot it calls free
// takes the whole ring without a clash.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "anillos_prueba.h"
#include "engine/ambito.h"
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

// Every request of memory through operator new in this test program,
// counted while a test asks. Every form of new and delete is replaced, so
// that all of them take and give back memory through malloc and free (a
// sanitizer checks that they pair up).
namespace {
bool gContandoMemoria = false;
long gPeticionesMemoria = 0;

void* Pide(std::size_t bytes) noexcept {
  if (gContandoMemoria) ++gPeticionesMemoria;
  return std::malloc(bytes == 0 ? 1 : bytes);
}
void* PideOFalla(std::size_t bytes) {
  if (void* p = Pide(bytes)) return p;
  throw std::bad_alloc();
}
}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t bytes) { return PideOFalla(bytes); }
void* operator new[](std::size_t bytes) { return PideOFalla(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept { return Pide(bytes); }
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept { return Pide(bytes); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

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
class OrdenadaTest : public EscuelaTest {
 protected:
  // The small school ordered and stacked, with every condition level at its
  // strictest.
  static void OrdenaLaEscuelaPequena() {
    fixtures::LlenaEscuela(Escuela::Pequena);
    ASSERT_EQ(Numerar(), 1);
    ASSERT_NE(gUsoAulas, nullptr);
    EXPECT_EQ(NumUsoAulas(), gNumAulas + kRegistrosReserva);
    ASSERT_EQ(Apila(), 1);
    NivelesEstrictos(9);
  }
};

TEST_F(OrdenadaTest, NumerarReservaLaTablaDeAulasYLaListaSeEvaluaConTodosLosNiveles) {
  OrdenaLaEscuelaPequena();
  if (HasFatalFailure()) return;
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

// Inside a search scope, once every ring has been evaluated (which fills
// the kept rooms of each line), evaluating every candidate of every ring
// again at the strictest levels asks for no memory. The dialog's pump, which
// an evaluation grants every kMsEntreBombeos of real time, may ask for some
// to refresh the memory figure: a slow machine would pump inside the counted
// pass, so the generation clock stands still while it runs.
TEST_F(OrdenadaTest, DentroDeUnaBusquedaEvaluarNoPideMemoria) {
  OrdenaLaEscuelaPequena();
  if (HasFatalFailure()) return;
  std::vector<int> anillos;
  for (int a = gUltimaSesion; a >= 0; a = PrimeraSesionAnillo(a) - 1) anillos.push_back(a = PrimeraSesionAnillo(a));
  // Every other ring placed at its first free slot.
  std::vector<std::vector<int>> candidatos(anillos.size(), std::vector<int>(gRanurasMax));
  int lista[kMaxDesplazados];
  for (std::size_t k = 0; k < anillos.size(); ++k) {
    ListaCandidatos(anillos[k], candidatos[k].data());
    if (k % 2 == 1) continue;
    for (int s : candidatos[k])
      if (s >= 0 && EvaluaCasilla(anillos[k], s, 1, 2, 2, 1, lista) == 0) {
        ColocaAnillo(anillos[k], s);
        break;
      }
  }
  const AmbitoBusqueda ambito;
  const auto evalua = [&] {
    for (std::size_t k = 0; k < anillos.size(); ++k)
      for (int s : candidatos[k])
        if (s >= 0 && gSesiones[anillos[k]].posicion < 0) EvaluaCasilla(anillos[k], s, 1, 2, 2, 1, lista);
  };
  evalua();
  FijaRelojGeneracion([] { return std::int64_t{0}; });
  TocaBombeo();  // the last pump now stands at the stopped clock's time
  gPeticionesMemoria = 0;
  gContandoMemoria = true;
  evalua();
  gContandoMemoria = false;
  FijaRelojGeneracion(nullptr);
  EXPECT_EQ(gPeticionesMemoria, 0);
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

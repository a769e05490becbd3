// The advanced search: every complete placement of a ring recorded with its
// score, sorted, applied (or chosen in the change review), on a hand-made
// week and on the small example school. Each combination must apply to a
// timetable the independent checker accepts and undo to the same grids. The
// seed orders the candidates, but a ring that no tree within the depth
// places is searched in full, whatever the order.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "anillos_prueba.h"
#include "engine/apila.h"
#include "engine/cargas.h"
#include "engine/disponibilidad.h"
#include "engine/modelo_fixture.h"
#include "engine/numerar.h"
#include "engine/ocupacion.h"
#include "engine/pruebas.h"
#include "engine/test_validacion_soporte.h"
#include "fixtures/cuentas_asigprof.h"
#include "fixtures/escuelas.h"
#include "fixtures/verificador.h"
#include "generation/ajustes.h"
#include "generation/avanzada.h"
#include "generation/azar.h"
#include "generation/coloca.h"
#include "generation/combinaciones.h"
#include "generation/evaluacion.h"
#include "generation/tablas_generador.h"
#include "platform/ui/recordingui.h"
#include "ajustes_dorados.h"
#include "dialogo_grabador.h"
#include "escuela_prueba.h"
#include "sesion_prueba.h"

namespace {

using prueba::Activa;
using prueba::Permite;

// A change review that answers what the test says, after an optional action
// (a Parar pressed while the review is open).
class DialogoRevision : public DialogoGrabador {
 public:
  int MuestraCambios() override {
    ++revisiones;
    if (alRevisar) alRevisar();
    return respuesta;
  }
  int respuesta = 0;
  int revisiones = 0;
  std::function<void()> alRevisar;
};

using anillos_prueba::Rejillas;
using anillos_prueba::RejillasPorAnillo;

std::vector<TSesion> Sesiones() { return {gSesiones, gSesiones + gUltimaSesion + 1}; }

// The faults of a timetable less the cells coded 'x' it uses.
std::vector<fixtures::Violacion> SinRelajables(std::vector<fixtures::Violacion> faltas) {
  std::erase_if(faltas, [](const fixtures::Violacion& v) { return v.falta == fixtures::Falta::Relajable; });
  return faltas;
}

// Takes row n back out of the timetable with the primitives alone: its rings
// leave their destinations, get the rooms and teachers they had, and return
// to their origins.
void DeshazFila(int n, const std::vector<TSesion>& antes) {
  const TCombinacion& c = gCombinaciones[n];
  for (int i = 0; i < c.numMovimientos; ++i)
    if (c.movimientos[i].destino >= 0) QuitaAnillo(c.movimientos[i].sesion);
  for (int i = 0; i <= gUltimaSesion; ++i) {
    gSesiones[i].aulaElegida = antes[static_cast<std::size_t>(i)].aulaElegida;
    gSesiones[i].profeElegido = antes[static_cast<std::size_t>(i)].profeElegido;
  }
  for (int i = 0; i < c.numMovimientos; ++i)
    if (c.movimientos[i].origen >= 0) ColocaAnillo(c.movimientos[i].sesion, c.movimientos[i].origen);
}

std::vector<float> Puntuaciones() {
  std::vector<float> p;
  for (int f = 0; f < gNumCombinaciones; ++f) p.push_back(gCombinaciones[f].puntuacion);
  return p;
}

bool Ascendentes(const std::vector<float>& p) {
  for (std::size_t i = 1; i < p.size(); ++i)
    if (p[i] < p[i - 1]) return false;
  return true;
}

std::vector<std::vector<int>> MovimientosDe(int n) {
  std::vector<std::vector<int>> m;
  const TCombinacion& c = gCombinaciones[n];
  for (int i = 0; i < c.numMovimientos; ++i)
    m.push_back({c.movimientos[i].sesion, c.movimientos[i].destino, c.movimientos[i].origen});
  return m;
}

void PonPesos(std::initializer_list<int> pesos) {
  int k = 0;
  for (int p : pesos) gPesosGen[k++] = p;
}

void RestauraAjustes() {
  for (int k = 0; k < kNumPesosGen; ++k) gPesosGen[k] = kPesosGenPorDefecto[static_cast<std::size_t>(k)];
  gGeneracionAvanzada = 0;
  gMostrarCambios = 0;
  gModoGeneracion.clear();
  RestauraAjustesBusqueda();
  gEstadoGeneracion = kEnMarcha;
  gParadoPorUsuario = 0;
  gSesionActualGen = gSesionEditadaGen = 0;
}

// ---- a hand-made week of 5 days x 6 hours, whole hours ----

// Ring X (session 0: group 1, teacher 3, room 6) may start at slots 0, 2 and
// 6 of day 0. At 0 stands B (session 1: group 1, teacher 4, room 7), which
// may also go to 8. So X has three complete placements: 2 (the group's day
// has no gap), 6 (a gap of 4 half-slots) and 0 with B moved to 8 (a gap
// of 6).
constexpr int kX = 0, kB = 1;

class AvanzadaTest : public ModeloTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    prueba::PonEntidadesBase();
    for (int a : {2, 3}) gNomAsig[a].ID = a;
    gNumNomAsig = 4;
    Activa(gGrupos, 1);
    for (int p : {3, 4}) {
      Activa(gProfes, p);
      gProfes[p].MAXHDIA() = 6;
    }
    for (int r : {6, 7}) Activa(gAulas, r);
    gNumGrupos = 2;
    gNumProfes = 5;
    gNumAulas = 8;
    const int profes[] = {3, 4}, aulas[] = {6, 7};
    for (int l = 0; l < 2; ++l) {
      gLineas[l].ID = l;
      gSesiones[l] = prueba::SesionBase();
      gSesiones[l].linea = l;
      gSesiones[l].asig = 2 + l;
      gSesiones[l].profe = profes[l];
      gSesiones[l].aula = aulas[l];
      gSesiones[l].siguiente = l;
    }
    gNumLineas = 2;
    gUltimaSesion = 1;
    Permite(kX, {0, 2, 6});
    Permite(kB, {0, 8});
    ASSERT_EQ(ReservaTablasGenerador(), 1);
    gPonderacionGrupos = ponderaciones_;
    gCargaProfes = cargas_;
    for (int& c : gCortes) c = 0;
    ReconstruyeBloques();
    RestauraAjustes();
    gModoPoner = 1;
    gGeneracionAvanzada = 1;
    gPotencia = 2;
    PonPesos({50, 0, 0, 0, 0});
    SiembraAzar(5);
    ColocaAnillo(kB, 0);
    ASSERT_EQ(gSesiones[kB].posicion, 0);
  }
  void TearDown() override {
    gPonderacionGrupos = nullptr;
    gCargaProfes = nullptr;
    LiberaTablasGenerador();
    RestauraAjustes();
    ModeloTest::TearDown();
  }


  std::uint8_t ponderaciones_[gMaxGrupos + kRegistrosReserva] = {};
  int cargas_[gMaxProfes + kRegistrosReserva] = {};
  DialogoRevision dialogo_;
  DialogoInstalado instalado_{dialogo_};
};

TEST_F(AvanzadaTest, LasCombinacionesSeGuardanUnaVezYSeOrdenanPorPuntuacion) {
  const std::vector<std::int32_t> antes = Rejillas();
  gMostrarCambios = 1;
  dialogo_.respuesta = 2;  // apply none: the rows stay to be read
  EXPECT_EQ(BuscaColocacion(kX, kSinPosicion), 0);
  EXPECT_EQ(Rejillas(), antes) << "every recorded placement was undone";
  EXPECT_EQ(gMemoriaBusqueda, 0);
  // Depth 0 and depth 1 both find the two free slots: each is kept once.
  ASSERT_EQ(gNumCombinaciones, 3);
  // Only the gap weight (50) counts: half the group's gap half-slots each.
  EXPECT_EQ(Puntuaciones(), (std::vector<float>{0, 50 * (4 / 2), 50 * (6 / 2)}));
  EXPECT_EQ(MovimientosDe(0), (std::vector<std::vector<int>>{{kX, 2, -1}}));
  EXPECT_EQ(MovimientosDe(1), (std::vector<std::vector<int>>{{kX, 6, -1}}));
  EXPECT_EQ(MovimientosDe(2), (std::vector<std::vector<int>>{{kX, 0, -1}, {kB, 8, 0}}));
  const TCombinacion& tres = gCombinaciones[2];
  EXPECT_EQ(tres.huecos, 3);
  EXPECT_EQ(tres.prohibidas + tres.noPreferidas + tres.deficitMacros + tres.fallosMinimo, 0);
  EXPECT_EQ(dialogo_.etiquetas[DialogoGeneracion::Etiqueta::labCombEncontradas], "3");
  EXPECT_EQ(dialogo_.etiquetas[DialogoGeneracion::Etiqueta::labPot], "2");
  EXPECT_EQ(dialogo_.etiquetas[DialogoGeneracion::Etiqueta::labPond], "");
}

TEST_F(AvanzadaTest, ElPesoDelMinimoYDeLosHuecosDeProfesoresEnElEstadoActual) {
  // Teacher 4 (B) gets a second hour of group 1 at slot 6: a gap of 4
  // half-slots for both. The current state counts teachers only.
  gSesiones[2] = prueba::SesionBase();
  gSesiones[2].linea = 1;
  gSesiones[2].asig = 3;
  gSesiones[2].profe = 4;
  gSesiones[2].aula = kVacio;
  gSesiones[2].siguiente = 2;
  gUltimaSesion = 2;
  ColocaAnillo(2, 6);
  ASSERT_EQ(gSesiones[2].posicion, 6);
  ValoraEstadoActual();
  const TCombinacion& actual = gCombinaciones[kFilaEstadoActual];
  EXPECT_EQ(actual.huecos, 2);
  EXPECT_EQ(actual.puntuacion, 50 * 2);
  // Teacher 4 may teach at most one hour a day: two on day 0 fail the
  // minimum test, which weighs 1000 whatever the weights.
  gProfes[4].MAXHDIA() = 1;
  gMinimoSesiones = 1;
  ReiniciaCachesMinimo();
  ValoraEstadoActual();
  EXPECT_EQ(actual.fallosMinimo, 1);
  EXPECT_EQ(actual.puntuacion, 50 * 2 + 1000);
  // Neither placed session has an alternation concern (code 3): each lowers
  // the alternation deficit by one.
  gPesosGen[kPesoAlter] = 7;
  ValoraEstadoActual();
  EXPECT_EQ(actual.deficitAlternancia, -2);
  EXPECT_EQ(actual.puntuacion, 50 * 2 + 1000 - 7 * 2);
}

TEST_F(AvanzadaTest, SinRevisionSeAplicaLaMejor) {
  EXPECT_EQ(BuscaColocacion(kX, kSinPosicion), 1);
  EXPECT_EQ(gSesiones[kX].posicion, 2);
  EXPECT_EQ(gSesiones[kB].posicion, 0);
  EXPECT_EQ(dialogo_.revisiones, 0);
}

TEST_F(AvanzadaTest, LaRespuestaDeLaRevisionDecide) {
  struct Caso {
    const char* nombre;
    int respuesta;
    const char* modo;
    int resultado;
    int posX, posB;
    int estado;
    int sesionActual;
  };
  const Caso casos[] = {
      {"la mejor", 0, "PonerTodas", 1, 2, 0, kEnMarcha, 0},
      {"la segunda", -1, "PonerTodas", 1, 6, 0, kEnMarcha, 0},
      {"la que desplaza", -2, "PonerTodas", 1, 0, 8, kEnMarcha, 0},
      {"ninguna", 2, "PonerTodas", 0, -1, 0, kEnMarcha, 0},
      {"parar", 3, "PonerTodas", 0, -1, 0, kParar, 0},
      {"fila inexistente", -3, "PonerTodas", 0, -1, 0, kEnMarcha, 0},
      {"poner desplazadas no es una fila", 6, "PonerTodas", 0, -1, 0, kEnMarcha, 0},
      {"ninguna en una sesion editada sale", 2, "PonerEditada", 0, -1, 0, kEnMarcha, -1},
      {"aplicada en una sesion editada sale", -1, "MoverEditada", 0, 6, 0, kEnMarcha, -1},
  };
  gMostrarCambios = 1;
  const std::vector<TSesion> sesiones = Sesiones();
  const std::vector<std::int32_t> antes = Rejillas();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    gModoGeneracion = c.modo;
    gEstadoGeneracion = kEnMarcha;
    gParadoPorUsuario = 0;
    gSesionActualGen = gSesionEditadaGen = 0;
    dialogo_.respuesta = c.respuesta;
    EXPECT_EQ(BuscaColocacion(kX, kSinPosicion), c.resultado);
    EXPECT_EQ(gSesiones[kX].posicion, c.posX);
    EXPECT_EQ(gSesiones[kB].posicion, c.posB);
    EXPECT_EQ(gEstadoGeneracion, c.estado);
    EXPECT_EQ(gParadoPorUsuario, c.estado == kParar ? 1 : 0);
    EXPECT_EQ(gSesionActualGen, c.sesionActual);
    EXPECT_EQ(gSesionEditadaGen, c.sesionActual);
    if (c.posX >= 0) {
      const int fila = -c.respuesta;
      DeshazFila(fila, sesiones);
    }
    EXPECT_EQ(Rejillas(), antes);
  }
}

TEST_F(AvanzadaTest, ElegirTrasPararDejaElEstadoDePararTrasLaCombinacion) {
  gMostrarCambios = 1;
  dialogo_.respuesta = -1;
  dialogo_.alRevisar = [] { gEstadoGeneracion = kParar; };
  EXPECT_EQ(BuscaColocacion(kX, kSinPosicion), 1);
  EXPECT_EQ(gSesiones[kX].posicion, 6);
  EXPECT_EQ(gEstadoGeneracion, kPararTrasComb);
}

TEST_F(AvanzadaTest, SinCombinacionesSeMuestraLaPausaYNoSeColoca) {
  Permite(kX, {});
  const std::vector<std::int32_t> antes = Rejillas();
  EXPECT_EQ(BuscaColocacion(kX, kSinPosicion), 0);
  EXPECT_EQ(gNumCombinaciones, 0);
  EXPECT_EQ(Rejillas(), antes);
  ASSERT_FALSE(dialogo_.eventos.empty());
  bool pausa = false;
  for (const auto& e : dialogo_.eventos) pausa = pausa || (e.que == "MuestraBotones" && e.texto == "Pausa");
  EXPECT_TRUE(pausa);
}

TEST_F(AvanzadaTest, UnaFilaQueYaNoCabeSeDevuelveEntera) {
  gMostrarCambios = 1;
  dialogo_.respuesta = 2;
  ASSERT_EQ(BuscaColocacion(kX, kSinPosicion), 0);
  ASSERT_EQ(gNumCombinaciones, 3);
  // Slot 8 is taken by another ring of B's teacher since the row was found.
  gSesiones[2] = gSesiones[kB];
  gSesiones[2].posicion = kSinPosicion;
  gSesiones[2].grupo = kVacio;
  gSesiones[2].aula = kVacio;
  gSesiones[2].siguiente = 2;
  gUltimaSesion = 2;
  ColocaAnillo(2, 8);
  const std::vector<std::int32_t> antes = Rejillas();
  EXPECT_EQ(AplicaFilaCombinacion(2), 0);
  EXPECT_EQ(Rejillas(), antes);
  EXPECT_EQ(AplicaFilaCombinacion(3), 0) << "no such row";
  EXPECT_EQ(AplicaFilaCombinacion(-1), 0);
  EXPECT_EQ(Rejillas(), antes);
}

// A row that takes a '*' ring out and puts it nowhere (a move the change
// review left out) gives the ring's group back to its allocation row.
TEST_F(AvanzadaTest, UnaFilaQueDejaFueraUnComodinDevuelveSuGrupo) {
  prueba::Pon(gLineas[kB].PROF, "*");
  TSesion& b = gSesiones[kB];
  b.profe = kIndeterminado;
  b.profeElegido = 4;
  b.filaAsigProf = 0;
  TAsigProf& reparto = gAsigProf[0];
  reparto.ID = 0;
  for (int k = 0; k < kColumnasAsigProf; ++k) reparto.IdProfes[k] = kVacio;
  reparto.IdProfes[0] = 4;
  reparto.NGR[0] = 1;
  reparto.gruposUsados[0] = 1;
  gNumAsigProf = 1;
  ASSERT_EQ(fixtures::DiferenciasGruposUsados(), "");
  gMostrarCambios = 1;
  dialogo_.respuesta = 2;
  ASSERT_EQ(BuscaColocacion(kX, kSinPosicion), 0);
  // The row that moves B to 8, with that move left out.
  int fila = -1;
  for (int f = 0; f < gNumCombinaciones && fila < 0; ++f)
    for (int i = 0; i < gCombinaciones[f].numMovimientos; ++i)
      if (gCombinaciones[f].movimientos[i].sesion == kB) {
        gCombinaciones[f].movimientos[i].destino = kSinPosicion;
        fila = f;
      }
  ASSERT_GE(fila, 0);
  ASSERT_EQ(AplicaFilaCombinacion(fila), 1);
  EXPECT_EQ(gSesiones[kX].posicion, 0);
  EXPECT_EQ(gSesiones[kB].posicion, kSinPosicion);
  EXPECT_EQ(gAsigProf[0].gruposUsados[0], 0);
  EXPECT_EQ(fixtures::DiferenciasGruposUsados(), "");
}

TEST_F(AvanzadaTest, ConAulasAlternativasCadaFilaDejaUnHorarioValido) {
  // X chooses between rooms 6 and 7, and ring 2 holds room 6 at slot 2: each
  // row must put X back in a room that is free at its slot.
  Permite(kX, {2, 6});
  prueba::Pon(gAulas[7].ABREV, "B7");
  prueba::Pon(gLineas[kX].AULA[0], "A12");
  prueba::Pon(gLineas[kX].AULA[1], "B7");
  gLineas[kX].IdAula = kIndeterminado;
  gSesiones[kX].aula = kIndeterminado;
  gLineas[2].ID = 2;
  std::memset(gLineas[2].cuadro, '.', sizeof(TCuadroPref));
  gNumLineas = 3;
  TSesion& otra = gSesiones[2];
  otra = gSesiones[kB];
  otra.linea = 2;
  otra.posicion = kSinPosicion;
  otra.grupo = kVacio;
  otra.aula = 6;
  otra.siguiente = 2;
  gUltimaSesion = 2;
  ColocaAnillo(2, 2);
  gPotencia = 1;
  gMostrarCambios = 1;
  dialogo_.respuesta = 2;
  ASSERT_EQ(BuscaColocacion(kX, kSinPosicion), 0);
  ASSERT_EQ(gNumCombinaciones, 2);
  const std::vector<TSesion> sesiones = Sesiones();
  const std::vector<std::int32_t> antes = Rejillas();
  for (int f = 0; f < gNumCombinaciones; ++f) {
    SCOPED_TRACE("row " + std::to_string(f));
    ASSERT_EQ(AplicaFilaCombinacion(f), 1);
    const std::vector<fixtures::Violacion> faltas = fixtures::VerificaHorario();
    EXPECT_TRUE(faltas.empty()) << fixtures::Describe(faltas);
    DeshazFila(f, sesiones);
    EXPECT_EQ(Rejillas(), antes);
  }
}

// ---- the seed and a ring no tree places ----

// X may start only at slot 0, where B stands; B may go anywhere on day 1,
// where C (group 1, four or six hours from slot 12, allowed nowhere else)
// stands. With six hours C fills day 1: no ring the search displaces has
// anywhere to go, so every branch fails, and a branch that fails has tried
// every candidate, in whatever order. With four hours B has two free slots
// after C: which one B meets first depends on where the random start of
// day 1 falls, and so does how many slots the search evaluates.
constexpr int kC = 2;
constexpr int kProfeC = 5, kAulaC = 8;
constexpr int kHorasDia = 6;
constexpr int kInicioDia1 = 12;
constexpr int kLibresTrasC[] = {20, 22};  // with four hours of C

struct CasoSemilla {
  const char* nombre;
  int horasC;
  bool colocada;        // X placed (with B moved)
  int evaluaciones;     // the same for every seed; 0: it changes with the seed
};

class AvanzadaSemillaTest : public AvanzadaTest {
 protected:
  void PonC(int horas) {
    Activa(gProfes, kProfeC);
    gProfes[kProfeC].MAXHDIA() = kHorasDia;
    Activa(gAulas, kAulaC);
    gNumProfes = kProfeC + 1;
    gNumAulas = kAulaC + 1;
    gLineas[kC].ID = kC;
    gNumLineas = kC + 1;
    TSesion& c = gSesiones[kC];
    c = prueba::SesionBase();
    c.linea = kC;
    c.profe = kProfeC;
    c.aula = kAulaC;
    c.longitud = static_cast<std::uint8_t>(2 * horas);
    c.siguiente = kC;
    gUltimaSesion = kC;
    Permite(kX, {0});
    Permite(kB, {0, 12, 14, 16, 18, 20, 22});
    Permite(kC, {kInicioDia1});
    ColocaAnillo(kC, kInicioDia1);
    ASSERT_EQ(gSesiones[kC].posicion, kInicioDia1);
  }
};

TEST_F(AvanzadaSemillaTest, LaSemillaOrdenaLosSitiosPeroUnCallejonSinSalidaEvaluaLoMismo) {
  constexpr std::uint64_t kSemillas = 8;
  const CasoSemilla casos[] = {
      // depth 1: X at 0, B at each of day 1's six slots; depth 2: the same
      // six, each moving C, which has nowhere else: 1 + 7 + 7.
      {"C llena el dia 1", kHorasDia, false, 15},
      {"B tiene dos sitios libres", 4, true, 0},
  };
  gPotencia = 3;
  for (const CasoSemilla& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    PonC(caso.horasC);
    const std::vector<std::int32_t> antes = Rejillas();
    std::set<long long> evaluaciones;
    for (std::uint64_t semilla = 1; semilla <= kSemillas; ++semilla) {
      SiembraAzar(semilla);
      const long long desde = gEvaluacionesCasilla;
      EXPECT_EQ(BuscaColocacion(kX, kSinPosicion), caso.colocada ? 1 : 0);
      evaluaciones.insert(gEvaluacionesCasilla - desde);
      if (!caso.colocada) {
        EXPECT_EQ(Rejillas(), antes);
        continue;
      }
      EXPECT_EQ(gSesiones[kX].posicion, 0);
      EXPECT_NE(std::find(std::begin(kLibresTrasC), std::end(kLibresTrasC), gSesiones[kB].posicion),
                std::end(kLibresTrasC))
          << gSesiones[kB].posicion;
      EXPECT_EQ(gSesiones[kC].posicion, kInicioDia1);
      QuitaAnillo(kX);
      QuitaAnillo(kB);
      ColocaAnillo(kB, 0);
      ASSERT_EQ(Rejillas(), antes);
    }
    if (caso.evaluaciones > 0)
      EXPECT_EQ(evaluaciones, std::set<long long>{caso.evaluaciones});
    else
      EXPECT_GT(evaluaciones.size(), 1u) << "the seed changes the order B meets its slots in";
    QuitaAnillo(kC);
  }
}

// A tree of n used entries: nodes of ten in a chain, each hanging from the
// first entry of the one before; every entry moves ring X.
class Arbol {
 public:
  explicit Arbol(int n) : nodos_(static_cast<std::size_t>((n + kEntradasNodo - 1) / kEntradasNodo)) {
    for (std::size_t k = 0; k < nodos_.size(); ++k)
      for (int i = 0; i < kEntradasNodo; ++i) {
        const int usada = static_cast<int>(k) * kEntradasNodo + i < n;
        nodos_[k].entradas[i] = {usada ? kX : -1, -1, usada ? 2 : -1, nullptr, k ? &nodos_[k - 1] : nullptr};
      }
    for (std::size_t k = 1; k < nodos_.size(); ++k) nodos_[k - 1].entradas[0].hijo = &nodos_[k];
  }
  const TNodoBusqueda* Raiz() const { return nodos_.data(); }

 private:
  std::vector<TNodoBusqueda> nodos_;
};

TEST_F(AvanzadaTest, UnArbolDeMasDeDoscientosMovimientosNoSeGuarda) {
  LimpiaCombinaciones(0);
  GuardaCombinacion(Arbol(kMaxMovimientos + 1).Raiz());
  EXPECT_EQ(gNumCombinaciones, 0);
  EXPECT_EQ(gCombinaciones[kFilaMovimientos].numMovimientos, 0) << "no part of the tree is left in the log";
  EXPECT_EQ(gCombinaciones[0].numMovimientos, 0);

  GuardaCombinacion(Arbol(kMaxMovimientos).Raiz());
  EXPECT_EQ(gNumCombinaciones, 1);
  EXPECT_EQ(gCombinaciones[0].numMovimientos, kMaxMovimientos);

  // A full table takes no more rows.
  gNumCombinaciones = kMaxCombinaciones;
  GuardaCombinacion(Arbol(1).Raiz());
  EXPECT_EQ(gNumCombinaciones, kMaxCombinaciones);
}

// ---- the small example school ----

class AvanzadaEscuelaTest : public EscuelaTest {
 protected:
  void SetUp() override {
    EscuelaTest::SetUp();
    RestauraAjustes();
  }
  void TearDown() override {
    RestauraAjustes();
    EscuelaTest::TearDown();
  }
  // Searches the unplaced ring, then applies every combination found, checks
  // the timetable and undoes it. Counts the combinations and those that move
  // other rings. The advanced search may place on cells coded 'x', so those
  // are no fault here; the undo is compared ring by ring, since it places
  // the moved rings back in its own order.
  static void CompruebaCombinaciones(int anillo, int& combinaciones, int& desplazan) {
    const std::vector<std::int32_t> antes = RejillasPorAnillo();
    const std::vector<TSesion> sesiones = Sesiones();
    EXPECT_EQ(BuscaColocacion(anillo, kSinPosicion), 0);
    EXPECT_EQ(RejillasPorAnillo(), antes);
    ASSERT_LE(gNumCombinaciones, kMaxCombinaciones);
    EXPECT_TRUE(Ascendentes(Puntuaciones()));
    combinaciones += gNumCombinaciones;
    for (int f = 0; f < gNumCombinaciones; ++f) {
      SCOPED_TRACE("row " + std::to_string(f));
      desplazan += gCombinaciones[f].numMovimientos > 1 ? 1 : 0;
      ASSERT_EQ(AplicaFilaCombinacion(f), 1);
      EXPECT_GE(gSesiones[anillo].posicion, 0);
      const std::vector<fixtures::Violacion> faltas = SinRelajables(fixtures::VerificaHorario());
      EXPECT_TRUE(faltas.empty()) << fixtures::Describe(faltas);
      DeshazFila(f, sesiones);
      EXPECT_EQ(RejillasPorAnillo(), antes);
    }
  }

  DialogoRevision dialogo_;
  DialogoInstalado instalado_{dialogo_};
};

// The small school has no choice among rooms; the medium one has, and is
// filled at depth 0 only, which leaves some rings out but takes little time.
constexpr std::size_t kAnillosConEleccion = 12;

struct CasoEscuela {
  fixtures::Escuela escuela;
  int potenciaRelleno;
};

class AvanzadaEscuelasTest : public AvanzadaEscuelaTest, public ::testing::WithParamInterface<CasoEscuela> {};

TEST_P(AvanzadaEscuelasTest, CadaCombinacionDejaUnHorarioValidoYSeDeshaceExacta) {
  fixtures::LlenaEscuela(fixtures::EscuelaEntera(GetParam().escuela));
  ASSERT_EQ(Numerar(), 1);
  ASSERT_EQ(Apila(), 1);
  gModoPoner = 1;
  gProhibiciones = 1;
  gPotencia = static_cast<std::int8_t>(GetParam().potenciaRelleno);
  gEstadoGeneracion = kEnMarcha;
  ReiniciaCachesMinimo();
  SiembraAzar(kSemillaDorada);
  for (int a = gUltimaSesion; a >= 0; a = PrimeraSesionAnillo(a) - 1) {
    a = PrimeraSesionAnillo(a);
    if (gSesiones[a].posicion < 0) Coloca(a, kSinPosicion);
  }
  ASSERT_TRUE(fixtures::VerificaHorario().empty()) << fixtures::Describe(fixtures::VerificaHorario());

  // The hardest ring, and the first ring with a choice among rooms, each
  // taken out again and searched anew, advanced.
  std::vector<int> anillos{PrimeraSesionAnillo(gUltimaSesion)};
  for (int i = gUltimaSesion; i >= 0 && anillos.size() <= kAnillosConEleccion; --i)
    if (gSesiones[i].aula == kIndeterminado && gSesiones[i].linea >= 0 && gSesiones[i].linea < gMaxLineas &&
        gSesiones[i].posicion >= 0 && PrimeraSesionAnillo(i) != anillos.back())
      anillos.push_back(PrimeraSesionAnillo(i));
  gGeneracionAvanzada = 1;
  gMostrarCambios = 1;
  gPotencia = 2;
  PonPesos({50, 20, 10, 5, 50});
  dialogo_.respuesta = 2;
  int combinaciones = 0, desplazan = 0;
  for (int anillo : anillos) {
    SCOPED_TRACE("ring " + std::to_string(anillo));
    const int origen = gSesiones[anillo].posicion;
    QuitaAnillo(anillo);
    CompruebaCombinaciones(anillo, combinaciones, desplazan);
    ColocaAnillo(anillo, origen);
  }
  EXPECT_GT(combinaciones, static_cast<int>(anillos.size()));
  EXPECT_GT(desplazan, 0) << "some combination moves other rings";
  RecordProperty("combinaciones", combinaciones);
}

INSTANTIATE_TEST_SUITE_P(Escuelas, AvanzadaEscuelasTest,
                         ::testing::Values(CasoEscuela{fixtures::Escuela::Pequena, 3},
                                           CasoEscuela{fixtures::Escuela::Mediana, 1}),
                         [](const ::testing::TestParamInfo<CasoEscuela>& info) {
                           return std::string(info.index == 0 ? "Pequena" : "Mediana");
                         });

}  // namespace

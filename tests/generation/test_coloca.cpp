// The placement search on a hand-made week of 5 days x 6 hours (whole
// hours): the order of its tries, the depth a chain of displacements needs,
// the exact undoing of a failed or stopped branch, and the move log.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "anillos_prueba.h"
#include "engine/cargas.h"
#include "engine/disponibilidad.h"
#include "engine/modelo_fixture.h"
#include "engine/numerar.h"
#include "engine/ocupacion.h"
#include "generation/ajustes.h"
#include "generation/azar.h"
#include "generation/bucles.h"
#include "generation/coloca.h"
#include "generation/evaluacion.h"
#include "generation/intenta.h"
#include "generation/tablas_generador.h"
#include "dialogo_grabador.h"
#include "platform/ui/recordingui.h"
#include "sesion_prueba.h"

namespace {

using prueba::Activa;
using prueba::Permite;

using anillos_prueba::Rejillas;

// Slots of day 0 the chain uses.
constexpr int kA = 0, kB = 2, kC = 4;

// The ring under test X (session 0: line 0, group 1, teacher 3, room 6) may
// only go to A, where B1 stands (session 1: line 1, group 1, teacher 4,
// room 7), which may go to A or B. At B stands C1 (session 2: line 2,
// group 2, teacher 4, room 8), which may go to B or, when libreC, to C.
// So X needs B1 moved, which needs C1 moved: two levels of displacement.
class ColocaTest : public ModeloTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    prueba::PonEntidadesBase();
    for (int a : {2, 3, 4}) gNomAsig[a].ID = a;
    gNumNomAsig = 5;
    for (int g : {1, 2}) Activa(gGrupos, g);
    for (int p : {3, 4}) {
      Activa(gProfes, p);
      gProfes[p].MAXHDIA() = 6;
    }
    for (int r : {6, 7, 8}) Activa(gAulas, r);
    gNumGrupos = 3;
    gNumProfes = 5;
    gNumAulas = 9;
    const int grupos[] = {1, 1, 2}, profes[] = {3, 4, 4}, aulas[] = {6, 7, 8};
    for (int l = 0; l < 3; ++l) {
      gLineas[l].ID = l;
      gSesiones[l] = prueba::SesionBase();
      gSesiones[l].linea = l;
      gSesiones[l].asig = 2 + l;  // a subject of its own: no day rule between them
      gSesiones[l].grupo = grupos[l];
      gSesiones[l].profe = profes[l];
      gSesiones[l].aula = aulas[l];
      gSesiones[l].siguiente = l;
    }
    gNumLineas = 3;
    gUltimaSesion = 2;
    Permite(0, {kA});
    Permite(1, {kA, kB});
    Permite(2, {kB, kC});
    ASSERT_EQ(ReservaTablasGenerador(), 1);
    gPonderacionGrupos = ponderaciones_;
    gCargaProfes = cargas_;
    for (int& c : gCortes) c = 0;
    ReconstruyeBloques();
    gModoPoner = 1;
    gProhibiciones = 0;
    gGeneracionAvanzada = 0;
    gPonderacionAlta = kPonderacionCualquiera;
    PonNiveles(0, 0, 0, 0, 0, 0, 0, 0, 0);
    gPotencia = 3;
    gEstadoGeneracion = kEnMarcha;
    gCursorSesion = 0;
    SiembraAzar(3);
    ColocaAnillo(1, kA);
    ColocaAnillo(2, kB);
    ASSERT_EQ(gSesiones[1].posicion, kA);
    ASSERT_EQ(gSesiones[2].posicion, kB);
  }
  void TearDown() override {
    FijaTrazaColocacion(nullptr);
    FijaRelojGeneracion(nullptr);
    ReiniciaBombeo();
    gPonderacionGrupos = nullptr;
    gCargaProfes = nullptr;
    LiberaTablasGenerador();
    gModoPoner = 0;
    gEstadoGeneracion = kEnMarcha;
    PonNiveles(0, 0, 0, 0, 0, 0, 0, 0, 0);
    ModeloTest::TearDown();
  }

  static void PonNiveles(int p0, int p1, int a0, int a1, int c0, int c1, int f0, int f1, int m) {
    gPonderacionDesde = static_cast<std::int8_t>(p0);
    gPonderacionHasta = static_cast<std::int8_t>(p1);
    gAlternanciaDesde = static_cast<std::int8_t>(a0);
    gAlternanciaHasta = static_cast<std::int8_t>(a1);
    gContiguidadDesde = static_cast<std::int8_t>(c0);
    gContiguidadHasta = static_cast<std::int8_t>(c1);
    gPreferenciasDesde = static_cast<std::int8_t>(f0);
    gPreferenciasHasta = static_cast<std::int8_t>(f1);
    gMinimoSesiones = static_cast<std::uint8_t>(m);
  }

  std::uint8_t ponderaciones_[gMaxGrupos + kRegistrosReserva] = {};
  int cargas_[gMaxProfes + kRegistrosReserva] = {};
  DialogoGrabador dialogo_;
  DialogoInstalado instalado_{dialogo_};
};

TEST_F(ColocaTest, LosNivelesSePruebanDelMasEstrictoAlMasLaxoYLaProfundidadDentro) {
  Permite(0, {});  // no slot at all: every try fails
  PonNiveles(1, 0, 2, 1, 2, 2, 1, 0, 1);
  gPotencia = 2;
  std::vector<IntentoColocacion> traza;
  FijaTrazaColocacion([&traza](const IntentoColocacion& t) { traza.push_back(t); });
  EXPECT_EQ(Coloca(0, kSinPosicion), 0);
  std::vector<std::vector<int>> esperado;
  for (int p = 1; p >= 0; --p)
    for (int a = 2; a >= 1; --a)
      for (int f = 1; f >= 0; --f)
        for (int m = 1; m >= 0; --m)
          for (int d = 0; d < 2; ++d) esperado.push_back({p, a, 2, f, m, d});
  std::vector<std::vector<int>> visto;
  for (const IntentoColocacion& t : traza) {
    EXPECT_EQ(t.sesion, 0);
    visto.push_back({t.ponderacion, t.alternancia, t.contiguidad, t.preferencias, t.minimo, t.profundidad});
  }
  EXPECT_EQ(visto, esperado);
  EXPECT_EQ(dialogo_.etiquetas[DialogoGeneracion::Etiqueta::labPot], "2");
  EXPECT_EQ(dialogo_.etiquetas[DialogoGeneracion::Etiqueta::labPond], "N");
  EXPECT_EQ(dialogo_.etiquetas[DialogoGeneracion::Etiqueta::labAlter], "S");
}

// A cell holding what no session can be (a stray value, as a damaged file
// could leave) looks free to the evaluation, but the placement refuses it.
// That try fails and the search goes on: the ring is placed elsewhere, or
// reported unplaced, never counted as placed while it is not.
TEST_F(ColocaTest, UnaColocacionRechazadaEsUnIntentoFallido) {
  constexpr int kD = 6;
  struct Caso {
    const char* que;
    std::vector<int> permitidas;
    int resultado, posicion;
  };
  const Caso casos[] = {
      {"the only slot", {kC}, 0, kSinPosicion},
      {"another slot left", {kC, kD}, 1, kD},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Permite(0, c.permitidas);
    gGrupos[1].ocupacion[kC] = gMaxSesiones;
    EXPECT_EQ(Coloca(0, kSinPosicion), c.resultado);
    EXPECT_EQ(gSesiones[0].posicion, c.posicion);
    EXPECT_EQ(gGrupos[1].ocupacion[kC], gMaxSesiones);
    TearDown();
    SetUp();
  }
}

TEST_F(ColocaTest, UnaSolaPruebaConPotenciaUnoYNivelesACero) {
  gPotencia = 1;
  std::vector<IntentoColocacion> traza;
  FijaTrazaColocacion([&traza](const IntentoColocacion& t) { traza.push_back(t); });
  EXPECT_EQ(Coloca(0, kSinPosicion), 0);  // A is taken and depth 0 displaces nothing
  EXPECT_EQ(traza.size(), 1u);
}

// Trial marks and negative room cells left from before (a file, an earlier
// run) do not block a search: its first try clears them.
TEST_F(ColocaTest, LoQueQuedoDeAntesNoBloqueaLaCadena) {
  for (int i : {1, 2}) gSesiones[i].flags |= TSesion::kMarcaPrueba;
  gAulas[8].ocupacion[kC] = -5;
  EXPECT_EQ(Coloca(0, kSinPosicion), 1);
  EXPECT_EQ(gSesiones[0].posicion, kA);
  EXPECT_EQ(gSesiones[2].posicion, kC);
  EXPECT_EQ(gAulas[8].ocupacion[kC], 2) << "the first layer is free again";
  EXPECT_EQ(gAulas[8].ocupacion[kB], kSinPosicion);
}

TEST_F(ColocaTest, LaCadenaFallaConPotenciaDosYCabeConTres) {
  const std::vector<std::int32_t> antes = Rejillas();
  std::vector<IntentoColocacion> traza;
  FijaTrazaColocacion([&traza](const IntentoColocacion& t) { traza.push_back(t); });
  gPotencia = 2;
  EXPECT_EQ(Coloca(0, kSinPosicion), 0);
  EXPECT_EQ(traza.size(), 2u);
  EXPECT_EQ(Rejillas(), antes) << "every failed branch is undone";
  EXPECT_EQ(gMemoriaBusqueda, 0);

  traza.clear();
  gPotencia = 3;
  EXPECT_EQ(Coloca(0, kSinPosicion), 1);
  ASSERT_EQ(traza.size(), 3u);
  EXPECT_EQ(traza.back().profundidad, 2);
  EXPECT_EQ(gSesiones[0].posicion, kA);
  EXPECT_EQ(gSesiones[1].posicion, kB);
  EXPECT_EQ(gSesiones[2].posicion, kC);
  EXPECT_EQ(gGrupos[1].ocupacion[kA], 0);
  EXPECT_EQ(gGrupos[1].ocupacion[kB], 1);
  EXPECT_EQ(gProfes[4].ocupacion[kB], 1);
  EXPECT_EQ(gProfes[4].ocupacion[kC], 2);
  EXPECT_EQ(gMemoriaBusqueda, 0);
}

TEST_F(ColocaTest, SinSitioParaElUltimoLasRejillasQuedanIgualesConCualquierPotencia) {
  Permite(2, {kB});
  const std::vector<std::int32_t> antes = Rejillas();
  for (int potencia = 1; potencia <= kMaxPotencia; ++potencia) {
    gPotencia = static_cast<std::int8_t>(potencia);
    EXPECT_EQ(Coloca(0, kSinPosicion), 0) << potencia;
    EXPECT_EQ(Rejillas(), antes) << potencia;
  }
}

TEST_F(ColocaTest, UnAnilloFijadoNoSeDesplaza) {
  gSesiones[2].flags = TSesion::kFijada;
  EXPECT_EQ(Coloca(0, kSinPosicion), 0);
  EXPECT_EQ(gSesiones[2].posicion, kB);
  EXPECT_EQ(gSesiones[2].flags, TSesion::kFijada);
}

// Parar pressed at the k-th pump of the dialog's events: every pump before
// the last evaluation leaves the grids exactly as they were, and the search
// counts as done (interrupted); a pump at the last evaluation lets the
// chain finish.
TEST_F(ColocaTest, PararEnCualquierMomentoDejaLasRejillasComoEstaban) {
  std::int64_t ms = 0;
  FijaRelojGeneracion([&ms] { return ms += kMsEntreBombeos; });
  const std::vector<std::int32_t> antes = Rejillas();
  struct Parador : DialogoGrabador {
    int bombeos = 0, pararEn = -1;
    void ProcesaMensajes() override {
      if (++bombeos == pararEn) gEstadoGeneracion = kParar;
    }
  } parador;
  DialogoInstalado instalado{parador};
  ReiniciaBombeo();
  ASSERT_EQ(Coloca(0, kSinPosicion), 1);
  const int total = parador.bombeos;
  ASSERT_GT(total, 3);
  const std::vector<std::int32_t> colocado = Rejillas();
  for (int k = 1; k <= total; ++k) {
    for (int i = 0; i <= 2; ++i) QuitaAnillo(i);
    ColocaAnillo(1, kA);
    ColocaAnillo(2, kB);
    ASSERT_EQ(Rejillas(), antes);
    gEstadoGeneracion = kEnMarcha;
    gCursorSesion = 0;
    parador.bombeos = 0;
    parador.pararEn = k;
    SiembraAzar(3);
    ReiniciaBombeo();
    EXPECT_EQ(Coloca(0, kSinPosicion), 1) << k;
    EXPECT_EQ(Rejillas(), k < total ? antes : colocado) << k;
    if (k < total) {
      EXPECT_EQ(gCursorSesion, kCursorInterrumpido) << k;
    }
    EXPECT_EQ(gMemoriaBusqueda, 0);
  }
}

TEST_F(ColocaTest, DeshacerUnaRamaDevuelveAulasYProfesoresElegidos) {
  // B1 taken from A with its choices saved; a deeper evaluation chose
  // others and the branch put it at B.
  gSesiones[1].aulaElegida = 7;
  gSesiones[1].profeElegido = 4;
  TNodoBusqueda hijo{};
  for (TEntradaBusqueda& e : hijo.entradas) e = {kSinPosicion, kSinPosicion, kSinPosicion, nullptr, nullptr};
  hijo.entradas[0].sesion = 1;
  hijo.entradas[0].origen = QuitaAnillo(1);
  gSesiones[1].aulaElegidaGuardada = gSesiones[1].aulaElegida;
  gSesiones[1].profeElegidoGuardado = gSesiones[1].profeElegido;
  gSesiones[1].aulaElegida = 8;
  gSesiones[1].profeElegido = 3;
  gSesiones[2].flags = 0;
  QuitaAnillo(2);
  ColocaAnillo(1, kB);
  MarcaAnillo(1);
  hijo.entradas[0].destino = kB;

  DeshaceRama(&hijo);
  EXPECT_EQ(gSesiones[1].posicion, kA);
  EXPECT_EQ(gSesiones[1].aulaElegida, 7);
  EXPECT_EQ(gSesiones[1].profeElegido, 4);
  EXPECT_EQ(gSesiones[1].flags & TSesion::kMarcaPrueba, 0);
  EXPECT_EQ(gGrupos[1].ocupacion[kA], 1);
  EXPECT_EQ(gGrupos[1].ocupacion[kB], kSinPosicion);
  EXPECT_EQ(gAulas[7].ocupacion[kA], 1);
}

TEST_F(ColocaTest, ElRegistroDeMovimientosSigueElArbolYNoAdmitePartes) {
  TNodoBusqueda raiz{}, hijo{};
  for (TNodoBusqueda* n : {&raiz, &hijo})
    for (TEntradaBusqueda& e : n->entradas) e = {kSinPosicion, kSinPosicion, kSinPosicion, nullptr, nullptr};
  raiz.entradas[0] = {0, kSinPosicion, kA, &hijo, nullptr};
  hijo.entradas[0] = {1, kA, kB, nullptr, &raiz};
  hijo.entradas[1] = {2, kB, kC, nullptr, &raiz};
  TCombinacion& log = gCombinaciones[kFilaMovimientos];
  log.numMovimientos = 0;
  ASSERT_EQ(VuelcaMovimientos(&raiz), 1);
  ASSERT_EQ(log.numMovimientos, 3);
  const TMovimiento esperado[] = {{0, kA, kSinPosicion}, {1, kB, kA}, {2, kC, kB}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(log.movimientos[i].sesion, esperado[i].sesion);
    EXPECT_EQ(log.movimientos[i].destino, esperado[i].destino);
    EXPECT_EQ(log.movimientos[i].origen, esperado[i].origen);
  }
  // A tree that does not fit leaves no partial list behind.
  log.numMovimientos = kMaxMovimientos - 2;
  EXPECT_EQ(VuelcaMovimientos(&raiz), 0);
  EXPECT_EQ(log.numMovimientos, 0);
  EXPECT_EQ(log.movimientos[0].sesion, kSinPosicion);
}

// ---- IntentaColocar with a '*' teacher ----

// X's teacher is '*', to be chosen from allocation row 0 (teachers 4 then
// 3, each for one group); a free slot waits for it at D.
class ComodinTest : public ColocaTest {
 protected:
  static constexpr int kD = 6;
  void SetUp() override {
    ColocaTest::SetUp();
    Permite(0, {kD});
    gSesiones[0].profe = kIndeterminado;
    gSesiones[0].filaAsigProf = 0;
    TAsigProf& fila = gAsigProf[0];
    fila.ID = 0;
    for (int k = 0; k < kColumnasAsigProf; ++k) fila.IdProfes[k] = kVacio;
    fila.IdProfes[0] = 4;
    fila.IdProfes[1] = 3;
    fila.NGR[0] = fila.NGR[1] = 1;
    gNumAsigProf = 1;
  }
};

TEST_F(ComodinTest, ElProfesorComodinSeEligeDeLaFilaDeReparto) {
  struct Caso {
    int usados0, usados1;  // groups already given to teachers 4 and 3
    int elegido;           // kVacio: none left, the ring fails
  };
  const Caso casos[] = {{0, 0, 4}, {1, 0, 3}, {1, 1, kVacio}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.elegido);
    QuitaAnillo(0);
    gEstadoGeneracion = kEnMarcha;
    gSesiones[0].profeElegido = kVacio;
    gAsigProf[0].gruposUsados[0] = static_cast<std::uint8_t>(c.usados0);
    gAsigProf[0].gruposUsados[1] = static_cast<std::uint8_t>(c.usados1);
    dialogo_.incidencias.clear();
    const std::vector<std::int32_t> antes = Rejillas();
    const int r = IntentaColocar(0, kSinPosicion);
    if (c.elegido == kVacio) {
      EXPECT_EQ(r, 0);
      EXPECT_EQ(gEstadoGeneracion, kParar);
      EXPECT_EQ(Rejillas(), antes);
      EXPECT_EQ(dialogo_.incidencias.count(0), 1u) << "one row for the line";
      continue;
    }
    EXPECT_EQ(r, 1);
    EXPECT_EQ(gSesiones[0].posicion, kD);
    EXPECT_EQ(gSesiones[0].profeElegido, c.elegido);
    EXPECT_EQ(gProfes[c.elegido].ocupacion[kD], 0);
    EXPECT_EQ(gAsigProf[0].gruposUsados[c.elegido == 4 ? 0 : 1], 1);
  }
}

// A teacher is left for X, but no slot: the distribution made for it is
// abandoned, and the group goes back, so that a later run gives it again
// without counting it twice.
TEST_F(ComodinTest, SinSitioElGrupoDadoVuelveALaFila) {
  Permite(0, {});
  EXPECT_EQ(IntentaColocar(0, kSinPosicion), 0);
  EXPECT_EQ(gEstadoGeneracion, kParar);
  EXPECT_LT(gSesiones[0].posicion, 0);
  EXPECT_EQ(gAsigProf[0].gruposUsados[0], 0);
  EXPECT_EQ(gAsigProf[0].gruposUsados[1], 0);
  // Given a slot, the next run counts the group once.
  Permite(0, {kD});
  gEstadoGeneracion = kEnMarcha;
  EXPECT_EQ(IntentaColocar(0, kSinPosicion), 1);
  EXPECT_EQ(gAsigProf[0].gruposUsados[0], 1);
  EXPECT_EQ(gAsigProf[0].gruposUsados[1], 0);
}

// Three one-session rings of a '*' line (sessions 3, 4 and 5, group 2) are
// placed by one call, from the highest down, with one teacher for the line;
// with a slot too few the walk takes them back and tries once more.
class LineaComodinTest : public ComodinTest {
 protected:
  void SetUp() override {
    ComodinTest::SetUp();
    gLineas[3].ID = 3;
    for (int i = 3; i <= 5; ++i) {
      gSesiones[i] = prueba::SesionBase();
      gSesiones[i].linea = 3;
      gSesiones[i].asig = 2;
      gSesiones[i].grupo = 2;
      gSesiones[i].profe = kIndeterminado;
      gSesiones[i].filaAsigProf = 0;
      gSesiones[i].siguiente = i;
    }
    gNumLineas = 4;
    gUltimaSesion = 5;
  }
  static constexpr int kDias[] = {12, 24, 36};  // one slot on each of days 1..3
};

TEST_F(LineaComodinTest, LasSesionesDeLaLineaSeColocanConElMismoProfesor) {
  Permite(3, {kDias[0], kDias[1], kDias[2]});
  EXPECT_EQ(IntentaColocar(5, kSinPosicion), 1);
  for (int i = 3; i <= 5; ++i) {
    EXPECT_GE(gSesiones[i].posicion, 0) << i;
    EXPECT_EQ(gSesiones[i].profeElegido, 4) << i;
  }
  EXPECT_EQ(gAsigProf[0].gruposUsados[0], 1);
  EXPECT_EQ(gCursorSesion, 3) << "the loop goes on below the line's rings";
  EXPECT_EQ(gEstadoGeneracion, kEnMarcha);
}

TEST_F(LineaComodinTest, SinSitioParaLaTerceraSeDeshaceYSeReintentaUnaVez) {
  Permite(3, {kDias[0], kDias[1]});
  const std::vector<std::int32_t> antes = Rejillas();
  std::vector<IntentoColocacion> traza;
  FijaTrazaColocacion([&traza](const IntentoColocacion& t) { traza.push_back(t); });
  EXPECT_EQ(IntentaColocar(5, kSinPosicion), 0);
  EXPECT_EQ(gEstadoGeneracion, kParar);
  EXPECT_EQ(gCursorSesion, 3);
  EXPECT_LT(gSesiones[3].posicion, 0);
  // The retry placed the first two again and leaves them placed.
  EXPECT_GE(gSesiones[4].posicion, 0);
  EXPECT_GE(gSesiones[5].posicion, 0);
  EXPECT_EQ(gAsigProf[0].gruposUsados[0], 1) << "given, given back, given again";
  int rondas = 0;
  for (const IntentoColocacion& t : traza) rondas += t.sesion == 5 && t.profundidad == 0 ? 1 : 0;
  EXPECT_EQ(rondas, 2);
  for (int i : {4, 5}) QuitaAnillo(i);
  EXPECT_EQ(Rejillas(), antes);
}

// A walk places at most kMaxParesColocados rings, the ones it could take
// back; the loop goes on from the next ring, which then copies the teacher.
TEST_F(LineaComodinTest, UnRecorridoColocaComoMuchoVeinteAnillos) {
  constexpr int kUltima = 3 + kMaxParesColocados + 1;  // 22 rings: 3 .. 24
  for (int i = 3; i <= kUltima; ++i) {
    gSesiones[i] = gSesiones[3];
    gSesiones[i].siguiente = i;
    gSesiones[i].tipo = 'G';  // a group's own type: no limit of one a day
  }
  gUltimaSesion = kUltima;
  std::memset(gLineas[3].cuadro, '.', sizeof(TCuadroPref));
  gPotencia = 1;
  ASSERT_EQ(IntentaColocar(kUltima, kSinPosicion), 1);
  int colocadas = 0;
  for (int i = 3; i <= kUltima; ++i) colocadas += gSesiones[i].posicion >= 0 ? 1 : 0;
  EXPECT_EQ(colocadas, kMaxParesColocados);
  EXPECT_LT(gSesiones[4].posicion, 0);
  EXPECT_EQ(gCursorSesion, 5);
  ASSERT_EQ(IntentaColocar(4, kSinPosicion), 1);
  EXPECT_EQ(gSesiones[4].profeElegido, 4);
  EXPECT_EQ(gAsigProf[0].gruposUsados[0], 1) << "the line counts once";
}

TEST_F(ColocaTest, EstaEnCadenaBuscaEnTodoElArbolPorAnillos) {
  // Session 3 shares a ring with session 2.
  gSesiones[3] = gSesiones[2];
  gSesiones[2].siguiente = 3;
  gSesiones[3].siguiente = 2;
  gUltimaSesion = 3;
  TNodoBusqueda raiz{}, hijo{};
  for (TNodoBusqueda* n : {&raiz, &hijo})
    for (TEntradaBusqueda& e : n->entradas) e = {kSinPosicion, kSinPosicion, kSinPosicion, nullptr, nullptr};
  raiz.entradas[0] = {0, kSinPosicion, kA, &hijo, nullptr};
  hijo.entradas[1] = {2, kB, kC, nullptr, &raiz};
  const struct {
    int sesion, encontrado;
  } casos[] = {{0, 1}, {1, 0}, {2, 1}, {3, 1}};
  for (const auto& c : casos) {
    gCicloEncontrado = 0;
    EstaEnCadena(&raiz, c.sesion);
    EXPECT_EQ(gCicloEncontrado, c.encontrado) << c.sesion;
  }
  gCicloEncontrado = 0;
  EstaEnCadena(&hijo, 0);
  EXPECT_EQ(gCicloEncontrado, 0) << "only the subtree is searched";
}

// ---- the pupils of a moved ring ----

// Ring B (session 2: group 2, teacher 4, 5 pupils) chooses its room among
// "LAB*": LAB1 (room 7, for 10 pupils, used more: B1 stands there) or LAB2
// (room 8, for 30). Ring A (session 0: teacher 4 too, room A12, 20 pupils)
// is placed first by a placing run, at D; then B is moved from B to C. B's
// own 5 pupils fit LAB1; A's 20 would not.
class AlumnosAlMoverTest : public ColocaTest {
 protected:
  static constexpr int kD = 6;
  void SetUp() override {
    ColocaTest::SetUp();
    gAlumnosAnillo = alumnos_;
    prueba::Pon(gAulas[7].ABREV, "LAB1");
    prueba::Pon(gAulas[8].ABREV, "LAB2");
    gAulas[7].MAXALUM = 10;
    gAulas[8].MAXALUM = 30;
    Permite(0, {kD});
    gSesiones[0].profe = 4;
    gSesiones[0].alumnos = 20;
    QuitaAnillo(2);
    prueba::Pon(gLineas[2].AULA[0], "LAB*");
    TSesion& b = gSesiones[2];
    b.aula = kIndeterminado;
    b.aulaElegida = 8;
    b.alumnos = 5;
    ASSERT_EQ(ColocaAnillo(2, kB), 1);
  }
  void TearDown() override {
    gAlumnosAnillo = nullptr;
    ColocaTest::TearDown();
  }
  int alumnos_[gMaxProfes + kRegistrosReserva] = {};
  platform::RecordingUi ui_;
  platform::ScopedUi instalada_{ui_};
};

TEST_F(AlumnosAlMoverTest, UnAnilloMovidoEligeAulaPorSusAlumnos) {
  BuclePonerEditada(0);
  ASSERT_EQ(gSesiones[0].posicion, kD);
  BucleMoverEditada(2);
  EXPECT_EQ(gSesiones[2].posicion, kC);
  EXPECT_EQ(gSesiones[2].aulaElegida, 7) << "its 5 pupils fit LAB1, the room used more";
  EXPECT_EQ(gAulas[7].ocupacion[kC], 2);
  EXPECT_EQ(gAulas[8].ocupacion[kC], kSinPosicion);
}

}  // namespace

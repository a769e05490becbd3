// Slot evaluation, conflict collection and the four condition tests on a
// hand-made week of 5 days x 6 hours (12 half-slots a day, whole hours).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "engine/ambito.h"
#include "engine/anillos.h"
#include "engine/anillos_ambito.h"
#include "engine/cargas.h"
#include "engine/claves.h"
#include "engine/disponibilidad.h"
#include "engine/modelo_fixture.h"
#include "engine/ocupacion.h"
#include "generation/ajustes.h"
#include "generation/azar.h"
#include "generation/comprueba.h"
#include "generation/evaluacion.h"
#include "generation/tablas_generador.h"
#include "dialogo_grabador.h"
#include "sesion_prueba.h"

namespace {

using prueba::Activa;
using prueba::Pon;

constexpr int kDia = 12;  // half-slots per day

// Subjects 2 "MAT" (weight 5) and 4 "EF" (weight 2); group 1; teachers 3 and
// 4; rooms 6 "A12" (one layer) and 7 "LAB1", 8 "LAB2". Lines 0 (MAT 1 LOPEZ
// A12) and 1 (EF 1 teacher 4, room 7). Session 0 is the ring under test
// (line 0, unplaced); sessions 1, 2 and 3 are rings of line 1 to place around
// it.
class EvaluacionTest : public ModeloTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    prueba::PonEntidadesBase();
    gNomAsig[2].ID = 2;
    gNomAsig[2].POND = 5;
    gNomAsig[4].ID = 4;
    gNomAsig[4].POND = 2;
    Pon(gNomAsig[4].ABREV, "EF");
    gNumNomAsig = 5;
    Activa(gGrupos, 1);
    Activa(gProfes, 3);
    Activa(gProfes, 4);
    for (int r : {6, 7, 8}) Activa(gAulas, r);
    Pon(gAulas[7].ABREV, "LAB1");
    Pon(gAulas[8].ABREV, "LAB2");
    gProfes[3].MAXHDIA() = 6;
    gProfes[4].MAXHDIA() = 6;
    gNumGrupos = 2;
    gNumProfes = 5;
    gNumAulas = 9;
    for (int l : {0, 1}) {
      gLineas[l].ID = l;
      std::memset(gLineas[l].cuadro, '.', sizeof(TCuadroPref));
    }
    gNumLineas = 2;
    gSesiones[0] = prueba::SesionBase();
    gSesiones[0].siguiente = 0;
    for (int i = 1; i <= 3; ++i) {
      gSesiones[i] = prueba::SesionBase();
      gSesiones[i].linea = 1;
      gSesiones[i].asig = 4;
      gSesiones[i].profe = 4;
      gSesiones[i].aula = 7;
      gSesiones[i].siguiente = i;
    }
    gUltimaSesion = 3;
    ASSERT_EQ(ReservaTablasGenerador(), 1);
    gModoPoner = 1;
    gProhibiciones = 1;
    gGeneracionAvanzada = 0;
    gNivelMinimoActual = 0;
    gPonderacionAlta = kPonderacionCualquiera;
    gContiguidadDesde = 2;
    for (int& c : gCortes) c = 0;
    ReconstruyeBloques();
    gPonderacionGrupos = ponderaciones_;
    gCargaProfes = cargas_;
  }
  void TearDown() override {
    gPonderacionGrupos = nullptr;
    gCargaProfes = nullptr;
    LiberaTablasGenerador();
    gModoPoner = 0;
    gProhibiciones = 0;
    ModeloTest::TearDown();
  }


  int Evalua(int s, int pref = 0) {
    for (int& v : lista) v = 99;
    return EvaluaCasilla(0, s, 0, 0, 0, static_cast<std::int8_t>(pref), lista);
  }

  int lista[kMaxDesplazados];
  std::uint8_t ponderaciones_[gMaxGrupos + kRegistrosReserva] = {};
  int cargas_[gMaxProfes + kRegistrosReserva] = {};
  DialogoGrabador dialogo_;
  DialogoInstalado instalado_{dialogo_};
};

// ---- EvaluaCasilla ----

TEST_F(EvaluacionTest, CodigosDeResultado) {
  struct Caso {
    const char* que;
    void (*prepara)();
    int slot, pref;
    int esperado;
    std::vector<int> listados;
  };
  const Caso casos[] = {
      {"free slot", [] {}, 14, 0, 0, {}},
      {"slot -1", [] {}, -1, 0, kImposible, {}},
      {"beyond the week", [] {}, 5 * kDia, 0, kImposible, {}},
      {"movable ring of the same group", [] { ColocaAnillo(1, 14); }, 14, 0, 1, {1}},
      {"movable ring of the group at another hour", [] { ColocaAnillo(1, 16); }, 14, 0, 0, {}},
      {"fixed ring of the same group", [] {
         ColocaAnillo(1, 14);
         gSesiones[1].flags = TSesion::kFijada;
       }, 14, 0, kImposible, {}},
      {"trial-marked ring of the same group", [] {
         ColocaAnillo(1, 14);
         gSesiones[1].flags = TSesion::kMarcaPrueba;
       }, 14, 0, kImposible, {}},
      {"two movable rings: group and teacher", [] {
         ColocaAnillo(1, 14);
         gSesiones[2].grupo = kVacio;
         gSesiones[2].profe = 3;
         gSesiones[2].aula = 8;
         ColocaAnillo(2, 14);
       }, 14, 0, 2, {1, 2}},
      {"room of one layer taken by another group's ring", [] {
         gSesiones[1].grupo = kVacio;
         gSesiones[1].aula = 6;
         ColocaAnillo(1, 14);
       }, 14, 0, 1, {1}},
      {"room of no layer", [] { gAulas[6].cuadro[14] = '0'; }, 14, 0, kImposible, {}},
      {"prohibited for the group", [] { gGrupos[1].cuadro[15] = 'x'; }, 14, 0, kImposible, {}},
      {"not preferred by the teacher, level 0", [] { gProfes[3].cuadro[14] = 'p'; }, 14, 0, 0, {}},
      {"not preferred by the teacher, level 1", [] { gProfes[3].cuadro[14] = 'p'; }, 14, 1, kImposible, {}},
      {"not preferred by the line, level 1", [] { gLineas[0].cuadro[14] = 'p'; }, 14, 1, kImposible, {}},
      {"obligatory cell, level 1", [] { gLineas[0].cuadro[14] = 'o'; }, 14, 1, 0, {}},
      {"crosses the end of the day", [] { gSesiones[0].longitud = 4; }, 10, 0, kImposible, {}},
      {"ends at the end of the day", [] { gSesiones[0].longitud = 4; }, 8, 0, 0, {}},
      {"crosses a break although it fits in a band", [] {
         gCortes[0] = 2;  // half-slot 4
         gSesiones[0].longitud = 4;
       }, 2, 0, kImposible, {}},
      {"same subject and group on the day", [] {
         gSesiones[1].asig = 2;
         ColocaAnillo(1, 12);
       }, 16, 0, 1, {1}},
      {"same subject and group on the day, type B", [] {
         gSesiones[1].asig = 2;
         gSesiones[0].tipo = 'B';
         ColocaAnillo(1, 12);
       }, 16, 0, 0, {}},
      {"an equivalent ring already there", [] {
         gSesiones[1] = gSesiones[0];
         gSesiones[1].siguiente = 1;
         ColocaAnillo(1, 14);
       }, 14, 0, kImposible, {}},
  };
  for (const Caso& c : casos) {
    SetUp();
    c.prepara();
    EXPECT_EQ(Evalua(c.slot, c.pref), c.esperado) << c.que;
    std::vector<int> listados;
    for (int v : lista)
      if (v >= 0 && v != 99) listados.push_back(v);
    if (c.slot >= 0 && c.slot < 5 * kDia) {
      EXPECT_EQ(listados, c.listados) << c.que;
    }
    TearDown();
  }
  SetUp();
}

// Inside a search scope what the same-subject test found on a day is kept
// only while nothing is placed or removed.
TEST_F(EvaluacionTest, LaMismaAsignaturaDentroDeUnaBusquedaSigueLasColocaciones) {
  gSesiones[1].asig = 2;
  const AmbitoBusqueda ambito;
  EXPECT_EQ(Evalua(16), 0);
  ColocaAnillo(1, 12);
  EXPECT_EQ(Evalua(16), 1) << "placed on the day";
  EXPECT_EQ(lista[0], 1);
  QuitaAnillo(1);
  EXPECT_EQ(Evalua(16), 0) << "removed";
}

// A ring relinked inside a search scope (as a flexible connection's retry
// does) drops what was kept about rings, and with it what the same-subject
// test found on a day: the occupant's ring now holds the subject.
TEST_F(EvaluacionTest, LaMismaAsignaturaSigueAUnAnilloReenlazadoEnLaBusqueda) {
  gSesiones[2].asig = 2;
  ColocaAnillo(1, 12);
  int dentro = 0;
  {
    const AmbitoBusqueda ambito;
    EXPECT_EQ(Evalua(16), 0) << "the occupant's ring holds EF only";
    gSesiones[1].siguiente = 2;
    gSesiones[2].siguiente = 1;
    OlvidaAnillosGuardados();
    dentro = Evalua(16);
  }
  EXPECT_EQ(dentro, Evalua(16));
  EXPECT_EQ(dentro, 1);
}

// Every evaluation starts with no room taken by a member of its ring; inside
// a search scope the rooms the previous evaluation took are freed, also
// when it took more than are remembered one by one.
TEST_F(EvaluacionTest, CadaEvaluacionEmpiezaConLasAulasLibres) {
  constexpr int kPrimeraAula = 10;
  constexpr int kAulasTomadas = 70;
  for (int r = kPrimeraAula; r < kPrimeraAula + kAulasTomadas; ++r) Activa(gAulas, r);
  gNumAulas = kPrimeraAula + kAulasTomadas;
  LiberaTablasGenerador();
  ASSERT_EQ(ReservaTablasGenerador(), 1);
  // A ring of sessions 10.. whose members take the rooms 10.. (teacher 4).
  const auto anillo = [](int aulas) {
    for (int k = 0; k < aulas; ++k) {
      TSesion& s = gSesiones[10 + k];
      s = prueba::SesionBase();
      s.aula = kPrimeraAula + k;
      s.profe = 4;
      s.siguiente = k + 1 < aulas ? 10 + k + 1 : 10;
    }
    gUltimaSesion = std::max(gUltimaSesion, 10 + aulas - 1);
  };
  const auto tomadas = [] {
    int n = 0;
    for (int r = kPrimeraAula; r < kPrimeraAula + kAulasTomadas; ++r) n += gUsoAulas[r].profe == 4 ? 1 : 0;
    return n;
  };
  const AmbitoBusqueda ambito;
  for (int aulas : {3, kAulasTomadas, 2}) {
    Evalua(14);
    EXPECT_EQ(tomadas(), 0) << "after a ring that took none, before a ring of " << aulas;
    anillo(aulas);
    for (int& v : lista) v = 99;
    EvaluaCasilla(10, 14, 0, 0, 0, 0, lista);
    EXPECT_EQ(tomadas(), aulas);
  }
}

TEST_F(EvaluacionTest, ElMaximoDiarioListaLasClasesDelDia) {
  // Two one-hour classes of teacher 3 on the slot's day: with MAXHDIA 1 the
  // third would pass the maximum, so both are listed.
  gProfes[3].MAXHDIA() = 1;
  for (int i = 1; i <= 3; ++i) {
    gSesiones[i].grupo = kVacio;
    gSesiones[i].profe = 3;
    gSesiones[i].aula = kVacio;
  }
  ColocaAnillo(1, 12);
  ColocaAnillo(2, 16);
  EXPECT_EQ(Evalua(20), 2) << "the daily maximum lists the teacher's classes of the day";
  gSesiones[2].flags = TSesion::kFijada;
  EXPECT_EQ(Evalua(20), kImposible) << "a fixed class keeps the day over its maximum";
}

TEST_F(EvaluacionTest, DiezAnillosQueDesplazarSonDemasiados) {
  // Teacher 3 with n one-hour classes (rings of their own, no group or room)
  // on day 0 of 12 hours, MAXHDIA n: one more class passes the maximum, so
  // every class of the day is listed. Nine can be displaced, ten cannot.
  gHorasDia = 12;
  ReconstruyeBloques();
  for (int n : {9, 10}) {
    for (int i = 1; i <= n; ++i) {
      gSesiones[i] = prueba::SesionBase();
      gSesiones[i].linea = 1;
      gSesiones[i].grupo = gSesiones[i].aula = kVacio;
      gSesiones[i].siguiente = i;
      gUltimaSesion = i;
      ColocaAnillo(i, 2 * (i - 1));
      ASSERT_EQ(gSesiones[i].posicion, 2 * (i - 1));
    }
    gProfes[3].MAXHDIA() = n;
    EXPECT_EQ(Evalua(2 * n), n == 9 ? 9 : kImposible) << n;
    for (int i = 1; i <= n; ++i) QuitaAnillo(i);
  }
}

TEST_F(EvaluacionTest, AnadeConflictoUnaVezPorAnillo) {
  int l[kMaxDesplazados];
  std::fill(std::begin(l), std::end(l), -1);
  gSesiones[1].siguiente = 2;  // sessions 1 and 2 form one ring
  gSesiones[2].siguiente = 1;
  gSesiones[2].desplSegmento = 1;
  EXPECT_EQ(AnadeConflicto(l, 2), 1);
  EXPECT_EQ(l[0], 1) << "the ring's first segment stands for it";
  EXPECT_EQ(AnadeConflicto(l, 1), 0) << "already listed";
  EXPECT_EQ(AnadeConflicto(l, -1), 0);
  EXPECT_EQ(AnadeConflicto(l, 3), 1);
  EXPECT_EQ(l[1], 3);
  std::fill(std::begin(l), std::end(l), 7);
  EXPECT_EQ(AnadeConflicto(l, 0), 0) << "a full list";
}

// Every ring question over a list of rings of every shape, as a table:
// what each session's handle is, and for every pair whether they share a
// ring and whether the first ring's lines and lengths are all in the second.
struct RespuestasAnillos {
  std::vector<int> primeras, mismos, equivalentes, miembros;
  bool operator==(const RespuestasAnillos&) const = default;
};

// The members of a's ring as the scope keeps them, else as a walk counts them.
int MiembrosContados(int a) {
  if (const auto kept = MiembrosDelAnillo(a)) return *kept;
  int n = 0;
  RecorreAnillo(a, [&n](int, const TSesion&) { return ++n > 0; });
  return n;
}

RespuestasAnillos PreguntaAnillos(int desde, int hasta) {
  RespuestasAnillos r;
  for (int a = desde; a <= hasta; ++a) {
    r.primeras.push_back(PrimeraSesionAnillo(a));
    r.miembros.push_back(MiembrosContados(a));
    for (int b = desde; b <= hasta; ++b) {
      r.mismos.push_back(MismoAnillo(a, b));
      r.equivalentes.push_back(AnillosEquivalentes(a, b));
    }
  }
  // Indices past the list are refused alike.
  r.mismos.push_back(MismoAnillo(desde + 1, gMaxSesiones));
  r.equivalentes.push_back(AnillosEquivalentes(gMaxSesiones, desde + 1));
  return r;
}

TEST_F(EvaluacionTest, DentroDeUnAmbitoLasPreguntasSobreAnillosRespondenComoFuera) {
  struct Miembro {
    int siguiente, linea, longitud, desplSegmento;
  };
  constexpr int kBase = 10;
  constexpr int kRelleno = kVacio;
  const Miembro miembros[] = {
      // 10..13: two real members share the least offset, so the handle
      // depends on where the walk starts; the filler's lower offset counts not.
      {13, 0, 2, 1}, {10, 0, 2, 0}, {11, 1, 1, 0}, {12, kRelleno, 0, -5},
      // 14..15: the lines of 10..13 without the filler.
      {15, 0, 2, 0}, {14, 1, 1, 1},
      // 16..18: the same pairs as 10..13, in another order.
      {18, 1, 1, 0}, {16, kRelleno, 0, 1}, {17, 0, 2, 2},
      // 19: a one-member ring.
      {19, 0, 2, 0},
      // 20..22: a walk from 20 never comes back to it.
      {21, 0, 2, 0}, {22, 0, 2, 1}, {21, 1, 1, 0},
      // 23: a link out of the list.
      {gMaxSesiones + 3, 0, 2, 0},
      // 24..25: fillers only.
      {25, kRelleno, 0, 0}, {24, kRelleno, 0, 0},
      // 26: leads into the ring 10..13 without being in it.
      {10, 0, 2, 0},
  };
  const int hasta = kBase + static_cast<int>(std::size(miembros)) - 1;
  for (int i = kBase; i <= hasta; ++i) {
    const Miembro& m = miembros[i - kBase];
    TSesion& s = gSesiones[i];
    s.siguiente = m.siguiente;
    s.linea = m.linea;
    s.longitud = static_cast<std::uint8_t>(m.longitud);
    s.desplBloque = 0;
    s.desplSegmento = static_cast<std::int16_t>(m.desplSegmento);
  }
  gUltimaSesion = hasta;
  const RespuestasAnillos fuera = PreguntaAnillos(-1, hasta + 1);
  const auto primera = [&](int a) { return fuera.primeras[static_cast<std::size_t>(a + 1)]; };
  ASSERT_EQ(primera(kBase + 1), kBase + 1);
  ASSERT_EQ(primera(kBase), kBase + 2) << "the walk from 10 meets 12 before 11";
  RespuestasAnillos reescritas;
  {
    const AmbitoBusqueda ambito;
    EXPECT_TRUE(PreguntaAnillos(-1, hasta + 1) == fuera);
    EXPECT_TRUE(PreguntaAnillos(-1, hasta + 1) == fuera) << "asked again in the same scope";
    // Links rewritten inside the scope: 19 joins the ring 14..15.
    gSesiones[14].siguiente = 19;
    gSesiones[19].siguiente = 15;
    OlvidaAnillosGuardados();
    EXPECT_EQ(MismoAnillo(19, 15), 1);
    reescritas = PreguntaAnillos(-1, hasta + 1);
  }
  EXPECT_TRUE(PreguntaAnillos(-1, hasta + 1) == reescritas) << "what was kept went with the rewrite";
}

// The first question of a scope may name no session; the next ones read
// what the scope keeps.
TEST_F(EvaluacionTest, LaPrimeraPreguntaDeUnAmbitoPuedeNoNombrarUnaSesion) {
  for (const int fuera : {-1, gMaxSesiones}) {
    const AmbitoBusqueda ambito;
    EXPECT_EQ(AnilloEnAmbito(fuera), nullptr);
    const AnilloGuardado* kept = AnilloEnAmbito(1);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->primera, 1);
  }
}

TEST_F(EvaluacionTest, LaEvaluacionBombeaComoMuchoCada50ms) {
  std::int64_t ahora = 0;
  FijaRelojGeneracion([&] { return ahora; });
  ReiniciaBombeo();
  for (int s : {14, 16, 18}) Evalua(s);
  ahora = 60;
  Evalua(20);
  int bombeos = 0;
  for (const auto& e : dialogo_.eventos) bombeos += e.que == "ProcesaMensajes" ? 1 : 0;
  EXPECT_EQ(bombeos, 2);
  FijaRelojGeneracion(nullptr);
  ReiniciaBombeo();
}

TEST_F(EvaluacionTest, ProfesorSinElegirEscribeUnaIncidenciaPorLinea) {
  gSesiones[0].profe = kIndeterminado;
  gSesiones[0].profeElegido = kVacio;
  for (int& v : lista) v = -1;
  EXPECT_EQ(RecogeConflictos(0, 14, lista, 0), kProfeSinElegir);
  EXPECT_EQ(Evalua(16), kImposible);
  EXPECT_EQ(Evalua(18), kImposible);
  ASSERT_EQ(dialogo_.incidencias.size(), 1u);
  EXPECT_EQ(dialogo_.incidencias.count(0), 1u);
}

TEST_F(EvaluacionTest, RecogeConflictosDevuelveSusCodigos) {
  struct Caso {
    const char* que;
    void (*prepara)();
    int slot, esperado;
  };
  const Caso casos[] = {
      {"span past the day end", [] { gSesiones[0].longitud = 4; }, 10, kFueraDeBanda},
      {"fixed ring in the group", [] {
         ColocaAnillo(1, 14);
         gSesiones[1].flags = TSesion::kFijada;
       }, 14, kBloqueada},
      {"equivalent ring at the same segment", [] {
         gSesiones[1] = gSesiones[0];
         gSesiones[1].siguiente = 1;
         ColocaAnillo(1, 14);
       }, 14, kEquivalenteYaAhi},
      {"room of capacity 0", [] { gAulas[6].cuadro[14] = 'z'; }, 14, kBloqueada},
      {"daily maximum", [] {
         gProfes[3].MAXHDIA() = 1;
         gSesiones[1].grupo = kVacio;
         gSesiones[1].profe = 3;
         ColocaAnillo(1, 12);
         gSesiones[1].flags = TSesion::kFijada;
       }, 16, kMaximoDiario},
      {"no alternative room", [] {
         gSesiones[0].aula = kIndeterminado;
         Pon(gLineas[0].AULA[0], "LAB*");
         gAulas[7].cuadro[14] = gAulas[8].cuadro[14] = 'x';
       }, 14, kSinAula},
  };
  for (const Caso& c : casos) {
    SetUp();
    c.prepara();
    for (int& v : lista) v = -1;
    EXPECT_EQ(RecogeConflictos(0, c.slot, lista, 0), c.esperado) << c.que;
    TearDown();
  }
  SetUp();
}

TEST_F(EvaluacionTest, EligeEntreAulasAlternativas) {
  gSesiones[0].aula = kIndeterminado;
  Pon(gLineas[0].AULA[0], "LAB*");
  // LAB1 is held at the slot by a fixed ring of another group and teacher.
  gSesiones[1].grupo = kVacio;
  gSesiones[1].profe = kVacio;
  gSesiones[1].flags = TSesion::kFijada;
  ColocaAnillo(1, 14);
  EXPECT_EQ(Evalua(14), 0);
  EXPECT_EQ(gSesiones[0].aulaElegida, 8);
  EXPECT_EQ(gUsoAulas[8].profe, 3);
  // A slot where both are free: the one used less over the week (LAB2, with
  // LAB1 holding the fixed ring) is the best; one abbreviation only, so the
  // first candidate replaces it only when it is not used more.
  gSesiones[0].aulaElegida = kVacio;
  EXPECT_EQ(Evalua(20), 0);
  EXPECT_EQ(gSesiones[0].aulaElegida, 8);
  // With two abbreviations the first candidate wins.
  gSesiones[0].aulaElegida = kVacio;
  Pon(gLineas[0].AULA[1], "LAB1");
  EXPECT_EQ(Evalua(20), 0);
  EXPECT_EQ(gSesiones[0].aulaElegida, 7);
  // An impossible slot clears the choice.
  gGrupos[1].cuadro[24] = 'x';
  EXPECT_EQ(Evalua(24), kImposible);
  EXPECT_EQ(gSesiones[0].aulaElegida, kVacio);
}

// Two frames: frame 0 starts at 8:00, frame 1 at 8:30, rows of a whole hour,
// so frame 1's first hour (8:30-9:30) meets frame 0's first two (8:00-9:00,
// 9:00-10:00). A ring of frame 1 holds LAB1 (one layer) at its first hour,
// in a room chosen among alternatives; the ring under test may choose only
// LAB1. The room must not be chosen where the two meet in clock time, even
// though the cell of frame 0 itself is free.
// The usage of the candidate rooms: the occupied half-slots of their first
// layer; only 0 for the room a placed session of the same line already chose.
TEST_F(EvaluacionTest, UsoDeLasAulasCandidatas) {
  gSesiones[0].aula = kIndeterminado;
  Pon(gLineas[0].AULA[0], "LAB*");
  ColocaAnillo(1, 14);  // line 1 in LAB1, one hour
  const auto cuenta = [] {
    for (int r = 0; r < NumUsoAulas(); ++r) gUsoAulas[r].uso = kNoCandidata;
    EXPECT_EQ(CuentaUsoAulas(0), 1);
    return std::vector<int>{gUsoAulas[6].uso, gUsoAulas[7].uso, gUsoAulas[8].uso};
  };
  EXPECT_EQ(cuenta(), (std::vector<int>{kNoCandidata, 2, 0}));
  gSesiones[3].linea = 0;
  gSesiones[3].aula = kIndeterminado;
  gSesiones[3].aulaElegida = 8;
  ColocaAnillo(3, 30);  // line 0 has chosen LAB2
  EXPECT_EQ(cuenta(), (std::vector<int>{kNoCandidata, kNoCandidata, 0}));
  gSesiones[3].aulaElegida = 6;  // a room not among its abbreviations still counts
  EXPECT_EQ(cuenta(), (std::vector<int>{0, kNoCandidata, kNoCandidata}));
}

class DosMarcosTest : public EvaluacionTest {
 protected:
  void SetUp() override {
    EvaluacionTest::SetUp();
    constexpr int kInicio[gCapasOcupacion] = {8 * 60, 8 * 60 + 30};
    constexpr int kHora = 60;
    constexpr int kMediaHora = 30;
    for (int fa = 0; fa < gCapasOcupacion; ++fa)
      for (int fb = 0; fb < gCapasOcupacion; ++fb)
        for (int i = 0; i < kDia; i += Paso())
          for (int j = 0; j < kDia; j += Paso()) {
            const int a = kInicio[fa] + i * kMediaHora;
            const int b = kInicio[fb] + j * kMediaHora;
            gSolapeMarcos[fa][fb][i][j] = a < b + kHora && b < a + kHora ? 1 : 0;
          }
    gDosMarcos = 1;
  }
};

TEST_F(DosMarcosTest, AulaAlternativaOcupadaPorElOtroMarcoALaMismaHora) {
  gSesiones[0].aula = kIndeterminado;
  Pon(gLineas[0].AULA[0], "LAB1");
  gSesiones[1].grupo = kVacio;
  gSesiones[1].profe = kVacio;
  gSesiones[1].marco = 1;
  gSesiones[1].aula = kIndeterminado;
  gSesiones[1].aulaElegida = 7;
  Pon(gLineas[1].AULA[0], "LAB1");
  ColocaAnillo(1, kDia);  // day 1, 8:30-9:30
  ASSERT_EQ(gAulas[7].ocupacion[kDia], 1);
  struct Caso {
    int slot;
    int esperado;
    int aula;
  } casos[] = {
      {kDia, kImposible, kVacio},          // 8:00-9:00
      {kDia + 2, kImposible, kVacio},      // 9:00-10:00
      {kDia + 4, 0, 7},                    // 10:00-11:00: LAB1 is free then
      {2, 0, 7},                           // day 0, 9:00-10:00: another day
  };
  for (const Caso& c : casos) {
    gSesiones[0].aulaElegida = kVacio;
    EXPECT_EQ(Evalua(c.slot), c.esperado) << c.slot;
    EXPECT_EQ(gSesiones[0].aulaElegida, c.aula) << c.slot;
  }
}

// Room A12 takes two rings at once. A two-hour ring of frame 1 (8:30-10:30)
// meets the hour 9:00-10:00 of frame 0 at both of its cells, yet uses one
// place: the room is not full and nothing is displaced. With a second ring
// of frame 1 at 8:30-9:30 it is full, and each ring is listed once.
TEST_F(DosMarcosTest, UnAnilloDeVariasCeldasOcupaUnaPlazaDelAula) {
  std::memset(gAulas[6].cuadro, '2', sizeof(TCuadroPref));
  for (int i : {1, 2}) {
    gSesiones[i].grupo = kVacio;
    gSesiones[i].profe = kVacio;
    gSesiones[i].aula = 6;
    gSesiones[i].marco = 1;
  }
  gSesiones[1].longitud = 4;
  ColocaAnillo(1, kDia);  // day 1, 8:30-10:30
  struct Caso {
    bool segundo;
    int esperado;
    std::vector<int> listados;
  } casos[] = {{false, 0, {}}, {true, 2, {1, 2}}};
  for (const Caso& c : casos) {
    if (c.segundo) ColocaAnillo(2, kDia);  // day 1, 8:30-9:30
    EXPECT_EQ(Evalua(kDia + 2), c.esperado) << c.segundo;  // 9:00-10:00
    std::vector<int> listados;
    for (int v : lista)
      if (v >= 0) listados.push_back(v);
    EXPECT_EQ(listados, c.listados) << c.segundo;
  }
}

// ---- the four condition tests ----

TEST_F(EvaluacionTest, Preferencias) {
  struct Caso {
    char codigo;
    std::uint8_t prohibiciones;
    int nivel, esperado;
  };
  const Caso casos[] = {
      {'.', 1, 0, 1}, {'.', 1, 1, 1}, {'o', 1, 1, 2}, {'o', 1, 0, 2}, {'a', 1, 1, 1},
      {'p', 1, 0, 1}, {'p', 1, 1, 0}, {'x', 1, 0, 0}, {'x', 0, 0, 1}, {'z', 0, 0, 0},
      {'z', 1, 0, 0},
  };
  for (const Caso& c : casos) {
    for (TEntidad* e : {&gGrupos[1], &gProfes[3], &gAulas[6]}) {
      std::memset(gGrupos[1].cuadro, '.', sizeof(TCuadroPref));
      std::memset(gProfes[3].cuadro, '.', sizeof(TCuadroPref));
      std::memset(gAulas[6].cuadro, '.', sizeof(TCuadroPref));
      e->cuadro[15] = c.codigo;
      gProhibiciones = c.prohibiciones;
      EXPECT_EQ(CompruebaPreferencias(0, 14, c.nivel), c.esperado)
          << c.codigo << " prohib " << int{c.prohibiciones} << " level " << c.nivel << " in " << e->ABREV;
    }
  }
}

// Inside a search scope each grid is worked out once and kept: the grids of
// different lines and entities, more than are kept at once, never stand for
// one another, and the next scope sees a grid changed in between.
TEST_F(EvaluacionTest, PreferenciasDentroDeUnaBusqueda) {
  gProhibiciones = 1;
  gProfes[4].cuadro[20] = 'x';
  // Sessions and lines 4.., every other line refusing slot 14.
  constexpr int kLineas = 300;
  for (int l = 4; l < kLineas; ++l) {
    gLineas[l] = gLineas[0];
    gLineas[l].ID = l;
    gLineas[l].cuadro[15] = l % 2 == 1 ? 'x' : '.';
    gSesiones[l] = gSesiones[0];
    gSesiones[l].linea = l;
    gSesiones[l].siguiente = l;
  }
  gNumLineas = gUltimaSesion = kLineas;
  {
    const AmbitoBusqueda ambito;
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
      for (int l = 4; l < kLineas; ++l) EXPECT_EQ(CompruebaPreferencias(l, 14, 0), l % 2 == 1 ? 0 : 1) << l;
      EXPECT_EQ(CompruebaPreferencias(1, 20, 0), 0) << "teacher 4";
      EXPECT_EQ(CompruebaPreferencias(0, 20, 0), 1) << "teacher 3";
    }
  }
  gGrupos[1].cuadro[21] = 'x';
  const AmbitoBusqueda ambito;
  EXPECT_EQ(CompruebaPreferencias(0, 20, 0), 0);
}

TEST_F(EvaluacionTest, Ponderacion) {
  ponderaciones_[1] = 3;  // T = 3 x 2 x 6 / 5 = 7
  struct Caso {
    char letra;
    int peso, media, esperado;
  };
  const Caso casos[] = {
      {'?', 5, 10, 1}, {'P', 5, 6, 1},  {'P', 5, 8, 0},  {'P', 2, 0, 0}, {'P', 2, 8, 1},
      {'P', 3, 0, 1},  {'F', 5, 4, 0},  {'F', 5, 6, 1},  {'F', 2, 8, 0}, {'F', 2, 4, 1},
  };
  for (const Caso& c : casos) {
    gPonderacionAlta = c.letra;
    gNomAsig[2].POND = static_cast<std::uint8_t>(c.peso);
    EXPECT_EQ(CompruebaPonderacion(0, kDia + c.media, 1), c.esperado)
        << c.letra << " weight " << c.peso << " half " << c.media;
  }
  EXPECT_EQ(CompruebaPonderacion(0, kDia + 8, 0), 1) << "level 0";
  ponderaciones_[1] = 2;
  EXPECT_EQ(CompruebaPonderacion(0, kDia + 0, 1), 1) << "a group without weighting";
}

TEST_F(EvaluacionTest, PonderacionAlternaYPesoDelDia) {
  ponderaciones_[1] = 3;
  gPonderacionAlta = kPonderacionAlterna;
  gNomAsig[4].POND = 5;
  ColocaAnillo(1, kDia + 4);  // a heavy subject at halves 4-5
  gNomAsig[2].POND = 5;
  EXPECT_EQ(CompruebaPonderacion(0, kDia + 6, 1), 0) << "heavy right after heavy";
  EXPECT_EQ(CompruebaPonderacion(0, kDia + 2, 1), 0) << "heavy right before heavy";
  EXPECT_EQ(CompruebaPonderacion(0, kDia + 8, 1), 1) << "an hour between";
  gNomAsig[2].POND = 3;
  EXPECT_EQ(CompruebaPonderacion(0, kDia + 6, 1), 1) << "weight 3 is neutral";
  // The day's weight: 1 x 24 admissible cells < 5 x 2 + 5 x 2 ... + more.
  gPonderacionAlta = kPonderacionCualquiera;
  ponderaciones_[1] = 1;
  gNomAsig[2].POND = 5;
  EXPECT_EQ(CompruebaPonderacion(0, kDia + 8, 1), 1) << "24 >= 10 + 10";
  gNomAsig[4].POND = 8;
  EXPECT_EQ(CompruebaPonderacion(0, kDia + 8, 1), 0) << "24 < 10 + 16";
}

// Inside a search scope what the weighting, contiguity and daily-maximum
// tests read of a day is kept only while nothing is placed or removed:
// teacher 3's heavy class of group 1 at halves 4-5 of day 1 changes all
// three for session 0 at halves 8-9.
TEST_F(EvaluacionTest, LasCuentasDelDiaDentroDeUnaBusquedaSiguenLasColocaciones) {
  ponderaciones_[1] = 1;
  gPonderacionAlta = kPonderacionCualquiera;
  gNomAsig[2].POND = 5;
  gNomAsig[4].POND = 8;
  cargas_[3] = 10;
  gProfes[3].MAXHDIA() = 1;
  gSesiones[1].profe = 3;
  struct Prueba {
    const char* que;
    int (*resultado)();
    int libre, ocupado;
  };
  const Prueba pruebas[] = {
      {"weight of the day: 24 < 10 + 16", [] { return CompruebaPonderacion(0, kDia + 8, 1); }, 1, 0},
      {"a gap after the teacher's class", [] { return CompruebaContiguidad(0, kDia + 8, kContiguidadSinHuecos); }, 1, 0},
      {"the daily maximum lists the class", [] {
         int l[kMaxDesplazados];
         std::fill(std::begin(l), std::end(l), kSinPosicion);
         return RecogeConflictos(0, kDia + 8, l, 0);
       }, 0, 1},
  };
  const AmbitoBusqueda ambito;
  for (const Prueba& p : pruebas) EXPECT_EQ(p.resultado(), p.libre) << p.que << ", before";
  ColocaAnillo(1, kDia + 4);
  for (const Prueba& p : pruebas) EXPECT_EQ(p.resultado(), p.ocupado) << p.que << ", placed";
  QuitaAnillo(1);
  for (const Prueba& p : pruebas) EXPECT_EQ(p.resultado(), p.libre) << p.que << ", removed";
}

TEST_F(EvaluacionTest, MinimoDeSesiones) {
  gProfes[3].MAXHDIA() = 2;  // 4 half-hours a day
  for (int i = 1; i <= 2; ++i) {
    gSesiones[i].grupo = kVacio;
    gSesiones[i].profe = 3;
    gSesiones[i].aula = kVacio;
  }
  ColocaAnillo(1, 0);
  EXPECT_EQ(CompruebaMinimoSesiones(-1, 0, 4, 1), 1) << "two classes of 4 half-hours";
  ColocaAnillo(2, 2);
  EXPECT_EQ(CompruebaMinimoSesiones(-1, 0, 4, 1), 0) << "a third class passes the maximum";
  EXPECT_EQ(CompruebaMinimoSesiones(-1, 0, 4, 0), 1) << "level 0";
  EXPECT_EQ(CompruebaMinimoSesiones(-1, 0, kDia, 1), 1) << "another day";
  EXPECT_EQ(CompruebaMinimoSesiones(3, -1, -1, 1), 1) << "whole timetable within the maximum";
  gProfes[3].MAXHDIA() = 1;
  EXPECT_EQ(CompruebaMinimoSesiones(3, -1, -1, 1), 0) << "whole timetable over the maximum";
}

TEST_F(EvaluacionTest, Contiguidad) {
  gSesiones[1].grupo = kVacio;
  gSesiones[1].profe = 3;
  gSesiones[1].aula = kVacio;
  ColocaAnillo(1, kDia);  // teacher 3 at halves 0-1 of day 1
  cargas_[3] = 10;
  struct Caso {
    int media, nivel, carga, esperado;
  };
  const Caso casos[] = {
      {2, kContiguidadSinHuecos, 10, 1},  // right after: no gap
      {4, kContiguidadSinHuecos, 10, 0},  // leaves a gap
      {4, 1, 10, 1},                      // 10 - 4 >= (2 - 1) x 4 + 2
      {4, 1, 8, 0},                       // 8 - 4 < 6
      {4, 2, 8, 1},                       // 8 - 4 >= (2 - 2) x 4 + 2
      {4, 2, 5, 0},                       // 5 - 4 < 2
      {4, 0, 8, 1},                       // level 0: no test
  };
  for (const Caso& c : casos) {
    cargas_[3] = c.carga;
    EXPECT_EQ(CompruebaContiguidad(0, kDia + c.media, c.nivel), c.esperado)
        << "half " << c.media << " level " << c.nivel << " load " << c.carga;
  }
  EXPECT_EQ(CompruebaContiguidad(0, 2 * kDia + 6, kContiguidadSinHuecos), 1)
      << "a day without classes of the teacher";
  gCortes[0] = 2;
  cargas_[3] = 10;
  EXPECT_EQ(CompruebaContiguidad(0, kDia + 6, 2), 0) << "alone in the band after the break";
  EXPECT_EQ(CompruebaContiguidad(0, kDia + 2, 2), 1) << "beside the class before the break";
}

// ---- DiaMenosOcupado ----

TEST_F(EvaluacionTest, DiaMenosOcupado) {
  for (int i = 1; i <= 3; ++i) {
    gSesiones[i].grupo = kVacio;
    gSesiones[i].profe = 3;
    gSesiones[i].aula = kVacio;
  }
  EXPECT_EQ(DiaMenosOcupado(0), 0) << "all days empty: the lowest";
  ColocaAnillo(1, 0);
  ColocaAnillo(2, kDia);
  ColocaAnillo(3, 3 * kDia);
  EXPECT_EQ(DiaMenosOcupado(0), 2);
  gSesiones[0].profe = kVacio;
  EXPECT_EQ(DiaMenosOcupado(0), 0) << "no teacher";
}

}  // namespace

// The ejection chain of the end-game's last sessions, on one class's day
// small enough to know every move. 1A has four hours and a hole at the
// fourth. History may go only at the first hour, where Language is; Language
// only at the first two, and at the second is Mathematics, which may go to
// the fourth but not to the first. So History goes in only by two moves
// inside 1A's day: Language to the second hour, Mathematics to the hole. The
// displacement search of the run loops moves Language to a free slot only,
// and the exchange of Language with Mathematics would put Mathematics where
// it may not go.

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "horario_entero_prueba.h"
#include "engine/anillos.h"
#include "engine/modelo.h"
#include "fixtures/catalogo.h"
#include "fixtures/llenado.h"
#include "fixtures/sesiones.h"
#include "generation/anillos_horario.h"
#include "generation/cadena_expulsion.h"
#include "generation/completar.h"
#include "generation/tablas_generador.h"

namespace cadena_expulsion_prueba {

using horario_entero::SinColocar;

constexpr int kHoras = 4;
// Half-slots of the day's four hours.
constexpr int kPrimera = 0, kSegunda = 2, kTercera = 4, kCuarta = 6;
constexpr std::uint64_t kSemilla = 5;
constexpr char kProhibida = 'z';

// One line of 1A per subject, each with a teacher of its own: the ring to
// place, the two lessons the chain moves, and one that stays.
enum Linea { kHistoria, kLengua, kMates, kIngles, kLineas };
constexpr const char* kAsignaturas[kLineas] = {"HIS", "LEN", "MAT", "ING"};
// Where each line's session stands at the start.
constexpr int kInicio[kLineas] = {kSinPosicion, kPrimera, kSegunda, kTercera};
// Where each goes after the chain.
constexpr int kFinal[kLineas] = {kPrimera, kSegunda, kCuarta, kTercera};

void AnadeLinea(int linea) {
  TLineaAsig& t = gLineas[gNumLineas];
  t.ID = gNumLineas++;
  std::strcpy(t.ASIG, kAsignaturas[linea]);
  std::strcpy(t.GRUP, "1A");
  std::strcpy(t.PROF, fixtures::Numerado("P", linea).c_str());
  std::strcpy(t.SESI, "1");
  std::strcpy(t.NHORAS, "1");
}

void Prohibe(int linea, int s) { gLineas[linea].cuadro[s] = gLineas[linea].cuadro[s + 1] = kProhibida; }

int SesionDe(int linea) {
  for (int i = 0; i <= gUltimaSesion; ++i)
    if (gSesiones[i].linea == linea) return i;
  return -1;
}

// Every ring at the slot it had, every member with the room and teacher it
// had chosen.
void EsperaComoAntes(const InstantaneaHorario& antes, const InstantaneaHorario& despues) {
  EXPECT_EQ(despues.ranuras, antes.ranuras);
  ASSERT_EQ(despues.elecciones.size(), antes.elecciones.size());
  for (std::size_t i = 0; i < antes.elecciones.size(); ++i) {
    EXPECT_EQ(despues.elecciones[i].aula, antes.elecciones[i].aula) << antes.elecciones[i].sesion;
    EXPECT_EQ(despues.elecciones[i].profe, antes.elecciones[i].profe) << antes.elecciones[i].sesion;
  }
}

class CadenaTest : public HorarioEnteroTest {
 protected:
  void SetUp() override {
    HorarioEnteroTest::SetUp();
    fixtures::EmpiezaSemanaDeHoras(1, kHoras);
    fixtures::NuevoGrupo(1, 'A');
    for (int l = 0; l < kLineas; ++l) {
      fixtures::NuevaMateria(kAsignaturas[l], kAsignaturas[l]);
      fixtures::NuevoProfe(fixtures::Numerado("P", l), kAsignaturas[l], "Letras");
      AnadeLinea(l);
    }
    for (int s : {kSegunda, kTercera, kCuarta}) Prohibe(kHistoria, s);
    for (int s : {kTercera, kCuarta}) Prohibe(kLengua, s);
    for (int s : {kPrimera, kTercera}) Prohibe(kMates, s);
    for (int s : {kPrimera, kSegunda, kCuarta}) Prohibe(kIngles, s);
    ASSERT_TRUE(fixtures::ConstruyeSesiones());
    ReconstruyeBloques();
    InstalaTablasGenerador();
    fixtures::ColocaHorario([](int linea, int) { return kInicio[linea]; });
    ASSERT_EQ(SinColocar(), 1);
    gEstadoGeneracion = kEnMarcha;
  }

  static void EsperaEn(const int (&ranuras)[kLineas]) {
    for (int l = 0; l < kLineas; ++l) EXPECT_EQ(gSesiones[SesionDe(l)].posicion, ranuras[l]) << kAsignaturas[l];
  }
};

struct CasoPaso {
  const char* nombre;
  int eslabones;  // placed rings the chain may move
  bool completo;
};

void PrintTo(const CasoPaso& c, std::ostream* os) { *os << c.nombre; }

// Two moves are needed: a chain bounded at one, or no chain, leaves History
// out after the step (forced in, Language ejected).
const CasoPaso kCasosPaso[] = {
    {"ConDosMovimientosLaColoca", 3, true},
    {"ConUnMovimientoNoLlega", 1, false},
    {"SinCadenaNoLaColoca", 0, false},
};

class PasoTest : public CadenaTest, public ::testing::WithParamInterface<CasoPaso> {};

// One step of the end-game: with the chain, History goes in and every
// lesson stands where the chain put it, nothing forced; without, one
// session is still out.
TEST_P(PasoTest, UnPasoDelFinal) {
  const CasoPaso& caso = GetParam();
  OpcionesCompletar o;
  o.semilla = kSemilla;
  o.limiteMs = 0;
  o.limitePasos = 1;
  o.eslabonesCadena = caso.eslabones;
  const ResultadoCompletar r = Completa(o);
  EXPECT_EQ(r.progreso.pasos, 1);
  EXPECT_EQ(r.progreso.cadenasCerradas, caso.completo ? 1 : 0);
  if (caso.completo) {
    EXPECT_EQ(r.fin, FinCompletar::Completo);
    EXPECT_EQ(r.progreso.forzar.veces, 0);
    EsperaEn(kFinal);
  } else {
    EXPECT_EQ(r.fin, FinCompletar::Limite);
    EXPECT_EQ(r.progreso.sinColocar, 1);
    EXPECT_EQ(SinColocar(), 1);
  }
  EsperaLimpio();
}

INSTANTIATE_TEST_SUITE_P(Cadena, PasoTest, ::testing::ValuesIn(kCasosPaso),
                         [](const auto& info) { return std::string(info.param.nombre); });

struct CasoCadena {
  const char* nombre;
  bool huecoProhibido;  // Mathematics may not go to the hole either
  int tabuLinea, tabuRanura;  // a slot the caller's tabu forbids to a line; -1 none
  bool coloca;
};

void PrintTo(const CasoCadena& c, std::ostream* os) { *os << c.nombre; }

const CasoCadena kCasosCadena[] = {
    {"CierraEnElHueco", false, -1, 0, true},
    {"SinHuecoNoCierra", true, -1, 0, false},
    {"ElTabuCierraElPaso", false, kLengua, kSegunda, false},
};

class ColocaTest : public CadenaTest, public ::testing::WithParamInterface<CasoCadena> {};

// The chain on its own: it closes and lists the two lessons it moved with
// the slots they left, or, when it cannot end in a free slot, gives the
// timetable back as it was, every slot and every chosen room and teacher.
TEST_P(ColocaTest, CierraODejaTodoComoEstaba) {
  const CasoCadena& caso = GetParam();
  if (caso.huecoProhibido) Prohibe(kMates, kCuarta);
  AnillosHorario anillos;
  anillos.Reune();
  const InstantaneaHorario antes = anillos.Toma();
  const std::int8_t niveles[4] = {};
  CadenaExpulsion cadena(anillos, niveles, CadenaExpulsion::Limites{3, 4, 1});
  const int tabu = caso.tabuLinea < 0 ? -1 : anillos.De(SesionDe(caso.tabuLinea));
  const auto prohibido = [&](int j, int s) { return j == tabu && s == caso.tabuRanura; };

  EXPECT_EQ(cadena.Coloca(anillos.De(SesionDe(kHistoria)), prohibido), caso.coloca);
  if (caso.coloca) {
    const std::vector<std::pair<int, int>> movidos{{anillos.De(SesionDe(kLengua)), kPrimera},
                                                   {anillos.De(SesionDe(kMates)), kSegunda}};
    std::vector<std::pair<int, int>> hechos;
    for (const AnilloMovido& m : cadena.Movidos()) hechos.emplace_back(m.anillo, m.origen);
    EXPECT_EQ(hechos, movidos);
    EsperaEn(kFinal);
  } else {
    EsperaComoAntes(antes, anillos.Toma());
    EsperaEn(kInicio);
  }
  EsperaLimpio();
}

INSTANTIATE_TEST_SUITE_P(Cadena, ColocaTest, ::testing::ValuesIn(kCasosCadena),
                         [](const auto& info) { return std::string(info.param.nombre); });

// ---- on a tight school ----

// A tight synthetic school whose lessons choose among their department's
// rooms, with the rings "PonerTodas" leaves out: the chain tried on each
// ring out, one after another, either places it, with every ring it moved
// placed again and the checker clean, or leaves every ring at its slot with
// the rooms and teachers it had chosen there. Both happen here, and some
// chains that do not close moved rings before they gave up: an undo that
// left one out, or put it back elsewhere, shows.
using CadenaEnEscuelaTest = HorarioEnteroTest;

TEST_F(CadenaEnEscuelaTest, CadaAnilloFueraSeColocaOTodoQuedaComoEstaba) {
  const std::optional<fixtures::EscuelaConNombre> escuela = fixtures::EscuelaDelCatalogo("Sintetica1000Ajustada");
  ASSERT_TRUE(escuela);
  escuela->llena();
  ReconstruyeBloques();
  InstalaTablasGenerador();
  PonerTodas();
  gEstadoGeneracion = kEnMarcha;
  AnillosHorario anillos;
  anillos.Reune();
  const std::int8_t niveles[4] = {};
  CadenaExpulsion cadena(anillos, niveles, CadenaExpulsion::Limites{3, 4, 1});
  const auto sinTabu = [](int, int) { return false; };
  int cerradas = 0, abiertas = 0;
  for (int k = 0; k < anillos.Cuenta(); ++k) {
    if (anillos.Colocado(k)) continue;
    SCOPED_TRACE(k);
    const InstantaneaHorario antes = anillos.Toma();
    if (cadena.Coloca(k, sinTabu)) {
      ++cerradas;
      EXPECT_TRUE(anillos.Colocado(k));
      for (const AnilloMovido& m : cadena.Movidos()) EXPECT_TRUE(anillos.Colocado(m.anillo)) << m.anillo;
      EsperaLimpio();
    } else {
      ++abiertas;
      EsperaComoAntes(antes, anillos.Toma());
    }
  }
  RecordProperty("cadenas", std::to_string(cerradas) + " cerradas, " + std::to_string(abiertas) + " no");
  EXPECT_GT(cerradas, 0);
  EXPECT_GT(abiertas, 0);
  EsperaLimpio();
}

}  // namespace cadena_expulsion_prueba

// The improvement search on complete timetables: it lowers the weighted
// figures of quality, leaves every session placed and every rule the checker
// knows kept, never moves what a planted trap holds in place, repeats its
// run for the same seed, and ends in the best state it saw.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "horario_entero_prueba.h"
#include "posiciones_prueba.h"
#include "engine/anillos.h"
#include "engine/calidad_horario.h"
#include "engine/entidades_sesion.h"
#include "engine/modelo.h"
#include "engine/ocupacion.h"
#include "engine/preferencias.h"
#include "engine/sesiones_horario.h"
#include "fixtures/escuelas.h"
#include "fixtures/verificador.h"
#include "engine/ambito.h"
#include "generation/acceso_modelo.h"
#include "generation/ajustes.h"
#include "generation/anillos_horario.h"
#include "generation/completar.h"
#include "generation/completar_busquedas.h"
#include "generation/insercion_dia.h"
#include "generation/mejorar.h"

namespace {

using fixtures::Escuela;
using horario_entero::EsReal;
using horario_entero::EstadoDe;
using horario_entero::SinColocar;
using posiciones_prueba::CodificaPosiciones;

constexpr std::uint64_t kSemilla = 11;
// A bound in steps, so that every case ends at the same point on any
// machine; enough for hundreds of exchanges on these schools.
constexpr long long kPasos = 3000;
// Steps of a plateau before a part of the best state is remade: few enough
// that a run with little room to move (the trap of prohibited hours) remakes
// parts within its steps, and the trap checks the remade ones too.
constexpr long long kPasosSinMejora = 300;
// A plateau longer than every run here: no part remade.
constexpr long long kSinRehacer = kPasos + 1;
constexpr char kProhibida = 'z';

int MiembrosReales(int a) {
  int n = 0;
  RecorreAnillo(a, [&](int, const TSesion& m) {
    n += EsReal(m) ? 1 : 0;
    return true;
  });
  return n;
}

// One member of each placed ring of real lines: the one of lowest index.
std::vector<int> AnillosColocados() {
  std::vector<int> anillos;
  for (int i = 0; i <= gUltimaSesion; ++i) {
    if (!EsReal(gSesiones[i]) || gSesiones[i].posicion < 0) continue;
    if (MenorDelAnillo(i) == i) anillos.push_back(i);
  }
  return anillos;
}

class MejorarTest : public HorarioEnteroTest {
 protected:
  static ResultadoMejorar Mejora(long long pasos = kPasos, const PesosMejorar& pesos = PesosMejorar{},
                                 long long pasosSinMejora = kPasosSinMejora) {
    OpcionesMejorar o;
    o.semilla = kSemilla;
    o.limiteMs = 0;
    o.limitePasos = pasos;
    o.pesos = pesos;
    o.pasosSinMejora = pasosSinMejora;
    return ::Mejora(o);
  }

  // A timetable with many repeats and some rings fixed, and runs from it
  // (defined below).
  struct ConRepeticiones {
    std::vector<int> fijados;
    std::vector<std::pair<int, int>> quietos;  // where the fixed rings stand
    std::string inicio;
    CalidadHorario antes;
  };
  ConRepeticiones PreparaRepeticiones();
  static ResultadoMejorar MejoraGuardando(const ConRepeticiones& desde, const OpcionesMejorar& o);

  // What every run guarantees: complete, clean, and left in the state it
  // reports, which is its best and no worse than the start.
  static void EsperaMejorCompleto(const ResultadoMejorar& r) {
    EXPECT_EQ(SinColocar(), 0);
    EsperaLimpio();
    const ProgresoMejorar& p = r.progreso;
    EXPECT_EQ(p.actual, MideCalidadHorario());
    EXPECT_EQ(p.actual, p.mejor);
    EXPECT_EQ(p.penalizacion, PenalizacionCalidad(MideCalidadHorario(), PesosMejorar{}));
    EXPECT_EQ(p.penalizacion, p.penalizacionMejor);
    EXPECT_LE(p.penalizacion, p.penalizacionInicio);
    EXPECT_EQ(p.pasos, kPasos);
  }
};

// ---- the objective ----

TEST(PenalizacionCalidadTest, SumaCadaCifraPorSuPeso) {
  CalidadHorario c;
  c.huecosProfes = 1;
  c.huecosGrupos = 2;
  c.repeticionesDia = 3;
  c.diasUnaClase = 4;
  c.ultimaHora = 5;
  c.horasNoPreferidas = 6;
  c.horasProhibidas = 7;
  c.profesSobreUmbral = 100;  // counted through the gaps, not again
  const PesosMejorar pesos{1, 10, 100, 1000, 10000, 100000, 1000000};
  EXPECT_EQ(PenalizacionCalidad(c, pesos), 7654321);
  EXPECT_EQ(PenalizacionCalidad(CalidadHorario{}, PesosMejorar{}), 0);
}

// At the defaults a repeat in the day weighs two gaps: a move that ends one
// and opens a gap for its teacher and one for its group is kept, one that
// opens a third gap is not.
TEST(PenalizacionCalidadTest, AcabarUnaRepeticionValeDosHuecos) {
  CalidadHorario repetida;
  repetida.repeticionesDia = 1;
  CalidadHorario dosHuecos;
  dosHuecos.huecosProfes = dosHuecos.huecosGrupos = 1;
  CalidadHorario tresHuecos = dosHuecos;
  tresHuecos.huecosProfes = 2;
  const PesosMejorar defecto;
  EXPECT_EQ(PenalizacionCalidad(dosHuecos, defecto), PenalizacionCalidad(repetida, defecto));
  EXPECT_GT(PenalizacionCalidad(tresHuecos, defecto), PenalizacionCalidad(repetida, defecto));
}

// The wishes' figures are weights in per cent, summed in hundredths and cut
// once: half a point of one and half of the other make a whole one.
TEST(PenalizacionCalidadTest, LosDeseosPesanSuPorcentaje) {
  struct Caso {
    int reparto, huecos, incumplidos;
    long long esperada;
  };
  const Caso casos[] = {
      {100, 0, 0, 8}, {150, 30, 2, 12 + 3 + 200}, {25, 5, 0, 2}, {12, 0, 0, 0}, {0, 0, 1, 100},
  };
  for (const Caso& caso : casos) {
    CalidadHorario c;
    c.penalizacionReparto = caso.reparto;
    c.penalizacionHuecos = caso.huecos;
    c.deseosHuecosIncumplidos = caso.incumplidos;
    c.profesSobreDeseoSemana = c.profesSobreDeseoDia = c.sesionesMismoDia = 50;  // counted through the weights
    EXPECT_EQ(PenalizacionCalidad(c, PesosMejorar{}), caso.esperada) << caso.reparto << " " << caso.huecos;
  }
}

// ---- the figures fall, the rules stay ----

TEST_F(MejorarTest, BajaLosHuecosDeUnaEscuelaPequena) {
  Coloca(Escuela::Pequena);
  const CalidadHorario antes = MideCalidadHorario();
  ASSERT_GT(antes.huecosProfes + antes.huecosGrupos, 0) << "the school no longer has gaps to close";
  const ResultadoMejorar r = Mejora();
  EXPECT_EQ(r.fin, FinMejorar::Limite);
  EXPECT_EQ(r.progreso.inicio, antes);
  EsperaMejorCompleto(r);
  const CalidadHorario despues = MideCalidadHorario();
  RecordProperty("huecos", std::to_string(antes.huecosProfes) + "+" + std::to_string(antes.huecosGrupos) + " -> " +
                               std::to_string(despues.huecosProfes) + "+" + std::to_string(despues.huecosGrupos));
  EXPECT_LT(r.progreso.penalizacion, r.progreso.penalizacionInicio);
  EXPECT_LT(despues.huecosProfes + despues.huecosGrupos, antes.huecosProfes + antes.huecosGrupos);
  EXPECT_GT(r.progreso.aceptados, 0);
  EXPECT_GE(r.progreso.intercambios, r.progreso.aceptados);
  // Every step is kept or has one reason for changing nothing; late
  // acceptance takes some exchanges back as worse.
  const ProgresoMejorar& p = r.progreso;
  EXPECT_EQ(p.aceptados + p.sinDestino + p.sinCierre + p.largas + p.rechazados + p.porDeseos + p.peores, p.pasos);
  EXPECT_EQ(p.aceptados + p.porDeseos + p.peores, p.intercambios);
  EXPECT_GT(p.peores, 0);
  EXPECT_EQ(p.porDeseos, 0) << "no gap wish in this school";
}

int Huecos(const CalidadHorario& c) { return c.huecosProfes + c.huecosGrupos; }

// The weights decide what the search lowers: from the same timetable and
// seed, with the gaps weighing nothing it leaves them where its other moves
// take them and lowers the rest; with the defaults it closes them.
TEST_F(MejorarTest, LosPesosDecidenQueBaja) {
  Coloca(Escuela::Pequena);
  const std::string inicio = ComponeColocaciones();
  const CalidadHorario antes = MideCalidadHorario();
  PesosMejorar sinHuecos;
  sinHuecos.huecoProfe = sinHuecos.huecoGrupo = 0;
  const ResultadoMejorar ceroEnHuecos = Mejora(kPasos, sinHuecos);
  const CalidadHorario trasCero = MideCalidadHorario();
  EXPECT_EQ(ceroEnHuecos.progreso.penalizacion, PenalizacionCalidad(trasCero, sinHuecos));
  EXPECT_LE(ceroEnHuecos.progreso.penalizacion, PenalizacionCalidad(antes, sinHuecos));
  ASSERT_TRUE(InstalaColocaciones(inicio));
  const ResultadoMejorar porDefecto = Mejora(kPasos, PesosMejorar{});
  EsperaMejorCompleto(porDefecto);
  const CalidadHorario trasDefecto = MideCalidadHorario();
  RecordProperty("huecos", std::to_string(Huecos(antes)) + " -> " + std::to_string(Huecos(trasCero)) + " / " +
                               std::to_string(Huecos(trasDefecto)));
  EXPECT_GE(Huecos(trasCero), Huecos(antes));
  EXPECT_LT(Huecos(trasDefecto), Huecos(antes));
}

TEST_F(MejorarTest, LaMismaSemillaDaElMismoHorario) {
  Coloca(Escuela::Mediana);
  const std::string inicio = ComponeColocaciones();
  std::vector<std::string> horarios;
  std::vector<ResultadoMejorar> resultados;
  for (int vez = 0; vez < 2; ++vez) {
    ASSERT_TRUE(InstalaColocaciones(inicio));
    resultados.push_back(Mejora());
    horarios.push_back(CodificaPosiciones());
    EsperaMejorCompleto(resultados.back());
  }
  EXPECT_EQ(horarios[0], horarios[1]);
  EXPECT_EQ(resultados[0].progreso.penalizacion, resultados[1].progreso.penalizacion);
  EXPECT_EQ(resultados[0].progreso.intercambios, resultados[1].progreso.intercambios);
  EXPECT_EQ(resultados[0].progreso.aceptados, resultados[1].progreso.aceptados);
  EXPECT_LT(resultados[0].progreso.penalizacion, resultados[0].progreso.penalizacionInicio);
}

TEST_F(MejorarTest, UnHorarioIncompletoNoSeToca) {
  Coloca(Escuela::Mediana);
  QuitaAnillo(AnillosColocados()[3]);
  const std::string antes = CodificaPosiciones();
  const ResultadoMejorar r = Mejora();
  EXPECT_EQ(r.fin, FinMejorar::Incompleto);
  EXPECT_EQ(r.progreso.pasos, 0);
  EXPECT_EQ(CodificaPosiciones(), antes);
}

TEST_F(MejorarTest, PararLaDejaEnSuMejorEstado) {
  Coloca(Escuela::Mediana);
  dialogo_.bombeos = 0;
  dialogo_.pararEn = 3;
  OpcionesMejorar o;
  o.semilla = kSemilla;
  o.limiteMs = 0;
  const ResultadoMejorar r = ::Mejora(o);
  EXPECT_EQ(r.fin, FinMejorar::Parado);
  EXPECT_GT(r.progreso.pasos, 0);
  EXPECT_EQ(r.progreso.actual, MideCalidadHorario());
  EXPECT_EQ(r.progreso.penalizacion, r.progreso.penalizacionMejor);
  for (int i = 0; i <= gUltimaSesion; ++i) EXPECT_EQ(gSesiones[i].flags & TSesion::kMarcaPrueba, 0) << i;
  EXPECT_EQ(SinColocar(), 0);
  EsperaLimpio();
}

// ---- the insertion within a day ----

// The half-slots a ring covers from its slot, as the insertion reads them:
// from its earliest member's start to its latest member's end.
int LargoDelAnillo(int primera) {
  int desde = gRanurasMax, hasta = 0;
  RecorreAnillo(primera, [&](int, const TSesion& m) {
    if (!EsReal(m)) return true;
    const int inicio = DesplazamientoEnAnillo(m) * Paso();
    desde = std::min(desde, inicio);
    hasta = std::max(hasta, inicio + gen::Tramo(m));
    return true;
  });
  return hasta - desde;
}

// What a test needs to move rings as the search does: its settings and
// scopes, the rings gathered, and the loosest condition levels.
struct AnillosAMano {
  const AjustesBusquedaFinal ajustes;
  const AmbitoDatos datosQuietos;
  const AmbitoBusqueda ambito;
  AnillosHorario anillos;
  const std::int8_t niveles[4] = {gPonderacionHasta, gAlternanciaHasta, gContiguidadHasta, gPreferenciasHasta};
  AnillosAMano() { anillos.Reune(); }
};

// Every ring of the small school tried at every other start of its day: an
// insertion made puts the ring at the start asked for and moves every other
// ring it moves by the ring's length the other way, within the day, with
// the checker clean; taken back, or refused, every position is as before.
TEST_F(MejorarTest, UnaInsercionMueveLoQueDiceYSeDeshace) {
  Coloca(Escuela::Pequena);
  AnillosAMano aMano;
  const AnillosHorario& anillos = aMano.anillos;
  InsercionDia insercion(anillos, aMano.niveles);
  const std::string inicio = CodificaPosiciones();
  const int medias = 2 * gHorasDia;
  int hechas = 0, rechazadas = 0;
  for (int k = 0; k < anillos.Cuenta(); ++k) {
    if (anillos[k].fijo) continue;
    const int s = anillos.Ranura(k);
    for (int t = s / medias * medias; t < (s / medias + 1) * medias; t += Paso()) {
      if (t == s) continue;
      std::vector<int> antes;
      for (int j = 0; j < anillos.Cuenta(); ++j) antes.push_back(anillos.Ranura(j));
      if (insercion.Inserta(k, t) != FinIntercambio::Hecho) {
        ++rechazadas;
        ASSERT_EQ(CodificaPosiciones(), inicio) << "ring " << k << " to " << t;
        continue;
      }
      ++hechas;
      EXPECT_EQ(anillos.Ranura(k), t);
      const int desliza = (t < s ? 1 : -1) * LargoDelAnillo(anillos[k].primera);
      for (int j = 0; j < anillos.Cuenta(); ++j) {
        const int ahora = anillos.Ranura(j);
        if (j == k || ahora == antes[j]) continue;
        EXPECT_EQ(ahora - antes[j], desliza) << "ring " << j << " when ring " << k << " went to " << t;
        EXPECT_EQ(ahora / medias, s / medias);
      }
      EsperaLimpio();
      insercion.Deshaz();
      ASSERT_EQ(CodificaPosiciones(), inicio) << "ring " << k << " to " << t;
    }
  }
  RecordProperty("inserciones", std::to_string(hechas) + " made, " + std::to_string(rechazadas) + " refused");
  EXPECT_GT(hechas, 0);
  EXPECT_GT(rechazadas, 0);
}

// ---- planted traps, as a table ----

// Each trap holds rings where a move that skipped one of the engine's rules
// would take them; the run must leave what the trap checks as it was.
struct Trampa {
  const char* nombre;
  // Plants the trap on the complete timetable; returns the rings it guards.
  std::vector<int> (*planta)();
  // Whether the guarded rings must stay where they are; else the checker
  // alone judges them.
  bool quietos;
};

void PrintTo(const Trampa& t, std::ostream* os) { *os << t.nombre; }

// One placed ring in every `cada` fixed.
std::vector<int> FijaUnoDeCada(std::size_t cada) {
  std::vector<int> fijados;
  const std::vector<int> anillos = AnillosColocados();
  for (std::size_t i = 0; i < anillos.size(); i += cada) {
    RecorreAnillo(anillos[i], [](int, TSesion& m) {
      if (EsReal(m)) m.flags |= TSesion::kFijada;
      return true;
    });
    fijados.push_back(anillos[i]);
  }
  return fijados;
}

// Every third placed ring fixed.
std::vector<int> FijaUnoDeCadaTres() { return FijaUnoDeCada(3); }

// Every cell on which the teachers of every fourth ring are free now
// prohibited ('z') in their own grids: those teachers can only trade slots
// among the ones they hold.
std::vector<int> ProhibeLoLibreDeProfes() {
  const int celdas = 2 * gNumDias * gHorasDia;
  std::vector<int> anillos;
  const std::vector<int> colocados = AnillosColocados();
  for (std::size_t i = 0; i < colocados.size(); i += 4) {
    RecorreAnillo(colocados[i], [&](int, const TSesion& m) {
      const int profe = ProfSesion(m);
      if (!EsReal(m) || profe < 0 || profe >= gNumProfes) return true;
      for (int c = 0; c < celdas; ++c)
        if (gProfes[profe].ocupacion[c] == kSinPosicion) gProfes[profe].cuadro[c] = kProhibida;
      return true;
    });
    anillos.push_back(colocados[i]);
  }
  return anillos;
}

// The rings in a room that lines of other groups use too (a laboratory,
// say): a move that places them where only their group and teacher are free
// puts two groups in the room.
std::vector<int> AulasCompartidas() {
  std::map<int, std::vector<int>> gruposPorAula;
  for (int i = 0; i <= gUltimaSesion; ++i) {
    const TSesion& m = gSesiones[i];
    if (!EsReal(m) || m.posicion < 0 || AulaSesion(m) < 0) continue;
    std::vector<int>& grupos = gruposPorAula[AulaSesion(m)];
    if (std::find(grupos.begin(), grupos.end(), GrupSesion(m)) == grupos.end()) grupos.push_back(GrupSesion(m));
  }
  std::vector<int> anillos;
  for (int a : AnillosColocados()) {
    bool compartida = false;
    RecorreAnillo(a, [&](int, const TSesion& m) {
      compartida = compartida || (EsReal(m) && AulaSesion(m) >= 0 && gruposPorAula[AulaSesion(m)].size() > 1);
      return !compartida;
    });
    if (compartida) anillos.push_back(a);
  }
  return anillos;
}

// The rings of several members (the sessions of a connection): they move
// only whole, at one time.
std::vector<int> Conexiones() {
  std::vector<int> anillos;
  for (int a : AnillosColocados())
    if (MiembrosReales(a) > 1) anillos.push_back(a);
  return anillos;
}

// (group, day, subject) of each placed session of a real line: twice the
// same key is the same subject twice on a day.
std::map<std::tuple<int, int, int>, int> AsignaturasPorDia() {
  std::map<std::tuple<int, int, int>, int> cuenta;
  const int medias = 2 * gHorasDia;
  for (int i = 0; i <= gUltimaSesion; ++i) {
    const TSesion& s = gSesiones[i];
    if (EsSesionDelHorario(s) && s.posicion >= 0) ++cuenta[{GrupSesion(s), s.posicion / medias, s.asig}];
  }
  return cuenta;
}

const Trampa kTrampas[] = {
    {"NuncaMueveUnaSesionFijada", FijaUnoDeCadaTres, true},
    {"NuncaPoneAUnProfesorEnUnaHoraProhibida", ProhibeLoLibreDeProfes, false},
    {"NuncaJuntaDosGruposEnUnAula", AulasCompartidas, false},
    {"MantieneJuntasLasConexiones", Conexiones, false},
};

class TrampaTest : public MejorarTest, public ::testing::WithParamInterface<Trampa> {};

TEST_P(TrampaTest, NoCaeEnLaTrampa) {
  Coloca(Escuela::Mediana);
  const std::vector<int> guardados = GetParam().planta();
  ASSERT_FALSE(guardados.empty());
  InstalaTablasGenerador();
  EsperaLimpio();
  const auto antes = EstadoDe(guardados);
  const ResultadoMejorar r = Mejora();
  EsperaMejorCompleto(r);
  EXPECT_GT(r.progreso.aceptados, 0) << "the trap leaves nothing to move";
  if (GetParam().quietos) {
    EXPECT_EQ(EstadoDe(guardados), antes);
  }
}

INSTANTIATE_TEST_SUITE_P(Trampas, TrampaTest, ::testing::ValuesIn(kTrampas),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The day rule, as the run loops keep it: a subject once a day for a group,
// but for the lessons the rule lets meet. With no weight on repeats and much
// on gaps, exchanges that skipped the rule would join a group's lessons of
// one subject wherever that closes gaps.
TEST_F(MejorarTest, NuncaPoneDosVecesLaMismaAsignaturaEnElDia) {
  Coloca(Escuela::Mediana);
  const auto antes = AsignaturasPorDia();
  int dobles = 0;
  for (const auto& [clave, veces] : antes) dobles += veces - 1;
  ASSERT_EQ(dobles, MideCalidadHorario().repeticionesDia);
  OpcionesMejorar o;
  o.semilla = kSemilla;
  o.limiteMs = 0;
  o.limitePasos = kPasos;
  o.pesos.repeticionDia = 0;
  const ResultadoMejorar r = ::Mejora(o);
  EXPECT_EQ(SinColocar(), 0);
  EsperaLimpio();
  EXPECT_LT(r.progreso.penalizacion, r.progreso.penalizacionInicio);
  for (const auto& [clave, veces] : AsignaturasPorDia()) {
    const auto it = antes.find(clave);
    EXPECT_LE(veces, std::max(1, it == antes.end() ? 0 : it->second))
        << "group " << std::get<0>(clave) << ", day " << std::get<1>(clave) << ", subject " << std::get<2>(clave);
  }
}

// ---- the planner's wishes ----

// A wish laid on a complete timetable: a spread wish on every subject, and a
// gap limit for every teacher, hard or weighed. With limiteDelInicio the
// weekly limit is the most gaps a teacher has at the start, so that every
// teacher keeps it there.
struct CasoDeseos {
  const char* que;
  int pesoReparto;
  DeseoHuecos general;
  bool limiteDelInicio = false;
  bool sinPesoDeHuecos = false;  // gaps, and hard limits broken, cost nothing
};

void PrintTo(const CasoDeseos& c, std::ostream* os) { *os << c.que; }

int MasHuecosDeUnProfe(const CalidadHorario& c) {
  int mas = 0;
  for (const CalidadProfe& p : c.profes) mas = std::max(mas, p.huecos);
  return mas;
}

class DeseosTest : public MejorarTest, public ::testing::WithParamInterface<CasoDeseos> {
 protected:
  void TearDown() override {
    gDeseoHuecosGeneral = 0;
    MejorarTest::TearDown();
  }
};

// A hard gap limit is broken no more often than at the start, even when nothing else in the sum asks for it (no weight on gaps,
// where a move that skipped the rule would scatter them freely).
TEST_P(DeseosTest, NingunLimiteObligatorioSeRompe) {
  const CasoDeseos& caso = GetParam();
  Coloca(Escuela::Mediana);
  for (int i = 0; i <= gUltimaSesion; ++i)
    if (gSesiones[i].asig >= 0 && gSesiones[i].asig < gMaxNomAsig)
      PonPesoRepartoDias(gNomAsig[gSesiones[i].asig], caso.pesoReparto);
  DeseoHuecos deseo = caso.general;
  if (caso.limiteDelInicio) deseo.maxSemana = MasHuecosDeUnProfe(MideCalidadHorario());
  gDeseoHuecosGeneral = CodificaDeseoHuecos(deseo);
  const CalidadHorario antes = MideCalidadHorario();
  ASSERT_TRUE(antes.conDeseos);
  OpcionesMejorar o;
  o.semilla = kSemilla;
  o.limiteMs = 0;
  o.limitePasos = kPasos;
  if (caso.sinPesoDeHuecos) o.pesos.huecoProfe = o.pesos.huecoGrupo = o.pesos.deseoObligatorio = 0;
  const ResultadoMejorar r = ::Mejora(o);
  EXPECT_EQ(SinColocar(), 0);
  EsperaLimpio();
  const CalidadHorario despues = MideCalidadHorario();
  EXPECT_EQ(r.progreso.actual, despues);
  EXPECT_LE(despues.deseosHuecosIncumplidos, antes.deseosHuecosIncumplidos);
  if (caso.limiteDelInicio) {
    EXPECT_EQ(despues.deseosHuecosIncumplidos, 0);
  }
  // The day rule keeps this school's subjects once a day, so the spread
  // penalty has nothing to lower here; it must not rise.
  EXPECT_LE(despues.penalizacionReparto, antes.penalizacionReparto);
  EXPECT_EQ(despues.penalizacionReparto, despues.sesionesMismoDia * caso.pesoReparto);
  if (caso.sinPesoDeHuecos) {
    EXPECT_GT(antes.deseosHuecosIncumplidos, 0) << "no hard limit broken to start from";
    EXPECT_GT(r.progreso.porDeseos, 0) << "no exchange was taken back for the hard limits";
  }
}

// Every plain session of type 'G', as a school that lets a subject meet
// twice a day gives it: nothing keeps a subject once a day.
void SinReglaDelDia() {
  for (int i = 0; i <= gUltimaSesion; ++i)
    if (EsReal(gSesiones[i]) && gSesiones[i].tipo != 'B') gSesiones[i].tipo = 'G';
}

// Without the day rule (every plain session of type 'G', as a school that
// lets a subject meet twice a day gives it) nothing keeps a subject once a
// day: a first run that weighs only the gaps joins lessons of one subject.
// A weighed wish to spread every subject over the week is then what keeps
// them apart: from that timetable and seed, with the repeats themselves
// weighing nothing and the wish above the gaps, Mejorar lowers the sessions
// against the wish where the same run with the wish weighing nothing leaves
// more of them; both leave every session placed and the checker clean.
TEST_F(MejorarTest, SinLaReglaDelDiaElRepartoBaja) {
  constexpr int kPesoReparto = 100;
  Coloca(Escuela::Mediana);
  SinReglaDelDia();
  PesosMejorar soloHuecos;
  soloHuecos.repeticionDia = soloHuecos.diaUnaClase = soloHuecos.ultimaHora = 0;
  Mejora(kPasos, soloHuecos, kSinRehacer);
  for (int a = 0; a < gNumNomAsig; ++a) PonPesoRepartoDias(gNomAsig[a], kPesoReparto);
  const std::string inicio = ComponeColocaciones();
  const CalidadHorario antes = MideCalidadHorario();
  ASSERT_GT(antes.sesionesMismoDia, 0) << "the first run kept every subject once a day";
  // A session against the wish costs twice a gap: lessons joined to close a
  // gap are worth parting again.
  PesosMejorar conReparto;
  conReparto.repeticionDia = 0;
  conReparto.repartoPorCien = 2 * conReparto.huecoProfe;
  PesosMejorar sinReparto = conReparto;
  sinReparto.repartoPorCien = 0;
  std::vector<CalidadHorario> tras;
  for (const PesosMejorar& pesos : {sinReparto, conReparto}) {
    ASSERT_TRUE(InstalaColocaciones(inicio));
    const ResultadoMejorar r = Mejora(kPasos, pesos);
    EXPECT_EQ(SinColocar(), 0);
    EsperaLimpio();
    tras.push_back(MideCalidadHorario());
    EXPECT_EQ(r.progreso.actual, tras.back());
    EXPECT_EQ(r.progreso.penalizacion, PenalizacionCalidad(tras.back(), pesos));
    EXPECT_LT(r.progreso.penalizacion, r.progreso.penalizacionInicio);
  }
  RecordProperty("reparto", std::to_string(antes.sesionesMismoDia) + " -> " +
                                std::to_string(tras[1].sesionesMismoDia) + " (" +
                                std::to_string(tras[0].sesionesMismoDia) + " without the wish)");
  EXPECT_EQ(tras[1].penalizacionReparto, tras[1].sesionesMismoDia * kPesoReparto);
  EXPECT_LT(tras[1].sesionesMismoDia, antes.sesionesMismoDia);
  EXPECT_LT(tras[1].repeticionesDia, antes.repeticionesDia);
  EXPECT_LT(tras[1].sesionesMismoDia, tras[0].sesionesMismoDia);
  for (int a = 0; a < gNumNomAsig; ++a) PonPesoRepartoDias(gNomAsig[a], 0);
}

// A timetable that repeats subjects in many of its groups' days, as a first
// run that weighs only the gaps leaves one without the day rule, with one
// ring in ten fixed (some repeats among them), on the medium school.
MejorarTest::ConRepeticiones MejorarTest::PreparaRepeticiones() {
  Coloca(Escuela::Mediana);
  SinReglaDelDia();
  PesosMejorar soloHuecos;
  soloHuecos.repeticionDia = soloHuecos.diaUnaClase = soloHuecos.ultimaHora = 0;
  Mejora(kPasos, soloHuecos, kSinRehacer);
  ConRepeticiones desde;
  desde.fijados = FijaUnoDeCada(10);
  InstalaTablasGenerador();
  desde.quietos = EstadoDe(desde.fijados);
  desde.inicio = ComponeColocaciones();
  desde.antes = MideCalidadHorario();
  return desde;
}

// A short run that weighs the repeats far above the gaps.
OpcionesMejorar ContraLasRepeticiones(long long pasos) {
  OpcionesMejorar o;
  o.semilla = kSemilla;
  o.limiteMs = 0;
  o.limitePasos = pasos;
  o.pesos.huecoProfe = o.pesos.huecoGrupo = 1;
  o.pesos.repeticionDia = 30;
  return o;
}

// A run from `inicio` and what every run keeps there: all placed, the
// checker clean, the fixed rings where they were, the run left in the state
// it reports.
ResultadoMejorar MejorarTest::MejoraGuardando(const ConRepeticiones& desde, const OpcionesMejorar& o) {
  EXPECT_TRUE(InstalaColocaciones(desde.inicio));
  const ResultadoMejorar r = ::Mejora(o);
  EXPECT_EQ(SinColocar(), 0);
  EsperaLimpio();
  EXPECT_EQ(EstadoDe(desde.fijados), desde.quietos);
  EXPECT_EQ(r.progreso.actual, MideCalidadHorario());
  return r;
}

// Without the day rule, a first run that weighs only the gaps leaves a
// subject twice on many days. From there, with one ring in ten fixed (some
// repeats among them), a short run that weighs the repeats far above the
// gaps leaves fewer of them with steps aimed at the repeats than the same
// run from the same timetable and seed with steps drawn at random alone,
// and every guarantee holds: all placed, the checker clean, the fixed
// rings where they were.
TEST_F(MejorarTest, LasRepeticionesSeVanAOtroDia) {
  constexpr long long kPasosCortos = 1500;
  const ConRepeticiones desde = PreparaRepeticiones();
  const CalidadHorario& antes = desde.antes;
  ASSERT_GE(antes.repeticionesDia, 10) << "the first run joined too few lessons";
  OpcionesMejorar o = ContraLasRepeticiones(kPasosCortos);
  std::vector<int> repeticiones;
  for (const int pasosPorRepeticion : {0, kPasosPorRepeticion}) {
    o.pasosPorRepeticion = pasosPorRepeticion;
    const ResultadoMejorar r = MejoraGuardando(desde, o);
    const CalidadHorario despues = MideCalidadHorario();
    EXPECT_LE(r.progreso.aRepeticionesAceptadas, r.progreso.aRepeticiones);
    EXPECT_LE(r.progreso.aRepeticiones, r.progreso.intercambios);
    if (pasosPorRepeticion == 0) {
      EXPECT_EQ(r.progreso.aRepeticiones, 0);
    } else {
      EXPECT_GT(r.progreso.aRepeticionesAceptadas, 0);
    }
    repeticiones.push_back(despues.repeticionesDia);
  }
  RecordProperty("repeticiones", std::to_string(antes.repeticionesDia) + " -> " + std::to_string(repeticiones[1]) +
                                     " (" + std::to_string(repeticiones[0]) + " drawn at random alone)");
  EXPECT_LT(repeticiones[1], repeticiones[0]);
  EXPECT_LT(repeticiones[1], antes.repeticionesDia);
}

// Late acceptance keeps the weighted sum wandering up and down on a plateau
// long after the descent found its best: a plateau is a stretch of steps in
// which the descent's own best does not better, whatever the sum does, so a
// run of many such stretches remakes a part after each of them.
TEST_F(MejorarTest, UnaBajadaQueNoMejoraRehaceAunqueLaSumaVague) {
  constexpr long long kPasosLargos = 6000;
  constexpr long long kPlateau = 400;
  Coloca(Escuela::Mediana);
  const ResultadoMejorar r = Mejora(kPasosLargos, PesosMejorar{}, kPlateau);
  EXPECT_EQ(SinColocar(), 0);
  EsperaLimpio();
  const ProgresoMejorar& p = r.progreso;
  EXPECT_EQ(p.actual, MideCalidadHorario());
  EXPECT_EQ(p.penalizacion, p.penalizacionMejor);
  EXPECT_LT(p.penalizacion, p.penalizacionInicio);
  RecordProperty("rehechos", std::to_string(p.rehechos) + " (" + std::to_string(p.rehechosFallidos) + " fallidos)");
  EXPECT_GE(p.rehechos, 3);
}

// Remakings alone at work (no step aims at a repeat, a plateau of a few
// steps): from the same timetable and seed, those that take out the days of
// the best state's repeats leave fewer repeats than those that take out a
// third of the rings at random, and every guarantee holds: all placed, the
// checker clean, the fixed rings where they were, the run left in its best
// state.
TEST_F(MejorarTest, RehacerLosDiasDeLasRepeticionesLasAcaba) {
  constexpr long long kPasosCortos = 1500;
  constexpr long long kPlateauCorto = 60;
  const ConRepeticiones desde = PreparaRepeticiones();
  const CalidadHorario& antes = desde.antes;
  ASSERT_GE(antes.repeticionesDia, 10) << "the first run joined too few lessons";
  OpcionesMejorar o = ContraLasRepeticiones(kPasosCortos);
  o.pasosSinMejora = kPlateauCorto;
  o.pasosPorRepeticion = 0;
  std::vector<int> repeticiones;
  for (const int repeticionesRehechas : {0, kRepeticionesRehechas}) {
    o.repeticionesRehechas = repeticionesRehechas;
    const ResultadoMejorar r = MejoraGuardando(desde, o);
    const CalidadHorario despues = MideCalidadHorario();
    EXPECT_EQ(r.progreso.penalizacion, r.progreso.penalizacionMejor);
    EXPECT_EQ(r.progreso.aRepeticiones, 0);
    EXPECT_GT(r.progreso.rehechos, r.progreso.rehechosFallidos) << "no part was remade";
    repeticiones.push_back(despues.repeticionesDia);
  }
  RecordProperty("repeticiones", std::to_string(antes.repeticionesDia) + " -> " + std::to_string(repeticiones[1]) +
                                     " (" + std::to_string(repeticiones[0]) + " remaking a third at random)");
  EXPECT_LT(repeticiones[1], repeticiones[0]);
  EXPECT_LT(repeticiones[1], antes.repeticionesDia);
}

// A repeat of a subject that meets its group every day cannot end: with one
// subject a group, on a school whose groups have lessons every day, every
// repeat is such a one, and a remaking that aimed at them would remake
// days in vain. The run is then the very one of remakings at random: the
// same steps, the same timetable.
TEST_F(MejorarTest, UnaRepeticionQueNoPuedeAcabarNoGuiaLasRehechuras) {
  constexpr long long kPlateauCorto = 60;
  Coloca(Escuela::Pequena);
  SinReglaDelDia();
  std::map<int, int> asignaturaDelGrupo;
  for (int i = 0; i <= gUltimaSesion; ++i) {
    TSesion& s = gSesiones[i];
    if (EsReal(s) && GrupSesion(s) >= 0) s.asig = asignaturaDelGrupo.try_emplace(GrupSesion(s), s.asig).first->second;
  }
  const std::string inicio = ComponeColocaciones();
  ASSERT_GT(MideCalidadHorario().repeticionesDia, 0);
  OpcionesMejorar o = ContraLasRepeticiones(kPasos);
  o.pasosSinMejora = kPlateauCorto;
  std::vector<std::string> horarios;
  std::vector<ResultadoMejorar> resultados;
  for (const int repeticionesRehechas : {0, kRepeticionesRehechas}) {
    ASSERT_TRUE(InstalaColocaciones(inicio));
    o.repeticionesRehechas = repeticionesRehechas;
    resultados.push_back(::Mejora(o));
    horarios.push_back(CodificaPosiciones());
    EXPECT_EQ(SinColocar(), 0);
    EsperaLimpio();
  }
  EXPECT_GT(resultados[0].progreso.rehechos, 0);
  EXPECT_GT(resultados[0].progreso.mejor.repeticionesDia, 0);
  EXPECT_EQ(resultados[1].progreso.rehechos, resultados[0].progreso.rehechos);
  EXPECT_EQ(resultados[1].progreso.aceptados, resultados[0].progreso.aceptados);
  EXPECT_EQ(horarios[1], horarios[0]);
}

// The lessons of each group, day and subject counted here on their own: the
// distinct starts of its sessions (option classes at one start are one
// lesson).
std::map<std::tuple<int, int, int>, std::set<int>> IniciosPorDia() {
  std::map<std::tuple<int, int, int>, std::set<int>> inicios;
  const int medias = 2 * gHorasDia;
  for (int i = 0; i <= gUltimaSesion; ++i) {
    const TSesion& s = gSesiones[i];
    if (!EsSesionDelHorario(s) || s.posicion < 0 || GrupSesion(s) < 0 || s.asig < 0) continue;
    inicios[{GrupSesion(s), s.posicion / medias, s.asig}].insert(s.posicion % medias);
  }
  return inicios;
}

// The starts of the lessons of session i's group and subject on its day.
std::set<int> InicioDelDia(int i) {
  const TSesion& s = gSesiones[i];
  return IniciosPorDia()[{GrupSesion(s), s.posicion / (2 * gHorasDia), s.asig}];
}

// Repeats in the day: for each group, day and subject, the lessons beyond
// the first.
int RepeticionesContadas() {
  int repeticiones = 0;
  for (const auto& [clave, dia] : IniciosPorDia()) repeticiones += static_cast<int>(dia.size()) - 1;
  return repeticiones;
}

// One measurer kept while the timetable changes, as the search keeps it:
// after every exchange it measures what a new one measures, and the
// repeats it counts are the ones counted here on their own. Without the day
// rule and with a wish to spread every subject, the exchanges make and
// undo repeats and sessions against the wish all the time.
TEST_F(MejorarTest, UnMedidorQueSigueLosCambiosMideComoUnoNuevo) {
  Coloca(Escuela::Mediana);
  SinReglaDelDia();
  for (int a = 0; a < gNumNomAsig; a += 2) PonPesoRepartoDias(gNomAsig[a], 100);
  AnillosAMano aMano;
  const AnillosHorario& anillos = aMano.anillos;
  IntercambioKempe kempe(anillos, aMano.niveles);
  const MedidorCalidad medidor;
  const int medias = 2 * gHorasDia;
  std::set<int> repeticionesVistas, repartosVistos;
  const auto Comprueba = [&](int k, int d) {
    const CalidadHorario medida = medidor.Mide();
    EXPECT_EQ(medida, MideCalidadHorario()) << "after moving ring " << k << " by " << d;
    EXPECT_EQ(medida.repeticionesDia, RepeticionesContadas()) << "after moving ring " << k << " by " << d;
    EXPECT_EQ(static_cast<int>(medidor.Repetidas().size()), medida.repeticionesDia);
    for (const int r : medidor.Repetidas()) {
      const TSesion& s = gSesiones[r];
      const auto inicios = InicioDelDia(r);
      ASSERT_GE(inicios.size(), 2U) << "session " << r << " listed as a repeat";
      EXPECT_EQ(medidor.LeccionesDelDia(r, s.posicion / medias), static_cast<int>(inicios.size())) << "session " << r;
    }
    repeticionesVistas.insert(medida.repeticionesDia);
    repartosVistos.insert(medida.sesionesMismoDia);
  };
  int hechos = 0;
  for (int vez = 0; vez < 3; ++vez) {
    for (int k = 0; k < anillos.Cuenta(); ++k) {
      if (anillos[k].fijo) continue;
      // Another day, at another time of it, so that every day is met.
      const int d = medias * (1 + (k + vez) % (gNumDias - 1)) + Paso() * ((k + vez) % 3 - 1);
      if (kempe.Intercambia(k, d) != FinIntercambio::Hecho) continue;
      ++hechos;
      Comprueba(k, d);
    }
  }
  RecordProperty("intercambios", hechos);
  EXPECT_GT(hechos, 50);
  EXPECT_GT(repeticionesVistas.size(), 5U) << "the exchanges hardly changed the repeats";
  EXPECT_GT(repartosVistos.size(), 5U) << "the exchanges hardly changed the sessions against the wish";
  for (int a = 0; a < gNumNomAsig; ++a) PonPesoRepartoDias(gNomAsig[a], 0);
}

constexpr int kSinLimite = kSinLimiteHuecos;

const CasoDeseos kCasosDeseos[] = {
    {"RepartoDelCien", 100, {}},
    {"RepartoYLimiteSemanalObligatorio", 50, {kSinLimite, kSinLimite, 0, true}, true},
    {"SinHuecosEnElDiaObligatorioYSinPesoDeHuecos", 0, {kSinLimite, 0, 0, true}, false, true},
};

INSTANTIATE_TEST_SUITE_P(Deseos, DeseosTest, ::testing::ValuesIn(kCasosDeseos),
                         [](const auto& info) { return std::string(info.param.que); });

}  // namespace

// The generation's mending of a complete timetable that breaks a hard gap
// limit: it ends at the first step after which every limit holds, in that
// state.
TEST_F(DeseosTest, RepararLosDeseosTerminaAlCumplirlos) {
  Coloca(Escuela::Mediana);
  ASSERT_FALSE(IncumpleDeseosObligatorios());
  const int mas = MasHuecosDeUnProfe(MideCalidadHorario());
  ASSERT_GT(mas, 1);
  gDeseoHuecosGeneral = CodificaDeseoHuecos({mas - 1, kSinLimite, 0, true});
  ASSERT_TRUE(IncumpleDeseosObligatorios());
  const std::string inicio = ComponeColocaciones();
  // No time bound: the fixture's clock runs kMsEntreBombeos a reading.
  const ResultadoMejorar r = ReparaDeseosObligatorios(kSemilla, 0, PesosMejorar{});
  EXPECT_EQ(r.fin, FinMejorar::DeseosCumplidos);
  EXPECT_EQ(SinColocar(), 0);
  EsperaLimpio();
  EXPECT_FALSE(IncumpleDeseosObligatorios());
  EXPECT_EQ(r.progreso.actual, MideCalidadHorario());
  // The same seed's Mejorar walks the same steps: one step fewer still
  // breaks a limit, and as many leave the timetable the mending left. Its
  // plateaus are the mending's (the default), or it would remake parts at
  // other steps.
  const std::string reparado = ComponeColocaciones();
  for (const long long pasos : {r.progreso.pasos - 1, r.progreso.pasos}) {
    ASSERT_TRUE(InstalaColocaciones(inicio));
    EXPECT_EQ(Mejora(pasos, PesosMejorar{}, 0).fin, FinMejorar::Limite);
    EXPECT_EQ(IncumpleDeseosObligatorios(), pasos < r.progreso.pasos) << pasos;
  }
  EXPECT_EQ(ComponeColocaciones(), reparado);
  RecordProperty("pasos", std::to_string(r.progreso.pasos));
}

// The end-game's moves for a block of options across a year, on schools
// small enough to know every move: the block's teacher P00 is held by a
// fixed tutorial at the first hour, and at another hour every class has a
// lesson, more lessons than the other moves of a step clear. The classes'
// holes are either together at the tutorial's hour (the swap of two periods
// takes them to the block) or split between two hours (each lesson in the
// way goes into its own class's hole, pushing another class's lesson out of
// its way or staying out where it has none).

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "horario_entero_prueba.h"
#include "engine/anillos.h"
#include "engine/disponibilidad.h"
#include "engine/modelo.h"
#include "fixtures/llenado.h"
#include "fixtures/sesiones.h"
#include "generation/anillos_horario.h"
#include "generation/azar.h"
#include "generation/completar.h"
#include "generation/evaluacion.h"
#include "generation/reunion_huecos.h"
#include "generation/tablas_generador.h"

namespace cambio_periodos {

using horario_entero::SinColocar;

// More classes than one step's exchanges (eight, each moving one lesson)
// and the displacement search after them (ten rings) can move out of the
// block's way: only the move under test makes room in one step.
constexpr int kClases = 2 * kMaxAnillosDesplazar;
constexpr int kMitad = kClases / 2;
constexpr int kHoras = 3;
// Half-slots of the three hours of the week's one day.
constexpr int kPrimera = 0, kSegunda = 2, kTercera = 4;
constexpr std::uint64_t kSemilla = 3;
constexpr long long kPasosRechazo = 200;
constexpr int kConexionBloque = 1;
constexpr char kProhibida = 'z';

// Lines, by kind and class: the block ("OPT", teacher P<i>, one
// connection, never at the third hour), a lesson at the second hour ("LEN",
// teacher L<i>), a second lesson ("MAT", teacher M<i>), and the tutorial of
// the other year, taught by P00, and a lesson of another class of that
// year ("ING", 2B), last.
enum Tipo { kBloque, kLengua, kMates, kTipos };
int Linea(Tipo tipo, int clase) { return tipo * kClases + clase; }
constexpr int kLineaTutoria = kTipos * kClases;
constexpr int kLineaOtra = kLineaTutoria + 1;

void AnadeLinea(const char* asig, const std::string& grupo, const std::string& profe, int conexion) {
  TLineaAsig& t = gLineas[gNumLineas];
  t.ID = gNumLineas++;
  std::strcpy(t.ASIG, asig);
  std::strcpy(t.GRUP, grupo.c_str());
  std::strcpy(t.PROF, profe.c_str());
  std::strcpy(t.SESI, "1");
  std::strcpy(t.NHORAS, "1");
  t.NCON = static_cast<std::int16_t>(conexion);
  if (conexion != kVacio) std::strcpy(t.SESICON, "1");
}

std::string Clase(int i) { return "1" + std::string(1, static_cast<char>('A' + i)); }

// profeOtra teaches ING to 2B.
void LlenaEscuela(const std::string& profeOtra) {
  fixtures::EmpiezaSemanaDeHoras(1, kHoras);
  for (const char* m : {"OPT", "LEN", "MAT", "TUT", "ING"}) fixtures::NuevaMateria(m, m);
  for (int i = 0; i < kClases; ++i) fixtures::NuevoGrupo(1, static_cast<char>('A' + i));
  fixtures::NuevoGrupo(2, 'A');
  fixtures::NuevoGrupo(2, 'B');
  fixtures::NuevoProfe("I00", "Ingles", "Letras");
  const struct {
    const char *asig, *profe;
    int conexion;
  } kLineas[kTipos] = {{"OPT", "P", kConexionBloque}, {"LEN", "L", kVacio}, {"MAT", "M", kVacio}};
  for (const auto& l : kLineas)
    for (int i = 0; i < kClases; ++i) fixtures::NuevoProfe(fixtures::Numerado(l.profe, i), l.asig, "Letras");
  for (const auto& l : kLineas)
    for (int i = 0; i < kClases; ++i) AnadeLinea(l.asig, Clase(i), fixtures::Numerado(l.profe, i), l.conexion);
  AnadeLinea("TUT", "2A", fixtures::Numerado("P", 0), kVacio);
  AnadeLinea("ING", "2B", profeOtra, kVacio);
}

// The first session of a line.
int SesionDe(int linea) {
  for (int i = 0; i <= gUltimaSesion; ++i)
    if (gSesiones[i].linea == linea) return i;
  return -1;
}

// Where a school puts each line's session at the start: kSinPosicion for
// the block.
using Reparto = int (*)(Tipo tipo, int clase);

// Every class's hole at the first hour: MAT at the third.
int HuecosJuntos(Tipo tipo, int) {
  if (tipo == kBloque) return kSinPosicion;
  return tipo == kLengua ? kSegunda : kTercera;
}

// Half the classes have their hole at the first hour, half at the third:
// MAT fills the other one.
int HuecosRepartidos(Tipo tipo, int clase) {
  if (tipo == kLengua) return kSegunda;
  if (tipo == kMates) return clase < kMitad ? kTercera : kPrimera;
  return kSinPosicion;
}

class CambioPeriodosTest : public HorarioEnteroTest {
 protected:
  // The school with the tutorial fixed at the first hour, 2B's lesson where
  // ranuraOtra says and every other session where reparto says.
  void Prepara(Reparto reparto, const std::string& profeOtra = "I00", int ranuraOtra = kTercera) {
    LlenaEscuela(profeOtra);
    for (int i = 0; i < kClases; ++i)
      gLineas[Linea(kBloque, i)].cuadro[kTercera] = gLineas[Linea(kBloque, i)].cuadro[kTercera + 1] = kProhibida;
    ASSERT_TRUE(fixtures::ConstruyeSesiones());
    ReconstruyeBloques();
    InstalaTablasGenerador();
    fixtures::ColocaHorario([&](int linea, int) {
      if (linea == kLineaOtra) return ranuraOtra;
      return linea == kLineaTutoria ? kPrimera : reparto(static_cast<Tipo>(linea / kClases), linea % kClases);
    });
    RecorreAnillo(SesionDe(kLineaTutoria), [](int, TSesion& m) {
      m.flags |= TSesion::kFijada;
      return true;
    });
    ASSERT_EQ(SinColocar(), kClases);
    gEstadoGeneracion = kEnMarcha;
  }

  static ResultadoCompletar Completa(long long pasos) {
    OpcionesCompletar o;
    o.semilla = kSemilla;
    o.limiteMs = 0;
    o.limitePasos = pasos;
    return ::Completa(o);
  }
};

struct CasoBloque {
  const char* nombre;
  Reparto reparto;
  long long cambiosPeriodos, huecosReunidos;
  // Where each LEN ends: the hole of its class.
  int (*lenguaFinal)(int clase);
};

void PrintTo(const CasoBloque& c, std::ostream* os) { *os << c.nombre; }

const CasoBloque kCasosBloque[] = {
    {"HuecosJuntosCambiaDosHoras", HuecosJuntos, 1, 0, [](int) { return kPrimera; }},
    {"HuecosRepartidosLosReune", HuecosRepartidos, 0, 1,
     [](int clase) { return clase < kMitad ? kPrimera : kTercera; }},
};

class BloqueTest : public CambioPeriodosTest, public ::testing::WithParamInterface<CasoBloque> {};

// Neither hour the block may take is open to it as the timetable stands:
// the tutorial is fixed, and the lessons are more rings than a slot may
// displace. One step moves the year's lessons into the classes' holes and
// the block goes in at the second hour, with nothing forced.
TEST_P(BloqueTest, UnPasoLlevaLosHuecosDelCursoAlBloque) {
  const CasoBloque& caso = GetParam();
  Prepara(caso.reparto);
  const int bloque = SesionDe(Linea(kBloque, 0));
  int lista[kMaxDesplazados];
  EXPECT_GT(EvaluaCasilla(bloque, kSegunda, 0, 0, 0, 0, lista), kMaxAnillosDesplazar);
  EXPECT_NE(EvaluaCasilla(bloque, kPrimera, 0, 0, 0, 0, lista), 0);

  const ResultadoCompletar r = Completa(1);
  EXPECT_EQ(r.fin, FinCompletar::Completo);
  EXPECT_EQ(r.progreso.pasos, 1);
  EXPECT_EQ(r.progreso.cambiosPeriodos, caso.cambiosPeriodos);
  EXPECT_EQ(r.progreso.huecosReunidos, caso.huecosReunidos);
  EXPECT_EQ(r.progreso.abrirHueco.veces, 0);
  EXPECT_EQ(r.progreso.forzar.veces, 0);
  for (int i = 0; i < kClases; ++i) {
    EXPECT_EQ(gSesiones[SesionDe(Linea(kBloque, i))].posicion, kSegunda) << Clase(i);
    EXPECT_EQ(gSesiones[SesionDe(Linea(kLengua, i))].posicion, caso.lenguaFinal(i)) << Clase(i);
    EXPECT_EQ(gSesiones[SesionDe(Linea(kMates, i))].posicion, caso.reparto(kMates, i)) << Clase(i);
  }
  EXPECT_EQ(gSesiones[SesionDe(kLineaTutoria)].posicion, kPrimera);
  EsperaLimpio();
}

INSTANTIATE_TEST_SUITE_P(Huecos, BloqueTest, ::testing::ValuesIn(kCasosBloque),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The teacher of one lesson teaches 2B at the first hour: the swap takes
// that lesson out of the block's way and 2B's lesson out of its own, one
// session for the block's twenty, and the next step places it at an hour
// where its teacher is free.
TEST_F(CambioPeriodosTest, ElCambioSacaLaSesionDeOtroCursoQueEncuentra) {
  const int clase = kMitad;
  Prepara(HuecosJuntos, fixtures::Numerado("L", clase), kPrimera);
  const int otra = SesionDe(kLineaOtra);

  ResultadoCompletar r = Completa(1);
  EXPECT_EQ(r.progreso.cambiosPeriodos, 1);
  EXPECT_EQ(r.progreso.forzar.veces, 0);
  EXPECT_EQ(r.progreso.sinColocar, 1);
  EXPECT_LT(gSesiones[otra].posicion, 0);
  EXPECT_EQ(gSesiones[SesionDe(Linea(kLengua, clase))].posicion, kPrimera);
  for (int i = 0; i < kClases; ++i)
    EXPECT_EQ(gSesiones[SesionDe(Linea(kBloque, i))].posicion, kSegunda) << Clase(i);
  EsperaLimpio();

  r = Completa(kPasosRechazo);
  EXPECT_EQ(r.fin, FinCompletar::Completo);
  EXPECT_GT(gSesiones[otra].posicion, kPrimera);
  EsperaLimpio();
}

// One lesson may go only at the second hour: the swap, which would put it
// at the first, is refused every time, and the search ejects that lesson
// instead. It ends one session short (no timetable takes them all), the
// lesson never on a prohibited cell, the fixed tutorial where it was.
TEST_F(CambioPeriodosTest, UnCambioQueRompeUnaProhibicionSeRechaza) {
  Prepara(HuecosJuntos);
  const int prohibida = Linea(kLengua, kClases - 1);
  for (int s : {kPrimera, kTercera}) gLineas[prohibida].cuadro[s] = gLineas[prohibida].cuadro[s + 1] = kProhibida;

  const ResultadoCompletar r = Completa(kPasosRechazo);
  EXPECT_GT(r.progreso.cambiosPeriodosFallidos, 0);
  EXPECT_EQ(r.progreso.mejor, 1);
  EXPECT_EQ(SinColocar(), 1);
  EXPECT_LT(gSesiones[SesionDe(prohibida)].posicion, 0);
  for (int i = 0; i < kClases; ++i)
    EXPECT_EQ(gSesiones[SesionDe(Linea(kBloque, i))].posicion, kSegunda) << Clase(i);
  EXPECT_EQ(gSesiones[SesionDe(kLineaTutoria)].posicion, kPrimera);
  EsperaLimpio();
}

// The last class has its hole at the third hour, where its LEN teacher
// teaches 2B, and its MAT, at the first hour, may not go to the third: its
// LEN, in the block's way at the second hour, has no free slot of its own.
// A push makes room for it: 2B's lesson to the first hour, the LEN to the
// third. Without one, the LEN stays out or nothing moves.
constexpr int kClaseEmpujada = kClases - 1;
static_assert(kClaseEmpujada >= kMitad, "the class must have its hole at the third hour");

class EmpujeTest : public CambioPeriodosTest {
 protected:
  // otraSinSitio: 2B's lesson may not go to the first hour either, so the
  // push has nowhere to send it.
  void PreparaEmpuje(bool otraSinSitio) {
    Prepara(HuecosRepartidos, fixtures::Numerado("L", kClaseEmpujada), kTercera);
    Prohibe(Linea(kMates, kClaseEmpujada), kTercera);
    if (otraSinSitio) Prohibe(kLineaOtra, kPrimera);
  }

  static void Prohibe(int linea, int s) { gLineas[linea].cuadro[s] = gLineas[linea].cuadro[s + 1] = kProhibida; }

  // Where every lesson ends when the gathering took the block's hour: each
  // LEN in the hole of its class, but the last class's out when it was left
  // out, 2B's lesson at the first hour when it was pushed there.
  static void EsperaReunidos(bool empujada, bool fuera) {
    for (int i = 0; i < kClases; ++i) {
      const int lengua = i == kClaseEmpujada && fuera ? kSinPosicion : i < kMitad ? kPrimera : kTercera;
      EXPECT_EQ(gSesiones[SesionDe(Linea(kLengua, i))].posicion, lengua) << Clase(i);
      EXPECT_EQ(gSesiones[SesionDe(Linea(kMates, i))].posicion, HuecosRepartidos(kMates, i)) << Clase(i);
    }
    EXPECT_EQ(gSesiones[SesionDe(kLineaOtra)].posicion, empujada ? kPrimera : kTercera);
    EXPECT_EQ(gSesiones[SesionDe(kLineaTutoria)].posicion, kPrimera);
  }
};

void EsperaIgual(const InstantaneaHorario& a, const InstantaneaHorario& b) {
  EXPECT_EQ(a.ranuras, b.ranuras);
  ASSERT_EQ(a.elecciones.size(), b.elecciones.size());
  for (std::size_t i = 0; i < a.elecciones.size(); ++i) {
    EXPECT_EQ(a.elecciones[i].sesion, b.elecciones[i].sesion);
    EXPECT_EQ(a.elecciones[i].aula, b.elecciones[i].aula) << a.elecciones[i].sesion;
    EXPECT_EQ(a.elecciones[i].profe, b.elecciones[i].profe) << a.elecciones[i].sesion;
  }
}

struct CasoReunion {
  const char* nombre;
  bool otraSinSitio;
  int eslabones;
  int sesionesFuera;  // what may stay out
  bool reune;
  std::size_t empujados, fuera;
};

void PrintTo(const CasoReunion& c, std::ostream* os) { *os << c.nombre; }

const CasoReunion kCasosReunion[] = {
    {"EmpujaLaLeccionDeOtroCurso", false, 2, 0, true, 1, 0},
    {"SinEmpujarNoHaySitio", false, 1, 0, false, 0, 0},
    {"SinEmpujarLaLeccionQuedaFuera", false, 1, 1, true, 0, 1},
    {"ElEmpujadoSinSitioNoSeMueve", true, 2, 0, false, 0, 0},
    {"ElEmpujadoSinSitioDejaFueraLaLeccion", true, 2, 1, true, 0, 1},
};

class ReunionTest : public EmpujeTest, public ::testing::WithParamInterface<CasoReunion> {};

// The gathering at the second hour on its own: the year's twenty lessons
// out of the block's way, the last one by a push where chains of two links
// are allowed, or left out where a session may stay out; and whatever it
// did, Deshaz gives the timetable back as it was, every slot and every
// chosen room and teacher.
TEST_P(ReunionTest, ReuneLosHuecosEnLaHoraDelBloqueYDeshaceTodo) {
  const CasoReunion& caso = GetParam();
  PreparaEmpuje(caso.otraSinSitio);
  AnillosHorario anillos;
  anillos.Reune();
  const int bloque = anillos.De(SesionDe(Linea(kBloque, 0)));
  std::vector<int> enMedio;
  ASSERT_TRUE(anillos.Bloqueadores(bloque, kSegunda, enMedio, true));
  ASSERT_EQ(enMedio.size(), static_cast<std::size_t>(kClases));
  const InstantaneaHorario antes = anillos.Toma();
  FuenteAzar azar(kSemilla);
  const std::int8_t niveles[4] = {};
  ReunionHuecos reunion(anillos, azar, niveles, caso.eslabones);

  EXPECT_EQ(reunion.Reune(enMedio, kSegunda, caso.sesionesFuera), caso.reune);
  if (caso.reune) {
    EXPECT_EQ(reunion.Empujados(), caso.empujados);
    EXPECT_EQ(reunion.Movidos().size(), kClases + caso.empujados);
    const std::vector<int> fuera(caso.fuera, anillos.De(SesionDe(Linea(kLengua, kClaseEmpujada))));
    EXPECT_EQ(reunion.Fuera(), fuera);
    EsperaReunidos(caso.empujados > 0, caso.fuera > 0);
    ASSERT_TRUE(anillos.Bloqueadores(bloque, kSegunda, enMedio, true));
    EXPECT_TRUE(enMedio.empty());
    EXPECT_EQ(SinColocar(), kClases + static_cast<int>(caso.fuera));  // the block, and what stayed out
    EsperaLimpio();
  }
  reunion.Deshaz();
  EXPECT_TRUE(reunion.Movidos().empty());
  EXPECT_TRUE(reunion.Fuera().empty());
  EsperaIgual(anillos.Toma(), antes);
  EXPECT_EQ(SinColocar(), kClases);
  EsperaLimpio();
}

INSTANTIATE_TEST_SUITE_P(Empuje, ReunionTest, ::testing::ValuesIn(kCasosReunion),
                         [](const auto& info) { return std::string(info.param.nombre); });

struct CasoPaso {
  const char* nombre;
  int eslabonesReunion;
  long long huecosReunidos, forzados;
  int sinColocar;
};

void PrintTo(const CasoPaso& c, std::ostream* os) { *os << c.nombre; }

const CasoPaso kCasosPaso[] = {
    {"ReuneDejandoFueraUnaLeccion", 1, 1, 0, 1},
    {"SinReunirSeFuerza", 0, 0, 1, kClases},
};

class PasoReunionTest : public EmpujeTest, public ::testing::WithParamInterface<CasoPaso> {};

// The end-game's first step on that school, where the last class's LEN
// has no slot of its own and no other move of a step makes room for the
// block: the gathering places the block at the second hour with that one
// lesson left out, one session for the block's twenty, and nothing forced;
// without it the block is forced in and every lesson in its way ejected.
TEST_P(PasoReunionTest, UnPasoColocaElBloque) {
  const CasoPaso& caso = GetParam();
  PreparaEmpuje(false);
  OpcionesCompletar o;
  o.semilla = kSemilla;
  o.limiteMs = 0;
  o.limitePasos = 1;
  o.eslabonesReunion = caso.eslabonesReunion;

  const ResultadoCompletar r = ::Completa(o);
  EXPECT_EQ(r.fin, FinCompletar::Limite);
  EXPECT_EQ(r.progreso.pasos, 1);
  EXPECT_EQ(r.progreso.huecosReunidos, caso.huecosReunidos);
  EXPECT_EQ(r.progreso.huecosEmpujados, 0);
  EXPECT_EQ(r.progreso.forzar.veces, caso.forzados);
  EXPECT_EQ(r.progreso.sinColocar, caso.sinColocar);
  EXPECT_EQ(SinColocar(), caso.sinColocar);
  for (int i = 0; i < kClases; ++i)
    EXPECT_EQ(gSesiones[SesionDe(Linea(kBloque, i))].posicion, kSegunda) << Clase(i);
  if (caso.huecosReunidos > 0) EsperaReunidos(false, true);
  EsperaLimpio();
}

INSTANTIATE_TEST_SUITE_P(Reunion, PasoReunionTest, ::testing::ValuesIn(kCasosPaso),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace cambio_periodos

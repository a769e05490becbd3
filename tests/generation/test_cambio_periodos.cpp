// The end-game's swap of two periods of a ring's groups, on a school small
// enough to know every move: a block of options across a year whose groups
// are free together at one hour only, where a teacher of the block is held
// by a fixed session, and full at the other hour with a lesson per class,
// more lessons than the other moves of a step clear.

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
#include "generation/completar.h"
#include "generation/evaluacion.h"
#include "generation/tablas_generador.h"

namespace cambio_periodos {

using horario_entero::SinColocar;

// More classes than one step's exchanges (eight, each moving one lesson)
// and the displacement search after them (ten rings) can move out of the
// block's way: only the swap makes room for the block in one step.
constexpr int kClases = 2 * kMaxAnillosDesplazar;
constexpr int kHoras = 2;
// Half-slots of the two hours of the week's one day.
constexpr int kHoraTutoria = 0, kHoraLecciones = 2;
constexpr std::uint64_t kSemilla = 3;
constexpr long long kPasosRechazo = 200;

// Lines 0 .. kClases - 1: the block ("OPT", one line per class, teacher
// P<i>, one connection); then a lesson per class ("LEN", teacher L<i>);
// last the tutorial of the other year, taught by the block's first teacher.
int LineaBloque(int clase) { return clase; }
int LineaLeccion(int clase) { return kClases + clase; }
constexpr int kLineaTutoria = 2 * kClases;
constexpr int kConexionBloque = 1;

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

void LlenaEscuela() {
  fixtures::EmpiezaSemanaDeHoras(1, kHoras);
  for (const char* m : {"OPT", "LEN", "TUT"}) fixtures::NuevaMateria(m, m);
  for (int i = 0; i < kClases; ++i) fixtures::NuevoGrupo(1, static_cast<char>('A' + i));
  fixtures::NuevoGrupo(2, 'A');
  for (int i = 0; i < kClases; ++i) {
    fixtures::NuevoProfe(fixtures::Numerado("P", i), "Optativa", "Letras");
    fixtures::NuevoProfe(fixtures::Numerado("L", i), "Lengua", "Letras");
  }
  for (int i = 0; i < kClases; ++i) AnadeLinea("OPT", Clase(i), fixtures::Numerado("P", i), kConexionBloque);
  for (int i = 0; i < kClases; ++i) AnadeLinea("LEN", Clase(i), fixtures::Numerado("L", i), kVacio);
  AnadeLinea("TUT", "2A", fixtures::Numerado("P", 0), kVacio);
}

// The first session of a line.
int SesionDe(int linea) {
  for (int i = 0; i <= gUltimaSesion; ++i)
    if (gSesiones[i].linea == linea) return i;
  return -1;
}

class CambioPeriodosTest : public HorarioEnteroTest {
 protected:
  // The lessons at their hour, the tutorial fixed at the other, the block
  // out: its classes are free together only where its teacher P00 is not.
  void Prepara() {
    LlenaEscuela();
    ASSERT_TRUE(fixtures::ConstruyeSesiones());
    ReconstruyeBloques();
    InstalaTablasGenerador();
    const int fuera = fixtures::ColocaHorario([](int linea, int) {
      if (linea == kLineaTutoria) return kHoraTutoria;
      return linea >= kClases ? kHoraLecciones : -1;
    });
    ASSERT_EQ(fuera, 1);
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

// Neither hour takes the block as the timetable stands: the tutorial is
// fixed, and the lessons are more rings than a slot may displace. One step
// swaps the year's two hours and the block goes in, with nothing forced.
TEST_F(CambioPeriodosTest, UnPasoCambiaLasDosHorasDelCursoYEntraElBloque) {
  Prepara();
  const int bloque = SesionDe(LineaBloque(0));
  int lista[kMaxDesplazados];
  EXPECT_GT(EvaluaCasilla(bloque, kHoraLecciones, 0, 0, 0, 0, lista), kMaxAnillosDesplazar);
  EXPECT_NE(EvaluaCasilla(bloque, kHoraTutoria, 0, 0, 0, 0, lista), 0);

  const ResultadoCompletar r = Completa(1);
  EXPECT_EQ(r.fin, FinCompletar::Completo);
  EXPECT_EQ(r.progreso.pasos, 1);
  EXPECT_EQ(r.progreso.cambiosPeriodos, 1);
  EXPECT_EQ(r.progreso.cambiarPeriodos.veces, 1);
  EXPECT_EQ(r.progreso.abrirHueco.veces, 0);
  EXPECT_EQ(r.progreso.forzar.veces, 0);
  for (int i = 0; i < kClases; ++i) {
    EXPECT_EQ(gSesiones[SesionDe(LineaBloque(i))].posicion, kHoraLecciones) << Clase(i);
    EXPECT_EQ(gSesiones[SesionDe(LineaLeccion(i))].posicion, kHoraTutoria) << Clase(i);
  }
  EXPECT_EQ(gSesiones[SesionDe(kLineaTutoria)].posicion, kHoraTutoria);
  EsperaLimpio();
}

// One lesson may not go at the tutorial's hour: the swap, which would put
// it there, is refused every time, and the search ejects that lesson
// instead. It ends one session short (no timetable takes them all), the
// lesson never on its prohibited cell, the fixed tutorial where it was.
TEST_F(CambioPeriodosTest, UnCambioQueRompeUnaProhibicionSeRechaza) {
  Prepara();
  const int prohibida = LineaLeccion(kClases - 1);
  gLineas[prohibida].cuadro[kHoraTutoria] = gLineas[prohibida].cuadro[kHoraTutoria + 1] = 'z';

  const ResultadoCompletar r = Completa(kPasosRechazo);
  EXPECT_GT(r.progreso.cambiosPeriodosFallidos, 0);
  EXPECT_EQ(r.progreso.mejor, 1);
  EXPECT_EQ(SinColocar(), 1);
  EXPECT_LT(gSesiones[SesionDe(prohibida)].posicion, 0);
  for (int i = 0; i < kClases; ++i)
    EXPECT_EQ(gSesiones[SesionDe(LineaBloque(i))].posicion, kHoraLecciones) << Clase(i);
  EXPECT_EQ(gSesiones[SesionDe(kLineaTutoria)].posicion, kHoraTutoria);
  EsperaLimpio();
}

}  // namespace cambio_periodos

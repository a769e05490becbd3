// One count of the sessions of a timetable, whoever gives it: the generation
// window's "SESIONES: Total:" and "Sin colocar:", the summary of
// palvex-generar and the warning of palvex-publicar agree on every example
// school, read from the same file. A session of several steps is one
// session, however many records the session list holds for it, and a filler
// cell of a connection block is none: on the small school, whose sessions
// are counted here by hand from its study plan, neither the number of
// records nor the index of the last one is the count.

#include <QLabel>
#include <optional>
#include <regex>
#include <string>

#include "engine/sesiones_horario.h"
#include "fixtures/archivo_escuela.h"
#include "generation/completar.h"
#include "orden_externa.h"
#include "test_dialogo_soporte.h"

namespace dialogo_prueba {
namespace {

constexpr char kEntrada[] = "ESCUELA.DAT";
constexpr char kGenerado[] = "ESCUELA-generado.DAT";
// The small school's study plan: per group 4 + 4 + 3 + 3 + 3 + 3 lessons of
// its six main subjects, 1 + 2 + 2 + 1 of EF (one of two hours), TEC, MUS and
// PLA (one of two hours), and TUT, REL, VAL one each: 29; four groups.
constexpr int kSesionesPequena = 4 * 29;

// What palvex-generar's summary says: placed and total.
struct Colocadas {
  int colocadas = -1, total = -1;
};

Colocadas Genera(const fs::path& carpeta) {
  const test_support::Ejecucion e = test_support::EjecutaEn(
      PALVEX_GENERAR, carpeta, {kEntrada, "--estrategia", "PonerTodas", "--busquedas", "1", "--limite", "2"});
  std::smatch m;
  static const std::regex kResumen("colocadas=(\\d+)/(\\d+) .*\n");
  EXPECT_TRUE(std::regex_match(e.salida, m, kResumen)) << e.salida << e.errores;
  if (m.empty()) return {};
  return {std::stoi(m[1]), std::stoi(m[2])};
}

// The sessions palvex-publicar says are unplaced; 0 when it says nothing.
int SinColocarAlPublicar(const fs::path& carpeta, const char* archivo) {
  const test_support::Ejecucion e =
      test_support::EjecutaEn(PALVEX_PUBLICAR, carpeta, {archivo, "--web", std::string("web-") + archivo});
  EXPECT_EQ(e.estado, 0) << e.errores;
  std::smatch m;
  static const std::regex kAviso("palvex-publicar: (\\d+) sesi(ón está|ones están) sin colocar: .*\n");
  if (!std::regex_search(e.errores, m, kAviso)) return 0;
  return std::stoi(m[1]);
}

// What the window shows as a "Completar" that places nothing ends.
struct Ventana {
  std::string total, sinColocar, linea;
};

class SesionesDelHorarioTest : public DialogoTest {
 protected:
  void TearDown() override {
    FijaCompletar(nullptr);
    DialogoTest::TearDown();
  }

  Ventana CompletarSinColocarNada() {
    FijaCompletar([](const OpcionesCompletar&, const AvisoCompletar& aviso) {
      ProgresoCompletar p;
      aviso(p);
      return ResultadoCompletar{FinCompletar::Limite, p};
    });
    auto d = Dialogo();
    d->BCompletarClick();
    const auto texto = [&](const char* nombre) { return d->findChild<QLabel*>(nombre)->text().toStdString(); };
    return {texto("labTotSes"), texto("labSinColSes"), texto("labCompletar")};
  }
};

TEST_F(SesionesDelHorarioTest, LaVentanaYLasOrdenesDanLaMismaCuenta) {
  for (const fixtures::EscuelaNombrada& escuela : fixtures::EscuelasDeEjemplo()) {
    SCOPED_TRACE(escuela.nombre);
    const fs::path carpeta = carpeta_ / escuela.nombre;
    fs::create_directories(carpeta);
    ASSERT_TRUE(fixtures::EscribeEscuela(escuela.escuela, carpeta / kEntrada));

    // The file as written: its session list built, nothing placed.
    const Colocadas generadas = Genera(carpeta);
    ASSERT_GT(generadas.total, 0);
    EXPECT_EQ(SinColocarAlPublicar(carpeta, kEntrada), generadas.total);
    ASSERT_TRUE(fixtures::CargaArchivoHorario(carpeta / kEntrada));
    gEstadoDocumento.SesionesRehechas();
    gHaySolucion = 1;
    const SesionesHorario sesiones = CuentaSesionesHorario();
    EXPECT_EQ(sesiones, (SesionesHorario{generadas.total, generadas.total}));
    const std::string total = std::to_string(generadas.total);
    const Ventana ventana = CompletarSinColocarNada();
    EXPECT_EQ(ventana.total, total);
    EXPECT_EQ(ventana.sinColocar, total);
    EXPECT_EQ(ventana.linea, "Completar (límite de tiempo): colocadas 0 de " + total +
                                 " · cadena 0 · reinicios 0 · 0 s");

    // What palvex-generar left: the unplaced sessions palvex-publicar
    // warns of are the ones its summary left out.
    EXPECT_EQ(SinColocarAlPublicar(carpeta, kGenerado), generadas.total - generadas.colocadas);
    ASSERT_TRUE(fixtures::CargaArchivoHorario(carpeta / kGenerado));
    EXPECT_EQ(CuentaSesionesHorario(), (SesionesHorario{generadas.total, generadas.total - generadas.colocadas}));
    if (escuela.escuela == fixtures::Escuela::Pequena) {
      EXPECT_EQ(generadas.total, kSesionesPequena);
      EXPECT_GT(gUltimaSesion, kSesionesPequena) << "more records than sessions: sessions of two hours";
    }
  }
}

}  // namespace
}  // namespace dialogo_prueba

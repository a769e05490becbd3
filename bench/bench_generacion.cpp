// A whole "PonerTodas" on the example schools, headless, with a fixed seed
// and no time limit: every failure pause is resumed at once, as the dialog's
// timer would. Reports the sessions placed, the slot evaluations and the
// peak memory of the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>
#include <string>

#include "engine/disponibilidad.h"
#include "engine/modelo.h"
#include "engine/numerar.h"
#include "engine/pruebas.h"
#include "fixtures/escuelas.h"
#include "generation/ajustes.h"
#include "generation/azar.h"
#include "generation/bucles.h"
#include "generation/dialogo.h"
#include "generation/evaluacion.h"
#include "generation/tablas.h"
#include "tests/generation/ajustes_dorados.h"

namespace {

// Resumptions a run may need; a run that needs more is stuck.
constexpr int kMaxReanudaciones = 100000;

// The headless dialog that remembers the end of the run.
struct DialogoFin : DialogoSinVentana {
  bool termino = false;
  void MuestraBotones(Botones botones) override { termino = termino || botones == Botones::Fin; }
};

struct Modelo {
  Modelo() { ReservaModelo(); }
  ~Modelo() {
    LiberaArraysNumerar();
    FijaTablasGenerador({});
    LiberaModelo();
  }
};

double MemoriaPicoKiB() {
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  return static_cast<double>(uso.ru_maxrss);
}

int SesionesReales() {
  int n = 0;
  for (int i = 0; i <= gUltimaSesion; ++i) n += gSesiones[i].linea >= 0 && gSesiones[i].linea < gMaxLineas ? 1 : 0;
  return n;
}

// One whole run; false when it did not end.
bool PonerTodas(DialogoFin& dialogo) {
  dialogo.termino = false;
  gSesionEnCurso = kSinPosicion;
  ReiniciaCachesMinimo();
  SiembraAzar(kSemillaDorada);
  if (IniciaPonerTodas() != InicioPonerTodas::kHecho) return false;
  for (int k = 0; k < kMaxReanudaciones && !dialogo.termino; ++k) {
    gCursorSesion = gCursorInicio;
    BuclePonerTodas();
  }
  return dialogo.termino;
}

void BM_PonerTodas(benchmark::State& state) {
  const Modelo modelo;
  const auto escuela = static_cast<fixtures::Escuela>(state.range(0));
  state.SetLabel(fixtures::NombreEscuela(escuela));
  DialogoFin dialogo;
  DialogoInstalado instalado{dialogo};
  gPruebasCompletas = 0;
  FijaAjustesDorados();
  gModoGeneracion = "PonerTodas";
  long long evaluaciones = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fixtures::LlenaEscuela(escuela);
    ReconstruyeBloques();
    InstalaTablasGenerador();
    gEvaluacionesCasilla = 0;
    state.ResumeTiming();
    if (!PonerTodas(dialogo)) {
      state.SkipWithError("the run did not end");
      return;
    }
    evaluaciones += gEvaluacionesCasilla;
  }
  const int total = SesionesReales();
  state.counters["colocadas"] = total - CuentaSinColocar();
  state.counters["sesiones"] = total;
  state.counters["evaluaciones"] = static_cast<double>(evaluaciones) / static_cast<double>(state.iterations());
  state.counters["pico_KiB"] = MemoriaPicoKiB();
  state.counters["evaluaciones/s"] = benchmark::Counter(static_cast<double>(evaluaciones), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PonerTodas)
    ->Arg(static_cast<int>(fixtures::Escuela::Mediana))
    ->Arg(static_cast<int>(fixtures::Escuela::Grande))
    ->Arg(static_cast<int>(fixtures::Escuela::Anillos))
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

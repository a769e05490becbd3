// The engine's inner loops on the example schools.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/claves.h"
#include "engine/modelo.h"
#include "engine/ocupacion.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"

namespace {

// The model lives for the whole run, as in the program.
struct Modelo {
  Modelo() { ReservaModelo(); }
  ~Modelo() { LiberaModelo(); }
};

void BM_AsignaClav(benchmark::State& state) {
  const Modelo modelo;
  fixtures::LlenaEscuela(static_cast<fixtures::Escuela>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(AsignaClav());
  state.SetLabel(fixtures::NombreEscuela(static_cast<fixtures::Escuela>(state.range(0))));
}
BENCHMARK(BM_AsignaClav)
    ->Arg(static_cast<int>(fixtures::Escuela::Mediana))
    ->Arg(static_cast<int>(fixtures::Escuela::Grande))
    ->Unit(benchmark::kMillisecond);

// The rings of a school with its session list built, and the slot each ring
// k is tried at: spread over the week.
struct Anillos {
  std::vector<int> asas;
  int posiciones = 1;

  int Ranura(std::size_t k) const { return static_cast<int>(k % posiciones) * Paso(); }
};

bool PreparaAnillos(benchmark::State& state, Anillos& anillos) {
  const auto escuela = static_cast<fixtures::Escuela>(state.range(0));
  fixtures::LlenaEscuela(escuela);
  state.SetLabel(fixtures::NombreEscuela(escuela));
  if (!fixtures::ConstruyeSesiones()) {
    state.SkipWithError("no session list");
    return false;
  }
  anillos.asas = fixtures::Anillos();
  anillos.posiciones = gNumDias * gHorasDia * 2 / Paso();
  return true;
}

void CuentaAnillos(benchmark::State& state, const Anillos& anillos) {
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(anillos.asas.size()));
}

// Places and removes every ring of the school once per iteration, each alone
// in empty grids: the generator's innermost pair of operations.
void BM_ColocaQuitaAnillos(benchmark::State& state) {
  const Modelo modelo;
  Anillos anillos;
  if (!PreparaAnillos(state, anillos)) return;
  for (auto _ : state) {
    for (std::size_t k = 0; k < anillos.asas.size(); ++k) {
      ColocaAnillo(anillos.asas[k], anillos.Ranura(k));
      QuitaAnillo(anillos.asas[k]);
    }
  }
  CuentaAnillos(state, anillos);
}
BENCHMARK(BM_ColocaQuitaAnillos)
    ->Arg(static_cast<int>(fixtures::Escuela::Mediana))
    ->Arg(static_cast<int>(fixtures::Escuela::Grande))
    ->Unit(benchmark::kMicrosecond);

// Places every ring into one timetable that fills up as it goes (later rings
// meet occupied cells, and some are refused), then removes them all: the
// claim rule and the removal on crowded grids, as a generation run sees them.
void BM_ColocaTodosQuitaTodos(benchmark::State& state) {
  const Modelo modelo;
  Anillos anillos;
  if (!PreparaAnillos(state, anillos)) return;
  for (auto _ : state) {
    for (std::size_t k = 0; k < anillos.asas.size(); ++k)
      ColocaAnillo(anillos.asas[k], anillos.Ranura(k));
    for (int asa : anillos.asas) QuitaAnillo(asa);
  }
  CuentaAnillos(state, anillos);
}
BENCHMARK(BM_ColocaTodosQuitaTodos)
    ->Arg(static_cast<int>(fixtures::Escuela::Mediana))
    ->Arg(static_cast<int>(fixtures::Escuela::Grande))
    ->Unit(benchmark::kMicrosecond);

}  // namespace

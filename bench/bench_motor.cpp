// The engine's inner loops on the example schools.
#include <benchmark/benchmark.h>

#include "engine/claves.h"
#include "engine/modelo.h"
#include "fixtures/escuelas.h"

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

}  // namespace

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

// Places and removes every ring of the school once per iteration, each at a
// slot spread over the week: the generator's innermost pair of operations.
void BM_ColocaQuitaAnillos(benchmark::State& state) {
  const Modelo modelo;
  fixtures::LlenaEscuela(static_cast<fixtures::Escuela>(state.range(0)));
  if (!fixtures::ConstruyeSesiones()) {
    state.SkipWithError("no session list");
    return;
  }
  const std::vector<int> anillos = fixtures::Anillos();
  const int posiciones = gNumDias * gHorasDia * 2 / Paso();
  for (auto _ : state) {
    for (std::size_t k = 0; k < anillos.size(); ++k) {
      ColocaAnillo(anillos[k], static_cast<int>(k % posiciones) * Paso());
      QuitaAnillo(anillos[k]);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(anillos.size()));
  state.SetLabel(fixtures::NombreEscuela(static_cast<fixtures::Escuela>(state.range(0))));
}
BENCHMARK(BM_ColocaQuitaAnillos)
    ->Arg(static_cast<int>(fixtures::Escuela::Mediana))
    ->Arg(static_cast<int>(fixtures::Escuela::Grande))
    ->Unit(benchmark::kMicrosecond);

}  // namespace

// The export to FET of the largest example school FET can hold (the Anillos
// school: the large one uses two time frames), placed as it was built, with
// every session locked, as palvex-fet exportar --fijar writes it: the model
// read, the file composed and written atomically. Target: under 0.5 s.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/carpeta_bench.h"
#include "engine/modelo.h"
#include "exchange/fet/exportar.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"

namespace {

// The Anillos school placed, in a model of its own for the benchmark's run.
class Anillos {
 public:
  Anillos() {
    ReservaModelo();
    fixtures::LlenaEscuela(fixtures::Escuela::Anillos);
    construida_ = fixtures::ConstruyeSesiones() && fixtures::ColocaHorarioConstruido() == 0;
  }
  ~Anillos() { LiberaModelo(); }
  Anillos(const Anillos&) = delete;
  Anillos& operator=(const Anillos&) = delete;

  bool Construida() const { return construida_; }

 private:
  bool construida_ = false;
};

void BM_ExportarFetFijado(benchmark::State& state) {
  static const Anillos escuela;
  if (!escuela.Construida()) {
    state.SkipWithError("the Anillos school could not be placed");
    return;
  }
  const bench::Carpeta carpeta;
  const std::filesystem::path destino = carpeta.ruta() / "anillos.fet";
  for (auto _ : state) {
    const std::string error = fet::ExportaFet(destino, true);
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(destino));
}
BENCHMARK(BM_ExportarFetFijado)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

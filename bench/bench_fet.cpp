// The import of FET's largest example school that our model holds (a
// faculty of 201 teachers, 201 groups and 2685 lines, 2.2 MB of XML): read,
// checked, converted and written with its settings file and report, as
// "palvex-fet importar" does. Target: under 1 s. The counter gives the
// file's size.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "carpeta_bench.h"
#include "engine/modelo.h"
#include "exchange/fet/importar.h"
#include "platform/ui/recordingui.h"

namespace {

constexpr char kMayor[] =
    "/usr/share/doc/fet-data/examples/FET-5-official/Romania/Faculty-Econ-Timisoara-difficult/2007-2008-sem-2/"
    "Econ-Timisoara.fet";

void BM_ImportaFetMayor(benchmark::State& state) {
  const bench::Carpeta carpeta;
  platform::RecordingUi ui;
  platform::installUi(&ui);
  if (!ReservaModelo()) {
    state.SkipWithError("sin memoria para el modelo");
    return;
  }
  const std::filesystem::path destino = carpeta.ruta() / "FACULTAD.DAT";
  for (auto _ : state) {
    const fet::ResultadoImportacion r = fet::ImportaFet(kMayor, destino);
    if (!r.escrito) state.SkipWithError(r.error.c_str());
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(kMayor));
  LiberaModelo();
  platform::installUi(nullptr);
}
BENCHMARK(BM_ImportaFetMayor)->Unit(benchmark::kMillisecond);

}  // namespace

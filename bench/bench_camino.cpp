// "&Todas las sesiones" on the example school, "EJEMPLO.DAT", by its two
// paths: the window's (Palvex offscreen, the timetable opened by "&Abrir
// horario...", then the command: the data frame committed to memory, the
// checks, the dialog, the run and the dialog closed) and the file's (the
// same file read headless, the first phase of the planner's protocol). Both
// with the program's default settings and one seed, in a program folder
// made from data/ as scripts/run makes it. The window's figure should stay
// within a small factor of the file's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <thread>

#include "carpeta_bench.h"
#include "fixtures/camino_palvex.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kSemilla = 1;
constexpr std::chrono::milliseconds kAsentarArchivos{2100};

// A program folder from data/, the current directory while it lives.
class Programa {
 public:
  Programa() : anterior_(fs::current_path()) {
    fs::copy(VELMARIN_DATA, carpeta_.ruta(), fs::copy_options::recursive);
    fs::create_directories(carpeta_.ruta() / "PTEMP");
    fs::current_path(carpeta_.ruta());
    // A file changed in the last two seconds is read again at every look-up
    // (platform/ini): files just copied would have the language file parsed
    // at every progress text, which no planner's program folder does.
    std::this_thread::sleep_for(kAsentarArchivos);
  }
  ~Programa() {
    std::error_code ignorado;
    fs::current_path(anterior_, ignorado);
  }
  Programa(const Programa&) = delete;
  Programa& operator=(const Programa&) = delete;
  fs::path Ejemplo() const { return carpeta_.ruta() / "EJEMPLO.DAT"; }

 private:
  bench::Carpeta carpeta_;
  fs::path anterior_;
};

template <typename Camino>
void Mide(benchmark::State& state, Camino camino) {
  fixtures::ResultadoCamino r;
  for (auto _ : state) {
    const Programa programa;
    r = camino(programa.Ejemplo(), kSemilla);
    if (!r.hecho) {
      state.SkipWithError("the run did not end");
      return;
    }
    state.SetIterationTime(r.segundos);
  }
  state.counters["colocadas"] = r.sesiones - r.sinColocar;
  state.counters["sesiones"] = r.sesiones;
  state.counters["faltas"] = static_cast<double>(r.faltas.size());
}

void BM_TodasLasSesionesArchivo(benchmark::State& state) { Mide(state, fixtures::GeneraDelArchivo); }
void BM_TodasLasSesionesVentana(benchmark::State& state) { Mide(state, fixtures::GeneraEnPalvex); }

BENCHMARK(BM_TodasLasSesionesArchivo)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TodasLasSesionesVentana)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

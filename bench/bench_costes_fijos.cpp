// What a generation costs besides its search: the real palvex-generar, one
// search, started as a batch user starts it, on
//   - a complete timetable of the medium school with the end-game alone
//     (--estrategia Completar), which has nothing left to place: all it
//     measures is reading, the model's allocation and clears, the session
//     list rebuilt, writing and the process itself;
//   - the 250-ring synthetic school with room to spare, generated whole
//     ("PonerTodas" and the end-game), whose search is short.
// And, inside this process, emptying the model (VaciaModelo and
// VaciaSesiones) after the small school was filled and placed, which every
// file open, import and generation does.
// Each figure is the median of its repetitions, in wall time: the machine's
// load shows in it, so compare figures taken at the same time.
// $VELMARIN_PALVEX_GENERAR names another palvex-generar to time (an older
// build, to compare with).
//
// Medians of 15 runs, taken alternately on a shared machine (load 1.4 to 2.4):
// before the model's arrays were one huge-page block and the end-game's tabu
// table waited for a session to place, Completar on the complete school
// 67.7 to 71.6 ms and the synthetic school whole 69.1 to 89.1 ms; after, 44.3
// to 46.7 ms and 48.5 to 50.3 ms. The page faults of the first fell from
// 3241 to 1374.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/modelo.h"
#include "fixtures/archivo_escuela.h"
#include "fixtures/catalogo.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "platform/ui/recordingui.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kRepeticiones = 15;
constexpr char kCompleta[] = "COMPLETA.DAT";
constexpr char kHolgada[] = "HOLGADA.DAT";

// A folder of its own, removed at the end.
struct Carpeta {
  Carpeta() : ruta(fs::temp_directory_path() / ("velmarin-costes-" + std::to_string(::getpid()))) {
    fs::create_directories(ruta);
  }
  ~Carpeta() { fs::remove_all(ruta); }
  fs::path ruta;
};

const Carpeta& LaCarpeta() {
  static const Carpeta carpeta;
  return carpeta;
}

// palvex-generar with these arguments, in the folder, its output thrown
// away; its exit status, or -1 when it could not start.
int Genera(const std::vector<std::string>& argumentos) {
  const char* otro = std::getenv("VELMARIN_PALVEX_GENERAR");
  std::vector<std::string> linea{otro ? otro : PALVEX_GENERAR};
  linea.insert(linea.end(), argumentos.begin(), argumentos.end());
  std::vector<char*> argv;
  for (std::string& a : linea) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  posix_spawn_file_actions_addchdir_np(&acciones, LaCarpeta().ruta.c_str());
  posix_spawn_file_actions_addopen(&acciones, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&acciones, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int error = posix_spawn(&pid, argv[0], &acciones, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&acciones);
  int estado = 0;
  if (error != 0 || ::waitpid(pid, &estado, 0) != pid) return -1;
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

// The two schools as files, the medium one completed by palvex-generar
// itself; false when either could not be made.
bool PreparaEscuelas() {
  static const bool hechas = [] {
    platform::RecordingUi ui;
    const platform::ScopedUi instalada(ui);
    if (!ReservaModelo()) return false;
    const fs::path& carpeta = LaCarpeta().ruta;
    const std::optional<fixtures::EscuelaConNombre> holgada = fixtures::EscuelaDelCatalogo("Sintetica250Holgada");
    const bool escritas = holgada && fixtures::EscribeEscuela(*holgada, carpeta / kHolgada) &&
                          fixtures::EscribeEscuela(fixtures::Escuela::Mediana, carpeta / "MEDIANA.DAT");
    LiberaModelo();
    return escritas && Genera({"MEDIANA.DAT", "--busquedas", "1", "--salida", kCompleta}) == 0;
  }();
  return hechas;
}

void CorreGenerar(benchmark::State& state, const std::vector<std::string>& argumentos) {
  if (!PreparaEscuelas()) {
    state.SkipWithError("no se pudieron preparar las escuelas");
    return;
  }
  for (auto _ : state)
    if (Genera(argumentos) != 0) {
      state.SkipWithError("palvex-generar no terminó completo");
      return;
    }
}

void BM_CompletarSobreHorarioCompleto(benchmark::State& state) {
  CorreGenerar(state, {kCompleta, "--estrategia", "Completar", "--busquedas", "1", "--salida", "SALIDA.DAT"});
}
BENCHMARK(BM_CompletarSobreHorarioCompleto)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)
    ->Repetitions(kRepeticiones)->ReportAggregatesOnly(true);

void BM_HolgadaEntera(benchmark::State& state) {
  CorreGenerar(state, {kHolgada, "--estrategia", "PonerTodasYCompletar", "--busquedas", "1", "--salida",
                       "SALIDA.DAT"});
}
BENCHMARK(BM_HolgadaEntera)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)
    ->Repetitions(kRepeticiones)->ReportAggregatesOnly(true);

// Emptying the model after the small school was filled, its session list
// built and every ring placed.
void BM_VaciaTrasEscuelaPequena(benchmark::State& state) {
  ReservaModelo();
  for (auto _ : state) {
    state.PauseTiming();
    fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
    fixtures::ConstruyeSesiones();
    state.ResumeTiming();
    VaciaModelo();
    VaciaSesiones(1);
  }
  LiberaModelo();
}
BENCHMARK(BM_VaciaTrasEscuelaPequena)->Unit(benchmark::kMillisecond)->Repetitions(kRepeticiones)
    ->ReportAggregatesOnly(true);

}  // namespace

// The timetable data file on the example schools: composing, parsing,
// saving and reading a whole placed timetable.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/modelo.h"
#include "engine/ocupacion.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "shell/archivo_horario.h"
#include "shell/escritura_horario.h"
#include "shell/lectura_horario.h"

namespace {

namespace fs = std::filesystem;

// The model lives for the whole run, as in the program.
struct Modelo {
  Modelo() { ReservaModelo(); }
  ~Modelo() { LiberaModelo(); }
};

// A folder of its own, removed at the end.
struct Carpeta {
  Carpeta() : ruta(fs::temp_directory_path() / ("velmarin-bench-" + std::to_string(::getpid()))) {
    fs::create_directories(ruta);
  }
  ~Carpeta() { fs::remove_all(ruta); }
  std::string Archivo() const { return (ruta / "escuela.dat").native(); }
  fs::path ruta;
};

// The school with every ring at the first slot it takes.
bool EscuelaColocada(fixtures::Escuela escuela) {
  fixtures::LlenaEscuela(escuela);
  if (!fixtures::ConstruyeSesiones()) return false;
  const int ranuras = 2 * gNumDias * gHorasDia;
  for (int asa : fixtures::Anillos())
    for (int s = 0; s < ranuras && gSesiones[asa].posicion < 0; s += Paso()) ColocaAnillo(asa, s);
  return true;
}

fixtures::Escuela EscuelaDe(const benchmark::State& state) {
  return static_cast<fixtures::Escuela>(state.range(0));
}

void Etiqueta(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
  state.SetLabel(fixtures::NombreEscuela(EscuelaDe(state)));
}

void BM_ComponeArchivo(benchmark::State& state) {
  const Modelo modelo;
  if (!EscuelaColocada(EscuelaDe(state))) return state.SkipWithError("no session list");
  std::size_t bytes = 0;
  for (auto _ : state) bytes = ComponeArchivoHorario().size();
  Etiqueta(state, bytes);
}

void BM_LeeContenido(benchmark::State& state) {
  const Modelo modelo;
  if (!EscuelaColocada(EscuelaDe(state))) return state.SkipWithError("no session list");
  const std::string datos = ComponeArchivoHorario();
  for (auto _ : state) {
    auto contenido = std::make_unique<ContenidoHorario>();
    benchmark::DoNotOptimize(LeeContenidoHorario(datos, *contenido));
  }
  Etiqueta(state, datos.size());
}

// Saving includes the temporary file, its sync to disk and the rename.
void BM_SalvarArchivoHorario(benchmark::State& state) {
  const Modelo modelo;
  const Carpeta carpeta;
  if (!EscuelaColocada(EscuelaDe(state))) return state.SkipWithError("no session list");
  const std::string ruta = carpeta.Archivo();
  for (auto _ : state) benchmark::DoNotOptimize(SalvarArchivoHorario(ruta.c_str()));
  Etiqueta(state, fs::file_size(ruta));
}

// Reading replaces the whole model: checks, install and occupancy.
void BM_Leer(benchmark::State& state) {
  const Modelo modelo;
  const Carpeta carpeta;
  if (!EscuelaColocada(EscuelaDe(state))) return state.SkipWithError("no session list");
  const std::string ruta = carpeta.Archivo();
  if (!SalvarArchivoHorario(ruta.c_str())) return state.SkipWithError("cannot save");
  for (auto _ : state)
    if (!Leer(ruta.c_str())) return state.SkipWithError("cannot read");
  Etiqueta(state, fs::file_size(ruta));
}

#define ESCUELAS                                            \
  ->Arg(static_cast<int>(fixtures::Escuela::Mediana))       \
      ->Arg(static_cast<int>(fixtures::Escuela::Grande))    \
      ->Unit(benchmark::kMillisecond)

BENCHMARK(BM_ComponeArchivo) ESCUELAS;
BENCHMARK(BM_LeeContenido) ESCUELAS;
BENCHMARK(BM_SalvarArchivoHorario) ESCUELAS;
BENCHMARK(BM_Leer) ESCUELAS;

}  // namespace

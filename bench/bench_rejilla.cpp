// The layout of the solution grids on the example schools.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/claves.h"
#include "engine/modelo.h"
#include "fixtures/escuelas.h"
#include "solutions/datos/rejilla.h"

namespace {

struct Modelo {
  Modelo() { ReservaModelo(); }
  ~Modelo() { LiberaModelo(); }
};

// A caption font of 7 pixels a character.
int Mide(std::string_view texto) { return 7 * static_cast<int>(texto.size()); }

// The all-teachers view of the large school, whose groups keep two time
// frames: what a frame computes each time the page is shown.
void BM_DisponerRejillaProfesores(benchmark::State& state) {
  const Modelo modelo;
  fixtures::LlenaEscuela(fixtures::Escuela::Grande);
  CalculaTiemposMarcos();
  const std::vector<int> filas = fixtures::FilasProfesores();
  TFormatoHorario formato;
  formato.Tipo = kFormatoProfesores;
  FormatoHorarioPorDefecto(formato, kDefectoTodo);
  if (!gMarcosUsados[0] || !gMarcosUsados[1]) {
    state.SkipWithError("the school does not use both time frames");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(DisponerRejilla(formato, kVistaProfes, filas, Mide));
  state.SetLabel(std::string(fixtures::NombreEscuela(fixtures::Escuela::Grande)) + ", " +
                 std::to_string(filas.size()) + " teachers, two time frames");
}
BENCHMARK(BM_DisponerRejillaProfesores)->Unit(benchmark::kMicrosecond);

}  // namespace

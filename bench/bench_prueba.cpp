// The trial of a drop on a solution grid: what the user waits for between
// releasing the mouse and seeing the placement or the review. Many random
// drops of placed sessions on the large school, each explained as a hand
// placement does it (PruebaColocacion and CompruebaPrefSesion through
// ExplicaColocacion); the room question takes the first free room.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "engine/anillos.h"
#include "engine/modelo.h"
#include "engine/ocupacion.h"
#include "engine/regenera.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "generation/combinaciones.h"
#include "generation/explica.h"
#include "solutions/edicion/prueba_colocacion.h"

namespace {

struct Modelo {
  Modelo() { ReservaModelo(); }
  ~Modelo() { LiberaModelo(); }
};

struct PrimeraAula : EleccionAula {
  RespuestaAula Elige(const PeticionAula& p) override { return {!p.aulas.empty(), "", true}; }
};

void BM_PruebaDeUnaSoltada(benchmark::State& state) {
  const Modelo modelo;
  fixtures::LlenaEscuela(fixtures::Escuela::Grande);
  if (!fixtures::ConstruyeSesiones()) {
    state.SkipWithError("no session list");
    return;
  }
  fixtures::ColocaSinChoques();
  std::vector<int> anillos;
  for (int a : fixtures::Anillos())
    if (gSesiones[a].posicion >= 0) anillos.push_back(a);
  std::mt19937 azar(25);
  std::uniform_int_distribution<std::size_t> cual(0, anillos.size() - 1);
  std::uniform_int_distribution<int> ranura(0, gNumDias * gHorasDia * 2 - 1);
  PrimeraAula aulas;
  PruebaManual prueba(&aulas);
  std::vector<double> tiempos;
  for (auto _ : state) {
    state.PauseTiming();
    const int s = anillos[cual(azar)];
    const int origen = gSesiones[s].posicion - DesplazamientoEnAnillo(gSesiones[s]) * Paso();
    QuitaAnillo(s);
    LimpiaCombinaciones(1);
    gSesionPoner = s;
    std::array<int, 40> lista;
    lista.fill(-1);
    TRevisionCambios revision;
    int imposible = 0, avisos = 0;
    state.ResumeTiming();
    const auto inicio = std::chrono::steady_clock::now();
    ExplicaColocacion(revision, ranura(azar) / Paso() * Paso(), imposible, avisos, lista.data(), prueba);
    tiempos.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count());
    state.PauseTiming();
    ColocaAnillo(s, origen);
    state.ResumeTiming();
  }
  std::sort(tiempos.begin(), tiempos.end());
  if (tiempos.empty()) return;
  state.counters["mediana_ms"] = tiempos[tiempos.size() / 2];
  state.counters["peor_ms"] = tiempos.back();
  state.SetLabel(std::string(fixtures::NombreEscuela(fixtures::Escuela::Grande)) + ", " +
                 std::to_string(anillos.size()) + " placed rings");
}
BENCHMARK(BM_PruebaDeUnaSoltada)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace

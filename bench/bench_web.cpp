// "Publicar en la web" on the large school, placed: every teacher's, group's
// and room's page, the index and the stylesheet built and written into a
// folder all together, as the planner waits for the site. The reading of the
// model is measured apart, so that each half shows.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/carpeta_bench.h"
#include "engine/modelo.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "publishing/datos/web.h"

namespace {

struct Modelo {
  Modelo() { ReservaModelo(); }
  ~Modelo() { LiberaModelo(); }
};

// The large school with every ring placed where it fits; false when the
// session list could not be built.
bool EscuelaColocada() {
  fixtures::LlenaEscuela(fixtures::Escuela::Grande);
  if (!fixtures::ConstruyeSesiones()) return false;
  fixtures::ColocaSinChoques();
  return true;
}

OpcionesPublicacion Opciones() {
  OpcionesPublicacion o;
  o.centro = "IES de ejemplo";
  o.curso = "2026-2027";
  o.fecha = "2026-12-14";
  return o;
}

void BM_PublicaWeb(benchmark::State& state) {
  const Modelo modelo;
  if (!EscuelaColocada()) {
    state.SkipWithError("the session list of the large school could not be built");
    return;
  }
  const Publicacion publicacion = RecogePublicacion(Opciones());
  const bench::Carpeta carpeta;
  int archivos = 0;
  for (auto _ : state) {
    const ResultadoPublicar r = PublicaWeb(publicacion, {}, carpeta.ruta() / "web");
    if (!r.bien) {
      state.SkipWithError(r.error.c_str());
      return;
    }
    archivos = r.archivos;
  }
  state.SetLabel(std::string(fixtures::NombreEscuela(fixtures::Escuela::Grande)) + ", " + std::to_string(archivos) +
                 " files, " + std::to_string(publicacion.sesiones.size()) + " sessions");
}
BENCHMARK(BM_PublicaWeb)->Unit(benchmark::kMillisecond);

void BM_RecogePublicacion(benchmark::State& state) {
  const Modelo modelo;
  if (!EscuelaColocada()) {
    state.SkipWithError("the session list of the large school could not be built");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(RecogePublicacion(Opciones()));
}
BENCHMARK(BM_RecogePublicacion)->Unit(benchmark::kMillisecond);

}  // namespace

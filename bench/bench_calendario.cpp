// "Exportar a calendario" on the large school, placed: one .ics file per
// teacher, group and room, each session a weekly event over the school
// year with a few holidays, written to disk through the folder's
// all-or-nothing writing. The reading of the model is not measured: the
// planner's wait is the writing.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/carpeta_bench.h"
#include "engine/modelo.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "publishing/datos/calendario.h"

namespace {

struct Modelo {
  Modelo() { ReservaModelo(); }
  ~Modelo() { LiberaModelo(); }
};

void BM_ExportaCalendarios(benchmark::State& state) {
  const Modelo modelo;
  fixtures::LlenaEscuela(fixtures::Escuela::Grande);
  if (!fixtures::ConstruyeSesiones()) {
    state.SkipWithError("the sessions of the large school could not be built");
    return;
  }
  fixtures::ColocaSinChoques();
  OpcionesPublicacion o;
  o.curso = "2026-2027";
  o.fecha = "2026-12-14";
  const Publicacion p = RecogePublicacion(o);
  OpcionesCalendario opciones = CalendarioPorDefecto(o.curso);
  for (const char* festivo : {"2026-10-12", "2026-12-08", "2027-03-19", "2027-04-01", "2027-05-01"})
    opciones.festivos.push_back(*LeeFecha(festivo));
  const bench::Carpeta carpeta;
  int archivos = 0;
  for (auto _ : state) {
    const ResultadoPublicar r = ExportaCalendarios(p, opciones, carpeta.ruta() / "calendarios");
    if (!r.bien) {
      state.SkipWithError(r.error.c_str());
      return;
    }
    archivos = r.archivos;
  }
  state.SetLabel(std::string(fixtures::NombreEscuela(fixtures::Escuela::Grande)) + ", " + std::to_string(archivos) +
                 " files, " + std::to_string(p.sesiones.size()) + " sessions");
}
BENCHMARK(BM_ExportaCalendarios)->Unit(benchmark::kMillisecond);

}  // namespace

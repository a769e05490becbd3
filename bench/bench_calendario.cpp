// "Exportar a calendario" on the large school, placed: one .ics file per
// teacher, group and room, each session a weekly event over the school
// year with a few holidays, written to disk through the folder's
// all-or-nothing writing (each file flushed to the disk), and the same
// files' bytes made in memory alone. The reading of the model is not
// measured: the planner's wait is the writing.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "bench/carpeta_bench.h"
#include "engine/modelo.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "publishing/datos/calendario.h"

namespace {

constexpr const char* kCurso = "2026-2027";

// The large school placed, as published on a day of its course, in a model
// of its own for the benchmark's run.
class Grande {
 public:
  Grande() {
    ReservaModelo();
    fixtures::LlenaEscuela(fixtures::Escuela::Grande);
    if (!fixtures::ConstruyeSesiones()) return;
    fixtures::ColocaSinChoques();
    OpcionesPublicacion o;
    o.curso = kCurso;
    o.fecha = "2026-12-14";
    publicacion_ = RecogePublicacion(o);
  }
  ~Grande() { LiberaModelo(); }
  Grande(const Grande&) = delete;
  Grande& operator=(const Grande&) = delete;

  // The publication, or null with the benchmark skipped.
  const Publicacion* Para(benchmark::State& state) const {
    if (!publicacion_) state.SkipWithError("the sessions of the large school could not be built");
    return publicacion_ ? &*publicacion_ : nullptr;
  }

 private:
  std::optional<Publicacion> publicacion_;
};

// The course with the holidays of a Valencian school year.
OpcionesCalendario Curso() {
  OpcionesCalendario opciones = CalendarioPorDefecto(kCurso);
  for (const char* festivo : {"2026-10-09", "2026-10-12", "2026-12-08", "2027-03-19", "2027-04-01", "2027-05-01"})
    opciones.festivos.push_back(*LeeFecha(festivo));
  return opciones;
}

void BM_ExportaCalendarios(benchmark::State& state) {
  const Grande grande;
  const Publicacion* p = grande.Para(state);
  if (!p) return;
  const OpcionesCalendario opciones = Curso();
  const bench::Carpeta carpeta;
  int archivos = 0;
  for (auto _ : state) {
    const ResultadoPublicar r = ExportaCalendarios(*p, opciones, carpeta.ruta() / "calendarios");
    if (!r.bien) {
      state.SkipWithError(r.error.c_str());
      return;
    }
    archivos = r.archivos;
  }
  state.SetLabel(std::string(fixtures::NombreEscuela(fixtures::Escuela::Grande)) + ", " + std::to_string(archivos) +
                 " files, " + std::to_string(p->sesiones.size()) + " sessions");
}
BENCHMARK(BM_ExportaCalendarios)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CalendariosEnMemoria(benchmark::State& state) {
  const Grande grande;
  const Publicacion* p = grande.Para(state);
  if (!p) return;
  const OpcionesCalendario opciones = Curso();
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const ArchivoCalendario& a : CalendariosPublicados(*p, opciones)) bytes += a.bytes.size();
  }
  state.SetLabel(std::to_string(bytes / 1024) + " KiB");
}
BENCHMARK(BM_CalendariosEnMemoria)->Unit(benchmark::kMillisecond);

}  // namespace

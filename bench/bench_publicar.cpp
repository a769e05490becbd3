// Publishing the large school, placed, as the planner waits for it: the
// model read for publishing; "Publicar en la web" (every teacher's, group's
// and room's page, the index and the stylesheet); "Exportar a calendario"
// (one .ics per entity, each session a weekly event over the school year
// with a Valencian year's holidays), on disk and in memory alone; and both
// together, as palvex-publicar --web --calendario runs them. The writings go
// through the folder's all-or-nothing writing, one flush of the disk each,
// and are timed by the wall clock.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "bench/carpeta_bench.h"
#include "engine/modelo.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "publishing/datos/calendario.h"
#include "publishing/datos/web.h"

namespace {

constexpr const char* kCurso = "2026-2027";

OpcionesPublicacion Opciones() {
  OpcionesPublicacion o;
  o.centro = "IES de ejemplo";
  o.curso = kCurso;
  o.fecha = "2026-12-14";
  return o;
}

// The large school placed, as published on a day of its course, in a model
// of its own for the benchmark's run.
class Grande {
 public:
  Grande() {
    ReservaModelo();
    fixtures::LlenaEscuela(fixtures::Escuela::Grande);
    if (!fixtures::ConstruyeSesiones()) return;
    fixtures::ColocaSinChoques();
    publicacion_ = RecogePublicacion(Opciones());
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

// Runs escribe once per iteration; its files counted in the label.
template <class Escribe>
void Mide(benchmark::State& state, const Publicacion& p, Escribe escribe) {
  const bench::Carpeta carpeta;
  int archivos = 0;
  for (auto _ : state) {
    const ResultadoPublicar r = escribe(carpeta.ruta());
    if (!r.bien) {
      state.SkipWithError(r.error.c_str());
      return;
    }
    archivos = r.archivos;
  }
  state.SetLabel(std::to_string(archivos) + " files, " + std::to_string(p.sesiones.size()) + " sessions");
}

void BM_RecogePublicacion(benchmark::State& state) {
  const Grande grande;
  if (!grande.Para(state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(RecogePublicacion(Opciones()));
}
BENCHMARK(BM_RecogePublicacion)->Unit(benchmark::kMillisecond);

void BM_PublicaWeb(benchmark::State& state) {
  const Grande grande;
  const Publicacion* p = grande.Para(state);
  if (!p) return;
  Mide(state, *p, [p](const std::filesystem::path& c) { return PublicaWeb(*p, {}, c / "web"); });
}
BENCHMARK(BM_PublicaWeb)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportaCalendarios(benchmark::State& state) {
  const Grande grande;
  const Publicacion* p = grande.Para(state);
  if (!p) return;
  const OpcionesCalendario curso = Curso();
  Mide(state, *p, [p, &curso](const std::filesystem::path& c) { return ExportaCalendarios(*p, curso, c / "ics"); });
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

// The whole of palvex-publicar's work once the file is read: the model read,
// the web site and the calendars written. The target: under 2 s.
void BM_PublicaTodo(benchmark::State& state) {
  const Grande grande;
  const Publicacion* p = grande.Para(state);
  if (!p) return;
  const OpcionesCalendario curso = Curso();
  Mide(state, *p, [&curso](const std::filesystem::path& c) {
    const Publicacion leida = RecogePublicacion(Opciones());
    ResultadoPublicar web = PublicaWeb(leida, {}, c / "web");
    if (!web.bien) return web;
    const ResultadoPublicar ics = ExportaCalendarios(leida, curso, c / "ics");
    if (ics.bien) web.archivos += ics.archivos;
    return ics.bien ? web : ics;
  });
}
BENCHMARK(BM_PublicaTodo)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// The cover history on a simulated school year: 175 school days from
// September, 0 to 12 absent teachers a day among 60, about six sessions to
// cover for each absence (one in ten left uncovered, a third picked by
// hand). Timed: the year's history table (every teacher's covers in the
// term and the year of a date; the target is 100 ms at most), reading one
// day whole, and saving one day (one transaction, one flush of the disk).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/carpeta_bench.h"
#include "guardias/historial/historial.h"
#include "guardias/historial/validacion.h"

namespace {

using namespace guardias;

constexpr int kProfesores = 60;
constexpr int kDiasLectivos = 175;
constexpr int kMaxAusentesDia = 12;
constexpr int kSesionesPorAusencia = 6;
constexpr unsigned kSemilla = 20260910;
const CursoEscolar kCursoSimulado{{"2026-09-10", "2026-12-21", "2027-03-29"}, "2027-06-30"};
constexpr const char* kFechaConsulta = "2027-02-15";

// The school days from the start of the year, weekends left out.
std::vector<std::string> DiasLectivos() {
  using namespace std::chrono;
  std::vector<std::string> dias;
  for (sys_days d = sys_days(year(2026) / September / 10); static_cast<int>(dias.size()) < kDiasLectivos;
       d += days(1))
    if (const weekday w{d}; w != Saturday && w != Sunday) dias.push_back(FechaIso(d));
  return dias;
}

std::vector<ProfesorHorario> ClaustroSimulado() {
  std::vector<ProfesorHorario> profesores;
  for (int i = 0; i < kProfesores; ++i) profesores.push_back({i + 1, "P" + std::to_string(i + 1)});
  return profesores;
}

DiaGuardias DiaSimulado(const std::string& fecha, const std::vector<ProfesorHorario>& claustro, std::mt19937& azar) {
  DiaGuardias d{fecha, {}, {}, {}, 0};
  std::vector<int> orden(claustro.size());
  for (std::size_t i = 0; i < orden.size(); ++i) orden[i] = static_cast<int>(i);
  std::shuffle(orden.begin(), orden.end(), azar);
  const int ausentes = std::uniform_int_distribution<int>(0, kMaxAusentesDia)(azar);
  for (int a = 0; a < ausentes; ++a) {
    const std::string& ausente = claustro[static_cast<std::size_t>(orden[static_cast<std::size_t>(a)])].abrev;
    d.ausencias.push_back({ausente, true, {}, "Enfermedad"});
    d.tareas.push_back({ausente, "2ºB", "Ejercicios del tema 5"});
    for (int s = 0; s < kSesionesPorAusencia; ++s) {
      const int cubridor = orden[static_cast<std::size_t>(ausentes + (a * kSesionesPorAusencia + s) %
                                                          (kProfesores - ausentes))];
      const int tirada = std::uniform_int_distribution<int>(0, 9)(azar);
      const Eleccion e = tirada == 0 ? Eleccion::SinCubrir : tirada <= 3 ? Eleccion::AMano : Eleccion::Propuesta;
      d.coberturas.push_back({2 * s, 100 * orden[static_cast<std::size_t>(a)] + s, s % 3, "2ºB", "Matemáticas",
                              ausente, 2, e, e == Eleccion::SinCubrir ? "" : claustro[cubridor].abrev});
    }
  }
  return d;
}

// The history file with the simulated year in it, made once per run.
class AnioSimulado {
 public:
  AnioSimulado() : claustro_(ClaustroSimulado()) {
    std::string mensaje;
    historial_ = HistorialGuardias::Abre((carpeta_.ruta() / "ESCUELA.guardias.sqlite").string(), mensaje);
    if (historial_ == nullptr) return;
    std::mt19937 azar(kSemilla);
    for (const std::string& fecha : DiasLectivos()) {
      DiaGuardias d = DiaSimulado(fecha, claustro_, azar);
      if (!historial_->GuardaDia(d, claustro_).Ok()) {
        historial_.reset();
        return;
      }
    }
  }
  HistorialGuardias* Para(benchmark::State& state) {
    if (historial_ == nullptr) state.SkipWithError("the simulated year could not be written");
    return historial_.get();
  }
  const std::vector<ProfesorHorario>& Claustro() const { return claustro_; }

 private:
  bench::Carpeta carpeta_;
  std::vector<ProfesorHorario> claustro_;
  std::unique_ptr<HistorialGuardias> historial_;
};

AnioSimulado& Anio() {
  static AnioSimulado anio;
  return anio;
}

void BM_RecuentoCurso(benchmark::State& state) {
  HistorialGuardias* h = Anio().Para(state);
  if (h == nullptr) return;
  std::vector<RecuentoProfesor> recuento;
  for (auto _ : state) {
    if (!h->Recuento(kCursoSimulado, kFechaConsulta, recuento).Ok()) state.SkipWithError("the count was refused");
    benchmark::DoNotOptimize(recuento);
  }
  state.counters["profesores"] = static_cast<double>(recuento.size());
}
BENCHMARK(BM_RecuentoCurso)->Unit(benchmark::kMillisecond);

void BM_LeeDia(benchmark::State& state) {
  HistorialGuardias* h = Anio().Para(state);
  if (h == nullptr) return;
  DiaGuardias dia;
  for (auto _ : state) {
    if (!h->LeeDia(kFechaConsulta, dia).Ok()) state.SkipWithError("the day could not be read");
    benchmark::DoNotOptimize(dia);
  }
  state.counters["sesiones"] = static_cast<double>(dia.coberturas.size());
}
BENCHMARK(BM_LeeDia)->Unit(benchmark::kMillisecond);

void BM_GuardaDia(benchmark::State& state) {
  HistorialGuardias* h = Anio().Para(state);
  if (h == nullptr) return;
  DiaGuardias dia;
  if (!h->LeeDia(kFechaConsulta, dia).Ok()) return state.SkipWithError("the day could not be read");
  for (auto _ : state)
    if (!h->GuardaDia(dia, Anio().Claustro()).Ok()) state.SkipWithError("the day could not be saved");
  state.counters["sesiones"] = static_cast<double>(dia.coberturas.size());
}
BENCHMARK(BM_GuardaDia)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// The whole day of cover through the join (app/guardias/jornada.h) on the
// large school with guard duty added and placed, over a history that already
// holds a term of accepted days: the renames followed, the day and the counts
// of its term and year read, 12 absences proposed and the day saved, as
// palvex-guardias --aceptar does after opening the timetable. Median of the
// repetitions; the target is under 50 ms a day.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/guardias/jornada.h"
#include "carpeta_bench.h"
#include "engine/modelo.h"
#include "fixtures/escuelas.h"
#include "fixtures/guardias_escuela.h"
#include "fixtures/sesiones.h"

namespace {

constexpr int kAusentes = 12;
constexpr int kMinimoLibres = 6;   // free periods of the week that give a teacher guard duty
constexpr int kDiasPrevios = 60;   // days of the term accepted before the one measured
constexpr int kRepeticiones = 5;
constexpr Fecha kPrimerDia{2026, 9, 14};
constexpr const char* kDiaMedido = "2026-12-15";

// Twelve teachers spread over the staff, shifted by `desplazamiento`: the
// first four the whole day, the rest at the 2nd and 3rd periods.
cobertura::PeticionDia Peticion(const SemanaGuardias& semana, const std::string& fecha, int desplazamiento) {
  cobertura::PeticionDia p{fecha, {}, {}, {}};
  const int profes = static_cast<int>(semana.profes.size());
  for (int k = 0; k < kAusentes && profes > 0; ++k) {
    Ausencia a{semana.profes[static_cast<std::size_t>((k * profes / kAusentes + desplazamiento) % profes)], {}, "", {}};
    if (k >= 4) a.periodos = {2, 3};
    p.ausencias.push_back(std::move(a));
  }
  return p;
}

class DiaConHistorial {
 public:
  DiaConHistorial() {
    ReservaModelo();
    fixtures::LlenaEscuela(fixtures::Escuela::Grande);
    fixtures::AnadeLineasGuardia(kMinimoLibres);
    if (!fixtures::ConstruyeSesiones()) return;
    fixtures::ColocaSinChoques();
    fixtures::ReparteGuardias();
    std::string error;
    jornada_ = cobertura::JornadaGuardias::Abre((carpeta_.ruta() / "GRANDE.guardias.sqlite").string(), error);
    if (!jornada_) return;
    int dias = 0;
    for (auto d = DiasDe(kPrimerDia); dias < kDiasPrevios; d += std::chrono::days(1)) {
      if (std::chrono::weekday(d).iso_encoding() >= 6) continue;
      jornada_->Acepta(Peticion(jornada_->Semana(), TextoFecha(FechaDe(d)), dias++));
    }
  }
  ~DiaConHistorial() {
    jornada_.reset();
    LiberaModelo();
  }
  DiaConHistorial(const DiaConHistorial&) = delete;
  DiaConHistorial& operator=(const DiaConHistorial&) = delete;

  cobertura::JornadaGuardias* Jornada(benchmark::State& state) const {
    if (!jornada_) state.SkipWithError("the large school with guard duty could not be built");
    return jornada_.get();
  }

 private:
  bench::Carpeta carpeta_;
  std::unique_ptr<cobertura::JornadaGuardias> jornada_;
};

const DiaConHistorial& Grande() {
  static const DiaConHistorial grande;
  return grande;
}

void BM_DiaAceptado(benchmark::State& state) {
  cobertura::JornadaGuardias* jornada = Grande().Jornada(state);
  if (!jornada) return;
  const cobertura::PeticionDia peticion = Peticion(jornada->Semana(), kDiaMedido, 0);
  std::size_t sesiones = 0;
  for (auto _ : state) {
    const cobertura::DiaResuelto r = jornada->Acepta(peticion);
    if (!r.guardado) state.SkipWithError(r.error.c_str());
    sesiones = r.propuesta.sesiones.size();
  }
  state.SetLabel(std::to_string(sesiones) + " classes to cover, " + std::to_string(kDiasPrevios) + " days before");
}
BENCHMARK(BM_DiaAceptado)->Unit(benchmark::kMillisecond)->Repetitions(kRepeticiones)->ReportAggregatesOnly(true);

void BM_DiaPropuesto(benchmark::State& state) {
  cobertura::JornadaGuardias* jornada = Grande().Jornada(state);
  if (!jornada) return;
  const cobertura::PeticionDia peticion = Peticion(jornada->Semana(), kDiaMedido, 0);
  for (auto _ : state) benchmark::DoNotOptimize(jornada->Propone(peticion));
}
BENCHMARK(BM_DiaPropuesto)->Unit(benchmark::kMillisecond)->Repetitions(kRepeticiones)->ReportAggregatesOnly(true);

}  // namespace

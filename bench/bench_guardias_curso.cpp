// The cover history's table as "Historial de guardias" computes it, on the
// large school with guard duty added and placed, over a whole school year
// of days accepted through the join: 175 school days from September, 0 to
// 12 teachers absent a day, drawn with a seed. Timed: the table of the
// year's last day (the renames followed, the counts of the term and the year
// read, the guard periods computed), as a change of date does; and the same
// with the join opened first (the week read from the model), as opening the
// window does. Median of the repetitions; the target is 100 ms at most.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>

#include "app/guardias/jornada.h"
#include "app/guardias/tabla_curso.h"
#include "carpeta_bench.h"
#include "engine/modelo.h"
#include "fixtures/guardias_escuela.h"

namespace {

constexpr int kMinimoLibres = 6;  // free periods of the week that give a teacher guard duty
constexpr int kDiasLectivos = 175;
constexpr int kMaxAusentes = 12;
constexpr unsigned kSemilla = 20260914;
constexpr int kRepeticiones = 5;
constexpr Fecha kPrimerDia{2026, 9, 14};

// A day's absences: a seeded number of teachers, each away the whole day.
cobertura::PeticionDia DiaAlAzar(const SemanaGuardias& semana, const std::string& fecha, std::mt19937& azar) {
  std::vector<std::string> profes = semana.profes;
  std::shuffle(profes.begin(), profes.end(), azar);
  const int ausentes = std::uniform_int_distribution<int>(0, kMaxAusentes)(azar);
  cobertura::PeticionDia p{fecha, {}, {}, {}};
  for (int k = 0; k < ausentes && k < static_cast<int>(profes.size()); ++k)
    p.ausencias.push_back({profes[static_cast<std::size_t>(k)], {}, "", {}});
  return p;
}

class AnioConHistorial {
 public:
  AnioConHistorial() {
    ReservaModelo();
    if (!fixtures::EscuelaConGuardias(fixtures::Escuela::Grande, kMinimoLibres)) return;
    std::string error;
    jornada_ = cobertura::JornadaGuardias::Abre(Ruta(), error);
    if (!jornada_) return;
    std::mt19937 azar(kSemilla);
    int dias = 0;
    for (auto d = DiasDe(kPrimerDia); dias < kDiasLectivos; d += std::chrono::days(1)) {
      if (std::chrono::weekday(d).iso_encoding() >= 6) continue;
      ultimo_ = TextoFecha(FechaDe(d));
      if (!jornada_->Acepta(DiaAlAzar(jornada_->Semana(), ultimo_, azar)).guardado) {
        jornada_.reset();
        return;
      }
      ++dias;
    }
  }
  ~AnioConHistorial() {
    jornada_.reset();
    LiberaModelo();
  }
  AnioConHistorial(const AnioConHistorial&) = delete;
  AnioConHistorial& operator=(const AnioConHistorial&) = delete;

  cobertura::JornadaGuardias* Jornada(benchmark::State& state) const {
    if (!jornada_) state.SkipWithError("the large school's year of covers could not be built");
    return jornada_.get();
  }
  std::string Ruta() const { return (carpeta_.ruta() / "GRANDE.guardias.sqlite").string(); }
  const std::string& UltimoDia() const { return ultimo_; }

 private:
  bench::Carpeta carpeta_;
  std::unique_ptr<cobertura::JornadaGuardias> jornada_;
  std::string ultimo_;
};

const AnioConHistorial& Anio() {
  static const AnioConHistorial anio;
  return anio;
}

void Etiqueta(benchmark::State& state, const cobertura::TablaCurso& tabla) {
  double cubiertas = 0;
  for (const cobertura::FilaCurso& f : tabla.filas) cubiertas += f.cubiertasCurso;
  state.SetLabel(std::to_string(tabla.filas.size()) + " teachers, " + std::to_string(tabla.diasCurso) +
                 " school days, " + std::to_string(static_cast<long>(cubiertas)) + " periods covered");
}

void BM_TablaCurso(benchmark::State& state) {
  cobertura::JornadaGuardias* jornada = Anio().Jornada(state);
  if (!jornada) return;
  cobertura::TablaCurso tabla;
  for (auto _ : state)
    if (const std::string error = jornada->LeeTablaCurso(Anio().UltimoDia(), tabla); !error.empty())
      state.SkipWithError(error.c_str());
  Etiqueta(state, tabla);
}
BENCHMARK(BM_TablaCurso)->Unit(benchmark::kMillisecond)->Repetitions(kRepeticiones)->ReportAggregatesOnly(true);

void BM_TablaCursoAlAbrir(benchmark::State& state) {
  if (!Anio().Jornada(state)) return;
  cobertura::TablaCurso tabla;
  for (auto _ : state) {
    std::string error;
    const auto jornada = cobertura::JornadaGuardias::Abre(Anio().Ruta(), error);
    if (jornada) error = jornada->LeeTablaCurso(Anio().UltimoDia(), tabla);
    if (!error.empty()) state.SkipWithError(error.c_str());
  }
  Etiqueta(state, tabla);
}
BENCHMARK(BM_TablaCursoAlAbrir)->Unit(benchmark::kMillisecond)->Repetitions(kRepeticiones)->ReportAggregatesOnly(true);

}  // namespace

// The daily cover on the large school with guard duty added
// (fixtures/guardias_escuela.h), placed: the week read from the model, and
// the proposals for a Monday of 12 absent teachers, each with a history of
// covers, alone and after the reading, as the window asks for them when the
// planner opens a day. The target is under 50 ms for the day as a whole.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/modelo.h"
#include "fixtures/escuelas.h"
#include "fixtures/guardias_escuela.h"
#include "fixtures/sesiones.h"
#include "guardias/propuestas/dia.h"

namespace {

constexpr int kAusentes = 12;
constexpr int kMinimoLibres = 6;  // free periods of the week that give a teacher guard duty
constexpr const char* kLunes = "2027-01-11";

class GrandeConGuardias {
 public:
  GrandeConGuardias() {
    ReservaModelo();
    fixtures::LlenaEscuela(fixtures::Escuela::Grande);
    lineas_ = fixtures::AnadeLineasGuardia(kMinimoLibres);
    if (!fixtures::ConstruyeSesiones()) return;
    fixtures::ColocaSinChoques();
    fixtures::ReparteGuardias();
    construida_ = true;
    semana_ = LeeSemanaGuardias(ajustes_);
    // Every few teachers absent, the whole day; every teacher with a history.
    const int profes = static_cast<int>(semana_.profes.size());
    for (int k = 0; k < kAusentes && profes > 0; ++k)
      entrada_.ausencias.push_back({semana_.profes[static_cast<std::size_t>(k * profes / kAusentes)], {}, "", {}});
    for (int t = 0; t < profes; ++t)
      entrada_.historial[semana_.profes[static_cast<std::size_t>(t)]] = {static_cast<double>(t % 7), t % 11, t % 2};
    entrada_.fecha = kLunes;
  }
  ~GrandeConGuardias() { LiberaModelo(); }
  GrandeConGuardias(const GrandeConGuardias&) = delete;
  GrandeConGuardias& operator=(const GrandeConGuardias&) = delete;

  bool Lista(benchmark::State& state) const {
    if (!construida_) state.SkipWithError("the sessions of the large school could not be built");
    return construida_;
  }
  void Etiqueta(benchmark::State& state) const {
    const DiaGuardias d = CalculaDiaGuardias(semana_, entrada_, ajustes_);
    state.SetLabel(std::to_string(lineas_) + " guard lines, " + std::to_string(d.sesiones.size()) +
                   " classes to cover" + (d.error.empty() ? "" : ", " + d.error));
  }

  const AjustesGuardias ajustes_;
  SemanaGuardias semana_;
  EntradaDia entrada_;

 private:
  int lineas_ = 0;
  bool construida_ = false;
};

const GrandeConGuardias& Grande() {
  static const GrandeConGuardias grande;
  return grande;
}

void BM_LeeSemanaGuardias(benchmark::State& state) {
  const GrandeConGuardias& g = Grande();
  if (!g.Lista(state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(LeeSemanaGuardias(g.ajustes_));
}
BENCHMARK(BM_LeeSemanaGuardias)->Unit(benchmark::kMillisecond);

void BM_PropuestasDelDia(benchmark::State& state) {
  const GrandeConGuardias& g = Grande();
  if (!g.Lista(state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(CalculaDiaGuardias(g.semana_, g.entrada_, g.ajustes_));
  g.Etiqueta(state);
}
BENCHMARK(BM_PropuestasDelDia)->Unit(benchmark::kMillisecond);

void BM_DiaEntero(benchmark::State& state) {
  const GrandeConGuardias& g = Grande();
  if (!g.Lista(state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(CalculaDiaGuardias(LeeSemanaGuardias(g.ajustes_), g.entrada_, g.ajustes_));
  g.Etiqueta(state);
}
BENCHMARK(BM_DiaEntero)->Unit(benchmark::kMillisecond);

}  // namespace

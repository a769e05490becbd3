// Where the planner waits on the structure dialog and the cross table:
// inserting an hour into a placed timetable (it ends by regenerating the
// session list), and laying out and repainting the cross table.
#include <benchmark/benchmark.h>

#include "dataentry/datos/cruce_pga.h"
#include "engine/estructura.h"
#include "engine/modelo.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"

namespace {

struct Modelo {
  Modelo() { ReservaModelo(); }
  ~Modelo() { LiberaModelo(); }
};

int Colocadas() {
  int n = 0;
  for (int i = 0; i <= gUltimaSesion; ++i) n += gSesiones[i].linea != kVacio && gSesiones[i].posicion >= 0;
  return n;
}

// The ring school (about 60 groups, 7,600 sessions) fully placed from the
// timetable it was written from, then an hour inserted before hour 3.
void BM_InsertarHora(benchmark::State& state) {
  const Modelo modelo;
  int colocadas = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fixtures::LlenaEscuela(fixtures::Escuela::Anillos);
    if (!fixtures::ConstruyeSesiones()) {
      state.SkipWithError("no session list");
      return;
    }
    if (fixtures::ColocaHorarioConstruido() != 0) {
      state.SkipWithError("not fully placed");
      return;
    }
    colocadas = Colocadas();
    state.ResumeTiming();
    benchmark::DoNotOptimize(InsertarHora(2));
  }
  state.counters["colocadas"] = colocadas;
  state.counters["despues"] = Colocadas();
}
BENCHMARK(BM_InsertarHora)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// 120 teachers x 60 groups: the lists, the matrix filled from the lines, and
// one repaint of every cell with the active cell's count.
pga::Listas ListasGrandes() {
  pga::Listas l;
  for (int i = 0; i < gMaxNomAsig && static_cast<int>(l.asig.size()) < gNumNomAsig; ++i)
    if (gNomAsig[i].ID == i) l.asig.push_back(i);
  for (int i = 0; i < 120; ++i) {
    gProfes[i].ID = i;
    l.profes.push_back(i);
  }
  for (int i = 0; i < gMaxGrupos && l.grupos.size() < 60; ++i)
    if (gGrupos[i].ID == i) l.grupos.push_back(i);
  return l;
}

void BM_MontarTablaPGA(benchmark::State& state) {
  const Modelo modelo;
  fixtures::LlenaEscuela(fixtures::Escuela::Grande);
  const pga::Listas listas = ListasGrandes();
  pga::Cruce cruce;
  for (auto _ : state) {
    cruce.Monta('P', 'G', listas);
    benchmark::DoNotOptimize(cruce.LineaCelda(1, 1));
  }
  state.counters["celdas"] = cruce.NumFilas() * cruce.NumColumnas();
}
BENCHMARK(BM_MontarTablaPGA)->Unit(benchmark::kMillisecond);

void BM_RepintaTablaPGA(benchmark::State& state) {
  const Modelo modelo;
  fixtures::LlenaEscuela(fixtures::Escuela::Grande);
  pga::Cruce cruce;
  cruce.Monta('P', 'G', ListasGrandes());
  for (auto _ : state) {
    std::int64_t suma = 0;
    for (int f = 1; f <= cruce.NumFilas(); ++f)
      for (int c = 1; c <= cruce.NumColumnas(); ++c) {
        suma += cruce.ColoresCelda(f, c, 1, 1).fondo;
        suma += static_cast<std::int64_t>(cruce.TextoCelda(f, c).size());
      }
    benchmark::DoNotOptimize(suma);
  }
  state.counters["celdas"] = cruce.NumFilas() * cruce.NumColumnas();
}
BENCHMARK(BM_RepintaTablaPGA)->Unit(benchmark::kMillisecond);

}  // namespace

// The preferences window's work at every cursor move, the preference
// summary, and one level exchange of the distribution window.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "dialogs/datos/distribucion.h"
#include "dialogs/datos/preferencias.h"
#include "engine/claves.h"
#include "engine/disponibilidad.h"
#include "engine/modelo.h"
#include "fixtures/escuelas.h"

namespace {

struct Modelo {
  Modelo() { ReservaModelo(); }
  ~Modelo() { LiberaModelo(); }
};

// One row change on the lines grid: the line, its group, teacher and room
// loaded, the shown grids built and the count lines computed.
void BM_PreferenciasDeUnaFila(benchmark::State& state) {
  const Modelo modelo;
  fixtures::LlenaEscuela(fixtures::Escuela::Grande);
  AsignaClav();
  TDatosPref d;
  int i = 0;
  for (auto _ : state) {
    const TLineaAsig* l = DameLinea(i);
    ReiniciaPref(d);
    CargaLineaPref(d, i, l->ASIG);
    CargaEntidadPref(d, kPanelGrup, l->GRUP);
    CargaEntidadPref(d, kPanelProf, l->PROF);
    CargaEntidadPref(d, kPanelAula, l->AULA[0]);
    CalculaVistasPref(d);
    benchmark::DoNotOptimize(CalculaTotalesPref(d));
    i = (i + 1) % gNumLineas;
  }
}
BENCHMARK(BM_PreferenciasDeUnaFila)->Unit(benchmark::kMicrosecond);

void BM_ResumenDeTodasLasLineas(benchmark::State& state) {
  const Modelo modelo;
  fixtures::LlenaEscuela(fixtures::Escuela::Grande);
  AsignaClav();
  std::vector<TResumenPref> resumen(static_cast<std::size_t>(gNumDias * gHorasDia));
  for (auto _ : state) ResumenPreferencias("*", "*", "*", "*", kResumenLineas, resumen.data());
  benchmark::DoNotOptimize(resumen.data());
}
BENCHMARK(BM_ResumenDeTodasLasLineas)->Unit(benchmark::kMillisecond);

// A flexible connection of 12 levels of 5 one-hour sessions each.
void BM_OtraCombinacionPorNivel(benchmark::State& state) {
  const Modelo modelo;
  VaciaModelo();
  gNumDias = 5;
  gHorasDia = 6;
  constexpr int kConexion = 5, kNiveles = 12, kSesiones = 5;
  for (int p = 0; p < kNiveles * kSesiones; ++p) {
    gProfes[p].ID = p;
    std::snprintf(gProfes[p].ABREV, kLongAbrev, "P%d", p);
  }
  gNumProfes = kNiveles * kSesiones;
  for (int nivel = 1; nivel <= kNiveles; ++nivel)
    for (int s = 0; s < kSesiones; ++s) {
      TLineaAsig& l = gLineas[gNumLineas];
      l.ID = gNumLineas++;
      std::snprintf(l.PROF, kLongAbrev, "P%d", (nivel - 1) * kSesiones + s);
      std::strcpy(l.SESICON, "1");
      l.NCONFLEX = kConexion;
      l.NIVELCON = static_cast<std::int16_t>(nivel);
    }
  AsignaClav();
  MostrarDistribucionDatos(kConexion);
  int nivel = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(OtraCombinacionNivel(2 + nivel));
    nivel = (nivel + 1) % kNiveles;
  }
}
BENCHMARK(BM_OtraCombinacionPorNivel)->Unit(benchmark::kMicrosecond);

}  // namespace

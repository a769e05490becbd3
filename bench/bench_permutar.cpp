// The two hand commands that move many rings at once, on the large school
// placed as bench_prueba places it: a nine-session permutation (nine
// one-hour sessions of one group marked and sent round the cycle) and the
// exchange of two whole days of every teacher, group and room.
// Each is timed twice, as the planner meets it: the trial up to the change
// review and everything put back when the review is refused ("trial"), and
// the trial with the review accepted and every move applied
// ("application"). The review answers at once, so the time is what the
// planner waits for before the review shows and after it closes. Before
// each run the school is placed afresh, untimed.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/modelo.h"
#include "engine/ocupacion.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "solutions/edicion/intercambiar.h"
#include "solutions/edicion/permutar.h"

namespace {

constexpr int kMarcas = kEntradasPermutacion - kPrimeraMarca;  // nine

struct Modelo {
  Modelo() { ReservaModelo(); }
  ~Modelo() { LiberaModelo(); }
};

struct PrimeraAula : EleccionAula {
  RespuestaAula Elige(const PeticionAula& p) override { return {!p.aulas.empty(), "", true}; }
};

// The review answers as told, and counts how often it was shown.
struct RevisionFija : RevisionManual {
  explicit RevisionFija(int r) : respuesta(r) {}
  int Revisa(const TRevisionCambios&) override {
    ++vistas;
    return respuesta;
  }
  int respuesta;
  int vistas = 0;
};

// The quick placement gives a ring of a choice of rooms no room, which the
// program never leaves placed (the trial would ask for one and find none
// free): those rings are taken off.
bool EscuelaColocada() {
  fixtures::LlenaEscuela(fixtures::Escuela::Grande);
  if (!fixtures::ConstruyeSesiones()) return false;
  fixtures::ColocaSinChoques();
  for (int a : fixtures::Anillos()) {
    const TSesion& x = gSesiones[a];
    if (x.posicion >= 0 && x.aula == kIndeterminado && (x.aulaElegida < 0 || x.aulaElegida >= kIndeterminado))
      QuitaAnillo(a);
  }
  return true;
}

// Nine placed one-hour sessions, each a ring of its own, of the first group
// that has nine: a cycle within one group's week.
std::vector<int> NueveDeUnGrupo() {
  for (int g = 0; g < gNumGrupos; ++g) {
    std::vector<int> s;
    for (int a : fixtures::Anillos()) {
      const TSesion& x = gSesiones[a];
      if (x.posicion >= 0 && x.grupo == g && x.segmentos == 1 && x.siguiente == a) s.push_back(a);
      if (static_cast<int>(s.size()) == kMarcas) return s;
    }
  }
  return {};
}

void Marca(const std::vector<int>& sesiones) {
  LimpiaPermutacion();
  for (int s : sesiones) {
    const int p = gSesiones[s].posicion;
    MarcaSesionPermutacion(s, p / (gHorasDia * 2), p % (gHorasDia * 2));
  }
}

// Times `orden` with the review answering `respuesta`; before each run,
// untimed, the school is placed afresh and `prepara` runs. Counters: how
// often the review showed per run, and the last run's answer (0 applied,
// 2 put back).
template <typename Prepara, typename Orden>
void Mide(benchmark::State& state, int respuesta, Prepara prepara, Orden orden, const std::string& etiqueta) {
  PrimeraAula aulas;
  RevisionFija revision(respuesta);
  PreguntasEdicion preguntas{&aulas, &revision};
  int resultado = kNadaQuePoner;
  for (auto _ : state) {
    state.PauseTiming();
    const bool colocada = EscuelaColocada() && prepara();
    state.ResumeTiming();
    if (!colocada) {
      state.SkipWithError("no session list, or nothing to move");
      break;
    }
    resultado = orden(preguntas);
  }
  state.counters["revisiones"] = benchmark::Counter(revision.vistas, benchmark::Counter::kAvgIterations);
  state.counters["resultado"] = resultado;
  state.SetLabel(std::string(fixtures::NombreEscuela(fixtures::Escuela::Grande)) + ", " + etiqueta);
}

void BM_PermutarNueve(benchmark::State& state) {
  const Modelo modelo;
  Mide(
      state, static_cast<int>(state.range(0)),
      [] {
        const std::vector<int> nueve = NueveDeUnGrupo();
        Marca(nueve);
        return !nueve.empty();
      },
      [](PreguntasEdicion& p) { return Permuta(p); }, "9 sessions of one group");
  LimpiaPermutacion();
}

void BM_IntercambiarDosDias(benchmark::State& state) {
  const Modelo modelo;
  TPeticionIntercambio peticion;
  // The first two days: between other days the quick placement leaves some
  // block that the trial finds does not fit on the other day, and the
  // exchange is refused whole.
  peticion.dia1 = 0;
  peticion.dia2 = 1;
  Mide(
      state, static_cast<int>(state.range(0)), [] { return true; },
      [&](PreguntasEdicion& p) { return IntercambiaBandas(peticion, p); }, "days 1 and 2, every teacher");
}

// Argument: the review's answer, refused (the trial) or accepted (the
// application).
BENCHMARK(BM_PermutarNueve)
    ->ArgName("respuesta")
    ->Arg(kRespuestaNoPoner)
    ->Arg(kRespuestaPoner)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BM_IntercambiarDosDias)
    ->ArgName("respuesta")
    ->Arg(kRespuestaNoPoner)
    ->Arg(kRespuestaPoner)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace

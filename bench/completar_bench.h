// The end-game mode of bench_generacion (--completar).
//
// For each school and each of N seeds (S..S+N-1), one run: the planner's
// protocol (fixtures/protocolo.h) up to the end of the wizard's first cycle
// of choices, under a limit of its own (its strongest choice would otherwise
// search until the run's time is over), then the end-game search (Completa,
// generation/completar.h) for the rest of the run's time. Then, per school, one line:
//   - how many runs completed, and the median and 90th percentile of the
//     time to complete (a run that did not complete counts as never, so a
//     percentile that falls on one is "-");
//   - slot evaluations per second in the protocol and in the end-game;
//   - whether the independent checker found no grave fault after every run;
//   - the protocol alone: the rings it leaves unplaced (least, median, most)
//     and its median time, which say how hard the school is before the
//     end-game.
//
// A run's seed decides it: the protocol and the end-game take the same seed,
// and only the time limit may end either sooner.
//
// K searches at once (busquedas): each run would start K independent
// searches with their own seeds, the first complete result winning. With K =
// 1 the run is the single search, in this process; more need the fork-based
// runner of parallel searches, which plugs in at CorreBusquedas
// (completar_bench.cpp). Until it exists, K > 1 is refused.
//
// Expects: no model allocated (each run allocates and frees its own); UI
// hooks installed by the caller. Prints on stdout.
#pragma once

#include <cstdint>
#include <vector>

#include "fixtures/catalogo.h"

namespace bench_generacion {

struct OpcionesCompletarBench {
  std::vector<fixtures::EscuelaConNombre> escuelas;
  std::uint64_t primeraSemilla = 1;
  int semillas = 20;
  int busquedas = 1;
  double limiteSegundos = 60;     // a run's protocol and end-game together
  double limiteProtocolo = 30;    // the protocol's share of it
  int fases = 4;                  // "PonerTodas" and the wizard's three choices
  bool resumen = false;        // the lines of the schools only
};

// True when every run of every school ended complete and clean.
bool CorreCompletar(const OpcionesCompletarBench& o);

}  // namespace bench_generacion

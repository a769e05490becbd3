// The end-game mode of bench_generacion (--completar).
//
// For each school, each number of searches K and each of N seeds
// (S..S+N-1), one run from the school as the fixtures fill it. With K = 1,
// one search runs the planner's protocol (fixtures/protocolo.h) for its
// first `fases` phases under a limit of its own (the wizard's strongest
// choice would otherwise search until the run's time is over), then the
// end-game search (Completa, generation/completar.h) for the rest of the
// run's time. With K > 1, as palvex-generar runs them: K such searches at
// once (generation/paralelo.h: seeds S..S+K-1, each a process of its own,
// all run to their end), of which the complete one of fewest end-game
// steps is taken, else the most complete. The run's time to complete is the wall time from the start of its searches
// until the complete result is taken, and the independent checker reads
// that result in this process. Each run prints a line of its own, with
// where the end-game's steps went: its steps, restarts and attempts, the
// exchanges made, and those given up because their Kempe chain grew past
// its bound or a ring of it could not take its new slot, the same for the
// swaps of two periods of a ring's groups, the gatherings of their holes
// (rings placed, tries where a ring in the way had no free slot, rings
// pushed aside for them), and each
// kind of move's runs, evaluations per second and share of the time. Then, per school
// and K, one line:
//   - how many runs completed, and the median and 90th percentile of the
//     time to complete and of the end-game's steps to complete (a run that
//     did not complete counts as never, so a percentile that falls on one
//     is "-");
//   - slot evaluations per second in the protocol and in the end-game, of
//     the winning searches;
//   - whether the checker found no grave fault after every run (and after
//     each phase of the winner's protocol);
//   - the protocol alone, in the winning searches: the rings it leaves
//     unplaced (least, median, most) and its median time, which say how
//     hard the school is before the end-game.
// With more than one K, one more line per school: the speed-up of each K
// over the first in the median time to complete.
//
// A run's first seed and K decide it: each search's protocol and end-game
// take its seed, and only the time limit may end either sooner.
//
// Expects: no model allocated (each run allocates and frees its own); UI
// hooks installed by the caller; a single-threaded moment (it forks).
// Prints on stdout; a search left out is named on stderr.
#pragma once

#include <cstdint>
#include <vector>

#include "fixtures/catalogo.h"

namespace bench_generacion {

struct OpcionesCompletarBench {
  std::vector<fixtures::EscuelaConNombre> escuelas;
  std::uint64_t primeraSemilla = 1;
  int semillas = 20;
  std::vector<int> busquedas{1};  // each K a series of runs
  double limiteSegundos = 60;     // a run's protocol and end-game together
  double limiteProtocolo = 30;    // the protocol's share of it
  long long pasos = 0;            // the end-game's bound in steps; 0: none
  int fases = 1;                  // "PonerTodas" alone
  bool resumen = false;           // the lines of the schools only
};

// True when every run of every school ended complete and clean.
bool CorreCompletar(const OpcionesCompletarBench& o);

}  // namespace bench_generacion

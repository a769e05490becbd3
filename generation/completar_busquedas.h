// The end-game in several searches at once, each in a process of its own.
//
// CompletaEnBusquedas runs Completa (completar.h) in K forked searches
// (paralelo.h), each from the timetable as it stands with its own seed
// (semilla .. semilla + K - 1), each to the run's bounds, counting its steps
// as it goes. The result taken is the complete one of fewest steps (a
// search past that count is ended at once: it can no longer win), else the
// one with the fewest unplaced sessions; then the lowest seed. A search is
// decided by its seed, so which one wins does not depend on which was
// quicker, and the winner's seed alone, with K = 1, gives the same
// timetable. A search carries back only what the end-game changes: every
// session's place and its chosen room and teacher, which the parent
// installs by moving its own rings there. Searches that end before the
// bounds with no ring they can place (dead ends) send the run into another
// round from the timetable it was given, with the next K seeds; only a run
// with no bound gives up, after a few such rounds in a row with no new
// best. It ends in the best timetable it saw. So the result is decided by
// the first seed and K: the same two give the same timetable (the time
// limit and Parar only end it sooner). With one search it runs Completa in
// this process.
//
// Guarantees: the parent's model changes only by installing a whole result;
// a result that does not fit this timetable (another session count, a place
// the rings cannot take) is refused and leaves the timetable as it was.
// Fixed rings are never touched (the searches never move them either).
// Expects: what Completa expects, but for the generator's room table, which
// it allocates when a file read has freed it; the caller's sigue is asked every
// kMsEntreBombeos at most while the searches run (false stops them as Parar
// does a search in this process). Linux only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "generation/completar.h"
#include "generation/paralelo.h"

struct ResultadoCompletarBusquedas {
  // Of the searches taken, one per round (one round but after dead ends):
  // the last one's end and figures, with the steps, evaluations, exchanges
  // and restarts of them all and the unplaced sessions at the start. fin
  // Parado when stopped with none.
  ResultadoCompletar completar;
  std::uint64_t semilla = 0;     // the seed of the last search taken
  int rondas = 0;                // rounds that gave a result
  ResultadoBusquedas busquedas;  // what the runner saw (with one search: one, this process)
};

// aviso: Completa's own with one search; with several, once after each
// round, with the figures of the rounds so far. alBajar, with several
// searches only: while they run, the fewest unplaced sessions of the
// timetable (sesiones_horario.h) any search of the round has seen in its
// model (as CuentaCompletar counts them), each time that falls; a later
// round starts again from what it was given, so a window keeps the lowest
// over the run itself. It changes nothing of what the searches do.
ResultadoCompletarBusquedas CompletaEnBusquedas(const OpcionesCompletar& opciones, int busquedas,
                                                const std::function<bool()>& sigue = {},
                                                const AvisoCompletar& aviso = {},
                                                const std::function<void(int)>& alBajar = {});

// The seed to give to repeat r, a run from the seed primera: the winner's
// when the first round decided it (alone, with one search, it repeats it),
// else primera (with the same number of searches).
std::uint64_t SemillaQueRepite(const ResultadoCompletarBusquedas& r, std::uint64_t primera);

// The places, chosen rooms and teachers of every session as bytes, and
// their installation (false, and nothing changed, when they do not fit).
std::string ComponeColocaciones();
bool InstalaColocaciones(std::string_view datos);

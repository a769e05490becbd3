// The end-game in several searches at once, each in a process of its own.
//
// CompletaEnBusquedas runs Completa (completar.h) in K forked searches
// (paralelo.h) with the seeds semilla .. semilla + K - 1, on the timetable as
// it stands. A search carries back only what the end-game changes: every
// session's place and its chosen room and teacher. The parent takes the
// first complete result, or the most complete one when none completes, and
// installs it by moving its own rings to those places. With one search it
// runs Completa in this process: a winning seed given alone, with K = 1,
// gives the same timetable.
//
// Guarantees: the parent's model changes only by installing a whole result;
// a result that does not fit this timetable (another session count, a place
// the rings cannot take) is refused and leaves the timetable as it was.
// Fixed rings are never touched (the searches never move them either).
// Expects: what Completa expects; the caller's sigue is asked every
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
  ResultadoCompletar completar;  // of the search taken; fin Parado when stopped with none
  std::uint64_t semilla = 0;     // the seed of that search
  ResultadoBusquedas busquedas;  // what the runner saw (with one search: one, this process)
};

ResultadoCompletarBusquedas CompletaEnBusquedas(const OpcionesCompletar& opciones, int busquedas,
                                                const std::function<bool()>& sigue = {});

// The places, chosen rooms and teachers of every session as bytes, and
// their installation (false, and nothing changed, when they do not fit).
std::string ComponeColocaciones();
bool InstalaColocaciones(std::string_view datos);

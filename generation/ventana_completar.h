// What the generation dialog shows and decides about the end-game
// ("Completar", completar.h), without a window: when it is offered, when it
// follows a run by itself, and the texts of its progress and of its end.
//
// Guarantees: the texts are CP1252, each a key of the language file with its
// Spanish default, and one line each except the heading; a figure is written
// in decimal as given (a seconds figure is whole seconds, rounded down). The
// end's text names the end the model shows: "completo" when no session is
// left unplaced, whatever the search reported, and never "completo" while one
// is. Never: changes the model or the run state.
// Expects: for OfreceCompletar, an engine model (allocated or not).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "generation/completar.h"

// A solution in memory with sessions of real lines unplaced.
bool OfreceCompletar();

// Whether the wizard's end-game follows a run of this mode that ended with
// sessions unplaced: the modes that place every unplaced session.
bool CompletarTrasModo(std::string_view modo);

// labTextoGen while the end-game runs.
std::string EncabezadoCompletar();

// The end-game's figures as a planner counts them. The search counts records
// of the session list among its rings, one a step (completar.h); the window
// and palvex-generar count sessions of the timetable (sesiones_horario.h),
// read from the model the search is changing at each of its reports, and the
// fewest seen so far is the best count, which only falls.
class CuentaCompletar {
 public:
  // sinColocarInicio: the sessions of the timetable unplaced at its start.
  explicit CuentaCompletar(int sinColocarInicio) : inicio_(sinColocarInicio), menos_(sinColocarInicio) {}
  // The report with sinColocarInicio, sinColocar and mejor in sessions.
  ProgresoCompletar EnSesiones(const ProgresoCompletar& progreso);

 private:
  int inicio_;
  int menos_;
};

// The progress line while it runs: the sessions placed of those unplaced at
// its start (by the best state seen), the current ejection chain, the
// restarts and the seconds.
std::string LineaProgresoCompletar(const ProgresoCompletar& progreso);

// The progress line while several searches run at once: how many, the
// fewest sessions any has left unplaced so far, and the seconds.
std::string LineaBusquedasCompletar(int busquedas, int quedan, std::int64_t ms);

// The line at its end: how it ended, then the sessions placed of
// sinColocarAntes as the model counts them (sinColocarAntes - sinColocarAhora),
// the chain, the restarts and the seconds of its last figures.
std::string LineaFinCompletar(FinCompletar fin, const ProgresoCompletar& progreso, int sinColocarAntes,
                              int sinColocarAhora);
// The same, after several searches at once: and the seed of the one taken.
std::string LineaFinCompletarBusquedas(FinCompletar fin, const ProgresoCompletar& progreso, int sinColocarAntes,
                                       int sinColocarAhora, std::uint64_t semilla);

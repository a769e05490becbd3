// What the generation dialog shows while a run waits after a session it
// could not place (fallos.h), before it goes on by itself: the seconds left
// of the wait, and, from the third wait of one run on, that "Completar"
// places the rest at once. Without a window.
//
// Guarantees: the texts are CP1252, each a key of the language file with its
// Spanish default, one line each; the seconds left are whole seconds rounded
// up, never below 0, so that the figure reaches 0 only when the wait is over.
// Never: changes the model or the run state.
#pragma once

#include <cstdint>
#include <string>

// The wait of a run, numbered from 1, from which the dialog suggests
// "Completar": the planner has seen that the run stops again and again.
inline constexpr int kPausaConsejoCompletar = 3;

// Whole seconds left of a wait of esperaMs that has lasted transcurridoMs.
int SegundosRestantesPausa(std::int64_t esperaMs, std::int64_t transcurridoMs);

// The countdown: "Pausa: la generación sigue en N s".
std::string TextoCuentaAtras(int segundos);

// What the dialog suggests at the pausa-th wait of a run: empty before
// kPausaConsejoCompletar, then the sentence about "Completar".
std::string ConsejoCompletarEnPausa(int pausa);

// What the generation dialog shows and decides about the improvement search
// ("Mejorar", mejorar.h), without a window: when it is offered, and the
// texts of its progress and of its end.
//
// Guarantees: the texts are CP1252, each a key of the language file with its
// Spanish default, one line each; the figures are the quality summary's
// (calidad_horario.h) when the search started and in its best state so far,
// which only fall in weighted sum. Never: changes the model or the run state.
// Expects: for OfreceMejorar, an engine model (allocated or not).
#pragma once

#include <string>

#include "generation/mejorar.h"

// A solution in memory with sessions, every one of them placed.
bool OfreceMejorar();

// labTextoGen while it runs.
std::string EncabezadoMejorar();

// The progress line while it runs: teacher gaps, group gaps and same-day
// repeats from the start to the best state, and the seconds.
std::string LineaProgresoMejorar(const ProgresoMejorar& progreso);

// The line at its end: how it ended, then the same figures.
std::string LineaFinMejorar(FinMejorar fin, const ProgresoMejorar& progreso);

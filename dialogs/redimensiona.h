// Re-laying the per-slot data of the model when the week changes shape.
//
// A half-slot p of the old week (D days of H hours) is day p div 2H and
// half-slot p mod 2H of that day; after the change it stands at
// day x 2H' + half-slot in the new week (D' days of H' hours), or drops out
// when its day or half-slot no longer exists. Cells the new week gains are
// free ('.' in a grid, -1 in an occupancy layer).
//
// Guarantees: touches only records in use (ID below the capacity) and the
// cells of the week; never reads or writes past a grid or a layer; changes
// neither gNumDias nor gHorasDia (the caller stores the new shape after).
// Qt-free.
#pragma once

#include "engine/registros.h"

inline constexpr int kMinDias = 1, kMaxDias = 7;
inline constexpr int kMinHoras = 1, kMaxHoras = 20;

// Where half-slot p of a week of horasViejas hours lands in a week of
// diasNuevos days of horasNuevas hours; kSinPosicion when it drops out (or
// p is no half-slot).
int PosicionRedimensionada(int p, int horasViejas, int diasNuevos, int horasNuevas);

// The grid re-laid from gNumDias x gHorasDia to dias x horas; cells beyond
// the new week keep what they held.
void RedimensionaCuadro(TCuadroPref& cuadro, int dias, int horas);

// Every group, teacher and room in use: grid and occupancy layers; every
// assignment line in use: its grid (its conditions are per-day texts and
// stay); every free text: its position (freed when it drops out). Nothing
// unless 1 <= dias <= 7 and 1 <= horas <= 20.
void Redimensiona(int dias, int horas);

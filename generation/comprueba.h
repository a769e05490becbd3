// The four condition tests of one ring member at a candidate slot.
//
// Each reads the model and the search settings (ajustes.h) and changes nothing
// but the minimum test's caches (tablas_generador.h) and, inside a search scope
// (engine/ambito.h), the grids and day counts it keeps there while the data and
// the occupancy stay as they were. The slot s is the ring's slot; a member's
// span starts at s + its block offset x step. Every index taken from data is
// checked; an entity that is not in use is not tested. Nothing allocates.
#pragma once

#include <cstdint>

// The contiguity level that allows no gap at all.
inline constexpr int kContiguidadSinHuecos = 100;  // the code of 'd'

// 0 fails, 1 passes, 2 passes and the span meets an obligatory ('o') cell.
int CompruebaPreferencias(int q, int s, int nivel);
// 0 or 1: gaps of the teacher's day and week, and the odd half of the group.
int CompruebaContiguidad(int q, int s, int nivel);
// 0 or 1: the teacher's daily maximum and the chance of reaching the daily
// minimum on the remaining days. profe -1 (or 29999): q's teacher; q -1 and
// s -1: the whole timetable of profe.
int CompruebaMinimoSesiones(int profe, int q, int s, int nivel);
// 0 or 1: the weight of the group's day and where heavy subjects go.
int CompruebaPonderacion(int q, int s, int nivel);

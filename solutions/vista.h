// What the solution views share beyond one frame: the rows of the
// all-entities view of the current frame and the time frame the grid
// commands work in.
//
// Guarantees: gEntidadesVista holds gNumEntidadesVista entity indices, in
// row order (row r shows entry r - 1), and -1 in every entry after them.
// Each frame keeps its own rows; these are a copy of the rows of the frame
// that became current last (PublicaEntidadesVista), for the code that works
// on the current frame without holding it (the reports). Never: shows
// anything, or keeps a frame.
// GUI thread only.
#pragma once

#include <algorithm>
#include <array>
#include <span>

#include "engine/modelo.h"

// The most rows an all-entities view may have: the largest capacity of the
// teachers, groups and rooms.
inline constexpr int kMaxEntidadesVista = std::max({gMaxProfes, gMaxGrupos, gMaxAulas});

extern std::array<int, kMaxEntidadesVista> gEntidadesVista;
extern int gNumEntidadesVista;

// The time frame (0 or 1) whose occupancy layer the grid commands read and
// write.
extern int gMarcoVisto;

// Copies the rows of a frame into gEntidadesVista and gNumEntidadesVista;
// rows beyond kMaxEntidadesVista are left out.
void PublicaEntidadesVista(std::span<const int> filas);

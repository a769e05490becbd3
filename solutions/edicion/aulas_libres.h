// The rooms a session could move to: those free over its run of slots.
//
// Reads the model only. Every room slot in use is listed, however many there
// are (up to the room capacity); an unplaced session has no slots to check,
// so then every room is listed as free. No grid is read outside its cells.
#pragma once

#include <vector>

#include "engine/registros.h"

// Fills libres with one entry per room slot in use that names a room: the
// room's identifier while the room has, at every half-slot posicion + k
// (k < tramo), a free layer among the ones its availability lets it use for
// a session of s's length; -1 when it has none. posicion < 0 lists every
// room as free. Returns the number of entries.
int AulasLibres(const TSesion& s, int posicion, int tramo, std::vector<int>& libres);

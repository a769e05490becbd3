// The session list: every line cut into the rings the generator places.
//
// Apila walks gOrdenLineas (numerar.h) in order and writes one TSesion per
// placeable segment: first, for the first line of each connection met, one
// ring per block of the connection's matrix (its empty cells as filler
// sessions), then the line's sessions outside its connection, one ring of
// one-step segments each.
// Guarantees: the members of a ring have consecutive indices; the first
// links to the last and every other member to the one before it (the
// regeneration walks old lists by this layout). Nothing is written at or
// beyond gMaxSesiones: a list that would not fit is refused with the
// out-of-memory notice "EN APILA" and 0. gOrdenLineas is freed in every case.
// On success every session is unplaced, all occupancy is empty and
// gHaySolucion is 1. Nothing is allocated.
// Expects: VaciaSesiones, then Numerar returning 1.
#pragma once

// 1 when the session list is built; 0 when it does not fit or no line order
// is there.
int Apila();

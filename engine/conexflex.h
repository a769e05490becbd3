// Other arrangements of a flexible connection's matrix.
//
// RedistribuyeConexFlex rotates rows 1..9 of a flexible connection's matrix
// over its movable columns (those holding no placed segment), one arrangement
// per call, and renumbers the header row's blocks; it keeps every cell (a
// rotation only moves cells within their row) and never moves row 0. The
// counters in gEstadoConexFlex carry the enumeration from call to call; the
// caller zeroes them to start over. The default colour of a connection is
// ColorConexion (modelo.h).
#pragma once

#include "engine/registros.h"

inline constexpr int kContadoresConexFlex = 10;  // entries 1..9: rows 1..9

extern int gColumnasMovibles[kRanurasMax];  // 1: the column may move
extern int gEstadoConexFlex[kContadoresConexFlex];

// 1 when a new arrangement was written; 0 when none is left, or the
// connection is normal or has fewer than two rows.
int RedistribuyeConexFlex(int c);
// Rotates row r (with the rows tied to it by a normal connection) until the
// arrangement is valid; returns the number of one-column rotations, 0 when r
// is not a row.
int RotaFilaConexFlex(int c, int r);

// Resetting the table of combinations (engine/ocupacion.h).
#pragma once

// soloManual 1 empties row 200 (the move log) only; any other value empties
// rows 0 to 200. An emptied row has every move (-1, -1, -1), no moves and a
// valuation of zeros. gNumCombinaciones becomes 0 either way; row 201, the
// valuation of the current state, is never touched.
void LimpiaCombinaciones(int soloManual);

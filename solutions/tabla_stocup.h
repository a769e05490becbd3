// The room list of the session panel's room box: every room in use with its
// occupation mark, free rooms first.
#pragma once

#include <vector>

class TDataMod;

// Rewrites TablaSTOcup (index OCUP, bulk load raised while it is written)
// with one row per room slot in use: N in order, ID, OCUP "X" unless the
// room is in libres, ABREV and NOMBRE. Leaves it on its first row.
void RellenaSTOcup(TDataMod& datos, const std::vector<int>& libres);

// Grids and condition codes written compactly in tests.
#pragma once

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/registros.h"

// A grid by value, so that tests can return and compare them.
struct Cuadro {
  TCuadroPref c;
};

inline Cuadro Lleno(char codigo) {
  Cuadro r;
  std::memset(r.c, codigo, sizeof r.c);
  return r;
}

struct Condiciones {
  TCondicionesPref c{};
};

// Condition items written as their bytes, four per item: "Ax26" is Monday,
// 'x', [2, 6); "3x02" is 3 free days in [0, 2).
inline Condiciones Codigos(std::string_view items) {
  Condiciones r;
  std::memcpy(r.c, items.data(), std::min(items.size(), sizeof r.c - 1));
  return r;
}

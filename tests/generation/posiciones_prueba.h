// The final positions of a whole run in a compact text, so that a golden
// result fits in a test, and the readable differences between two of them.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/modelo.h"

namespace posiciones_prueba {

// Positions in a compact text: '.' unplaced, '+' one more than the session
// before, else two digits of base 64.
constexpr std::string_view kDigitos = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_@";
constexpr int kBase = 64;

inline std::string CodificaPosiciones() {
  std::string texto;
  int anterior = -1;
  for (int i = 0; i <= gUltimaSesion; ++i) {
    const int p = gSesiones[i].posicion;
    if (p < 0)
      texto += '.';
    else if (anterior >= 0 && p == anterior + 1)
      texto += '+';
    else
      texto += {kDigitos[p / kBase], kDigitos[p % kBase]};
    anterior = p;
  }
  return texto;
}

inline std::vector<int> DecodificaPosiciones(std::string_view texto) {
  std::vector<int> posiciones;
  for (std::size_t k = 0; k < texto.size(); ++k) {
    const int anterior = posiciones.empty() ? -1 : posiciones.back();
    if (texto[k] == '.') {
      posiciones.push_back(-1);
    } else if (texto[k] == '+') {
      posiciones.push_back(anterior + 1);
    } else if (k + 1 < texto.size()) {
      posiciones.push_back(static_cast<int>(kDigitos.find(texto[k]) * kBase + kDigitos.find(texto[k + 1])));
      ++k;
    }
  }
  return posiciones;
}

// Readable differences between two coded position texts.
inline std::string DiferenciasPosiciones(std::string_view esperadas, std::string_view obtenidas) {
  const std::vector<int> a = DecodificaPosiciones(esperadas), b = DecodificaPosiciones(obtenidas);
  std::ostringstream texto;
  if (a.size() != b.size()) texto << a.size() << " sesiones -> " << b.size() << '\n';
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i]) texto << "sesion " << i << ": " << a[i] << " -> " << b[i] << '\n';
  return texto.str();
}

}  // namespace posiciones_prueba

/*
 * Holds the rows and time frame that views share, and replaces the rows as a whole on each
 * publication.
 */
#include "solutions/datos/vista.h"

#include <algorithm>

namespace {

constexpr std::array<int, kMaxEntidadesVista> SinFilas() {
  std::array<int, kMaxEntidadesVista> filas{};
  filas.fill(-1);
  return filas;
}

}  // namespace

std::array<int, kMaxEntidadesVista> gEntidadesVista = SinFilas();
int gNumEntidadesVista = 0;
int gMarcoVisto = 0;

void PublicaEntidadesVista(std::span<const int> filas) {
  const std::size_t n = std::min(filas.size(), static_cast<std::size_t>(kMaxEntidadesVista));
  // Clears the entries a shorter list would leave behind. filas must therefore not refer to
  // gEntidadesVista itself.
  gEntidadesVista = SinFilas();
  std::copy_n(filas.begin(), n, gEntidadesVista.begin());
  gNumEntidadesVista = static_cast<int>(n);
}

/*
 * Empties rows of the global gCombinaciones table in place, through one helper that resets a row's
 * moves, move count and valuation.
 */
#include "generation/combinaciones.h"

#include <algorithm>
#include <iterator>

#include "engine/ocupacion.h"
#include "generation/tablas_generador.h"

namespace {

void VaciaFila(TCombinacion& fila) {
  // Overwrites the whole array, not just the first numMovimientos entries, so no old move survives
  // past the count.
  std::fill(std::begin(fila.movimientos), std::end(fila.movimientos),
            TMovimiento{kSinPosicion, kSinPosicion, kSinPosicion});
  fila.numMovimientos = 0;
  fila.huecos = fila.noPreferidas = fila.prohibidas = fila.deficitMacros = 0.0f;
  fila.fallosMinimo = fila.fallosPonderacion = fila.deficitAlternancia = fila.puntuacion = 0.0f;
}

}  // namespace

void LimpiaCombinaciones(int soloManual) {
  // The loop's bound is inclusive: starting at kFilaMovimientos it runs once, starting at 0 it
  // ends with the log row.
  const int desde = soloManual == 1 ? kFilaMovimientos : 0;
  for (int f = desde; f <= kFilaMovimientos; ++f) VaciaFila(gCombinaciones[f]);
  gNumCombinaciones = 0;
}

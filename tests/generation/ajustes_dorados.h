// The search settings of the golden whole runs, shared by the loop tests and
// the generation benchmark so that both measure the same run.
#pragma once

#include <cstdint>

#include "generation/ajustes.h"

inline constexpr std::uint64_t kSemillaDorada = 17;

inline void FijaAjustesDorados() {
  gProhibiciones = 1;
  gPotencia = 3;
  gPonderacionDesde = 1;
  gAlternanciaDesde = 2;
  gContiguidadDesde = 2;
  gPreferenciasDesde = 1;
  gMinimoSesiones = 1;
  gPonderacionAlta = kPonderacionAlterna;
  gGeneracionAvanzada = 0;
  gMinutosPorSesion = 0;
}

// Plain values again, after a test that changed the settings.
inline void RestauraAjustesBusqueda() {
  gModoPoner = 0;
  gProhibiciones = 0;
  gPotencia = 1;
  gPonderacionDesde = gPonderacionHasta = gAlternanciaDesde = gAlternanciaHasta = 0;
  gContiguidadDesde = gContiguidadHasta = gPreferenciasDesde = gPreferenciasHasta = 0;
  gMinimoSesiones = 0;
}

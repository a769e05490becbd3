// The search settings of the golden whole runs, shared by the loop tests and
// the generation benchmark so that both measure the same run.
#pragma once

#include "generation/ajustes.h"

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

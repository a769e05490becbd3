/*
 * Compares the generator's global settings, weights and run state with literal start values; the
 * tests only read them, so their order is free, but anything that writes one of these globals
 * earlier in the same process can make them fail.
 */
#include <gtest/gtest.h>

#include "engine/modelo.h"
#include "engine/pruebas.h"
#include "generation/ajustes.h"

namespace {

// Nothing has run in this program: every global holds the value the program
// starts with.
TEST(AjustesIniciales, LosAjustesDeBusquedaEmpiezanEnSusValores) {
  EXPECT_EQ(gPotencia, 2);
  // Goes through pointers so that one check reads all eight globals in place.
  for (const auto* nivel : {&gPonderacionDesde, &gPonderacionHasta, &gAlternanciaDesde,
                            &gAlternanciaHasta, &gContiguidadDesde, &gContiguidadHasta,
                            &gPreferenciasDesde, &gPreferenciasHasta})
    EXPECT_EQ(*nivel, 0);
  EXPECT_EQ(gProhibiciones, 1);
  EXPECT_EQ(gMostrarCambios, 0);
  EXPECT_EQ(gPonderacionAlta, '?');
  EXPECT_EQ(gIniciosMediaHora, 0);
  EXPECT_EQ(gCambioEdificioCortes, 1);
  EXPECT_EQ(gMinimoSesiones, 0);
  EXPECT_EQ(gMinutosPorSesion, 0);
  EXPECT_EQ(gSegundosParada, 10);
  EXPECT_EQ(gGeneracionAvanzada, 0);
  EXPECT_EQ(gSegundosCompletar, 60);
}

TEST(AjustesIniciales, LosPesosSonLosDeLaConfiguracionPorDefecto) {
  // Gaps, prohibitions, preferences, weighting, alternation.
  const int esperados[] = {50, 20, 10, 5, 50};
  // The bound is kNumPesosGen, not the list's length, so a sixth weight needs a sixth expected
  // value or the loop reads past the array.
  for (int i = 0; i < kNumPesosGen; ++i) EXPECT_EQ(gPesosGen[i], esperados[i]) << i;
  // In the list 50 stands only at positions 0 and 4, so an index name moved to another weight
  // fails here.
  EXPECT_EQ(gPesosGen[kPesoHuecos], 50);
  EXPECT_EQ(gPesosGen[kPesoAlter], 50);
}

TEST(AjustesIniciales, NingunaEjecucionPendiente) {
  // The state reads kEnMarcha even though no run has begun.
  EXPECT_EQ(gEstadoGeneracion, kEnMarcha);
  EXPECT_EQ(gSesionEnCurso, -1);
  EXPECT_EQ(gPasadaRepaso, 0);
  EXPECT_EQ(gParadoPorUsuario, 0);
  EXPECT_EQ(gTiempoFallo, 0.0);
  EXPECT_EQ(gMemoriaBusqueda, 0);
  EXPECT_STREQ(gTextoGeneracion, "");
  EXPECT_TRUE(gModoGeneracion.empty());
  EXPECT_EQ(gNumOrdenGrupos, 0);
  EXPECT_EQ(gPruebasCompletas, 0);
}

}  // namespace

// What the generation dialog shows of a run's wait after a failure,
// headless: the seconds left, rounded up so that 0 shows only once the wait
// is over, and the texts through the language file. (This program's
// literals are CP1252.)
#include <gtest/gtest.h>

#include <string>

#include "generation/ventana_pausa.h"
#include "platform/text/literal_cp1252.h"

namespace {

TEST(VentanaPausa, LosSegundosQuedanRedondeadosHaciaArribaYNuncaBajoCero) {
  struct Caso {
    std::int64_t espera, transcurrido;
    int segundos;
  };
  const Caso casos[] = {
      {10'000, 0, 10},     {10'000, 1, 10},  {10'000, 999, 10},   {10'000, 1'000, 9},
      {10'000, 9'001, 1},  {10'000, 9'999, 1}, {10'000, 10'000, 0}, {10'000, 60'000, 0},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(SegundosRestantesPausa(c.espera, c.transcurrido), c.segundos) << c.espera << " " << c.transcurrido;
}

TEST(VentanaPausa, LaCuentaAtrasYElConsejoDesdeLaTerceraEspera) {
  EXPECT_EQ(TextoCuentaAtras(7), platform::cp1252("Pausa: la generación sigue en 7 s"));
  const std::string consejo =
      platform::cp1252("«Completar» coloca ahora todas las sesiones que faltan, sin esperar.");
  const std::string esperados[] = {"", "", consejo, consejo, consejo};
  for (int pausa = 1; pausa <= 5; ++pausa) EXPECT_EQ(ConsejoCompletarEnPausa(pausa), esperados[pausa - 1]) << pausa;
}

}  // namespace

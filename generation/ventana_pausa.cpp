/*
 * Turns the state of a paused run into dialog texts: it rounds the remaining wait to seconds, puts
 * them in the countdown and picks the advice by pause number.
 */
#include "generation/ventana_pausa.h"

#include <algorithm>

#include "engine/mensajes.h"
#include "platform/text/literal_cp1252.h"

int SegundosRestantesPausa(std::int64_t esperaMs, std::int64_t transcurridoMs) {
  constexpr std::int64_t kMsEnUnSegundo = 1000;
  const std::int64_t quedan = std::max<std::int64_t>(esperaMs - transcurridoMs, 0);
  // Adding 999 rounds up: 2001 ms left give 3, 2000 give 2, and 0 gives 0.
  return static_cast<int>((quedan + kMsEnUnSegundo - 1) / kMsEnUnSegundo);
}

std::string TextoCuentaAtras(int segundos) {
  return ConArgumento(TextoDe("SPausaSigueEn", platform::cp1252("Pausa: la generación sigue en %s s")),
                      std::to_string(segundos));
}

std::string ConsejoCompletarEnPausa(int pausa) {
  if (pausa < kPausaConsejoCompletar) return {};
  return TextoDe("SPausaConsejoCompletar",
                 platform::cp1252("«Completar» coloca ahora todas las sesiones que faltan, sin esperar."));
}

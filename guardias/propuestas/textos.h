// The messages of the daily cover, each by its key in the language file and
// its Spanish default, as UTF-8. Needs no model; never includes Qt.
#pragma once

#include <string>
#include <string_view>

#include "engine/mensajes.h"
#include "platform/text/cp1252.h"

inline std::string TextoGuardias(std::string_view clave, std::string_view defectoUtf8) {
  return platform::cp1252ToUtf8(TextoDeUtf8(clave, defectoUtf8));
}

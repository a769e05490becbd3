// The messages of the FET export, each by its key in the language file and
// its Spanish default, as UTF-8: the export writes UTF-8 and answers in
// UTF-8, the language file is CP1252. Never includes Qt.
#pragma once

#include <string>
#include <string_view>

#include "engine/mensajes.h"
#include "platform/text/cp1252.h"

namespace fet {

inline std::string TextoFet(std::string_view clave, std::string_view defectoUtf8) {
  return platform::cp1252ToUtf8(TextoDeUtf8(clave, defectoUtf8));
}

}  // namespace fet

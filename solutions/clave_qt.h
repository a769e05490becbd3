// The user text of a key of the language file, for the Qt side: the default
// is UTF-8 here, the language file and the engine CP1252.
#pragma once

#include <QString>

#include "engine/modelo.h"
#include "engine/textoclave.h"
#include "platform/qt/texto_qt.h"

inline QString ClaveQt(const char* clave, const char* defecto) {
  char buffer[kLongMensaje];
  return DeCp1252(TextoClave(clave, ACp1252(QString::fromUtf8(defecto)).c_str(), buffer));
}

#include "dialogs/textos.h"

#include "engine/textoclave.h"
#include "platform/qt/texto_qt.h"

QString TextoDialogo(const char* clave, const char* defecto) {
  char buffer[kLongMensaje];
  return DeCp1252(TextoClave(clave, ACp1252(QString::fromUtf8(defecto)).c_str(), buffer));
}

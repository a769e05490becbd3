#pragma once
// The texts of the cloud windows: a key of the language file with its
// Spanish default, as Qt shows it.

#include <QString>

#include "engine/textoclave.h"
#include "exchange/nube/nube.h"
#include "platform/qt/texto_qt.h"

inline QString TextoNube(const char* clave, const char* defecto) { return DeCp1252(TextoDeUtf8(clave, defecto)); }
inline QString TextoNube(const MensajeNube& m) { return TextoNube(m.clave, m.defecto); }

#pragma once
// What the converter's windows share: the core's CP1252 texts to and from
// Qt's, and a widget given its objectName as it is created.
// Guarantees: conversions keep every character CP1252 holds. Never owns
// the widget it names.

#include <QString>
#include <string>

#include "platform/text/cp1252.h"
#include "platform/widgets/nombrado.h"

namespace itaca {

inline QString DeCp1252(const std::string& texto) { return QString::fromStdString(platform::cp1252ToUtf8(texto)); }
inline std::string ACp1252(const QString& texto) { return platform::utf8ToCp1252(texto.toStdString()); }

using platform::widgets::Nombrado;

}  // namespace itaca

/*
 * Converts between CP1252 bytes and QString, going through UTF-8 in both directions.
 */
#include "platform/qt/texto_qt.h"

#include "platform/text/cp1252.h"

QString DeCp1252(std::string_view cp1252) {
  return QString::fromStdString(platform::cp1252ToUtf8(cp1252));
}

std::string ACp1252(const QString& texto) {
  return platform::utf8ToCp1252(texto.toStdString());
}

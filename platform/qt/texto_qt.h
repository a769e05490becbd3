#pragma once
// The one crossing between the core's CP1252 bytes and Qt's QString.
//
// Guarantees: every CP1252 byte survives a round trip; a character of a
// QString with no CP1252 byte becomes '?'. Keeps no state.

#include <QString>
#include <string>
#include <string_view>

QString DeCp1252(std::string_view cp1252);
std::string ACp1252(const QString& texto);

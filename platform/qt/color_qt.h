#pragma once
// Colours as the original stored them: one 32-bit value 0x00BBGGRR (red in
// the lowest byte), in the subject names' and connections' colour fields and
// in the settings.
//
// Guarantees: every such value survives a round trip through QColor; the
// top byte is ignored on reading and written as 0 (the program stores no
// system colours). Keeps no state.

#include <QColor>
#include <cstdint>

QColor ColorDelphi(std::uint32_t bgr);
std::uint32_t ColorDelphiDe(const QColor& color);

#pragma once
// Colours as the original stored them: one 32-bit value 0x00BBGGRR (red in
// the lowest byte), in the subject names' and connections' colour fields and
// in the settings; and the system colours (top byte 0xFF, the index of a
// desktop colour in the lowest byte) that its drawing code names.
//
// Guarantees: every 0x00BBGGRR value survives a round trip through QColor;
// on reading, a top byte other than 0xFF is ignored, and a system colour
// gives the application palette's colour of that role (the palette's window
// colour for an index with no role here); on writing, the top byte is 0. The
// GUI thread only; keeps no state.

#include <QColor>
#include <cstdint>

// The system colours the grids draw with, as their stored values.
inline constexpr std::uint32_t kColorSistema = 0xFF000000;
inline constexpr std::uint32_t kClWindow = kColorSistema | 5;
inline constexpr std::uint32_t kClWindowText = kColorSistema | 8;
inline constexpr std::uint32_t kClBtnFace = kColorSistema | 15;
inline constexpr std::uint32_t kClBtnShadow = kColorSistema | 16;
inline constexpr std::uint32_t kClBtnText = kColorSistema | 18;

QColor ColorDelphi(std::uint32_t bgr);
std::uint32_t ColorDelphiDe(const QColor& color);

// The brush of a stored fill style 0..7 (solid, clear, horizontal,
// vertical, forward diagonal, backward diagonal, cross, diagonal cross);
// solid for any other value.
Qt::BrushStyle EstiloPincel(int estilo);

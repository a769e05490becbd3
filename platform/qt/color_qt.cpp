/*
 * Translates stored 32-bit colours and fill style numbers into Qt values, and a QColor back into
 * the stored form. ColorDelphi splits on the top byte: a system colour goes to DeSistema, which
 * looks up a palette role in kColoresSistema, while other values are taken apart byte by byte.
 * ColorDelphiDe writes plain colours only, so a system colour passed through both functions comes
 * back as the palette colour it stood for at that moment.
 */
#include "platform/qt/color_qt.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <iterator>

namespace {

constexpr std::uint32_t kByte = 0xFF;
constexpr int kGreenShift = 8;
constexpr int kBlueShift = 16;
constexpr std::uint32_t kMascaraSistema = 0xFF000000;

// A desktop colour index and the palette role that plays its part.
struct ColorSistema {
  std::uint32_t indice;
  QPalette::ColorGroup grupo;
  QPalette::ColorRole papel;
};

constexpr ColorSistema kColoresSistema[] = {
    {4, QPalette::Active, QPalette::Window},            // menu
    {5, QPalette::Active, QPalette::Base},              // window
    {7, QPalette::Active, QPalette::WindowText},        // menu text
    {8, QPalette::Active, QPalette::Text},              // window text
    {12, QPalette::Active, QPalette::Dark},             // application workspace
    {13, QPalette::Active, QPalette::Highlight},
    {14, QPalette::Active, QPalette::HighlightedText},
    {15, QPalette::Active, QPalette::Button},           // button face
    {16, QPalette::Active, QPalette::Dark},             // button shadow
    {17, QPalette::Disabled, QPalette::Text},           // grey text
    {18, QPalette::Active, QPalette::ButtonText},
    {20, QPalette::Active, QPalette::Light},            // button highlight
    {21, QPalette::Active, QPalette::Shadow},           // dark 3D shadow
    {22, QPalette::Active, QPalette::Midlight},         // 3D light
    {23, QPalette::Active, QPalette::ToolTipText},      // info text
    {24, QPalette::Active, QPalette::ToolTipBase},      // info background
};

// The palette is fetched on each call, so a change of the application's palette shows in the next
// lookup. Index 15 finds the active Button colour; index 1 has no row and gets the window colour.
QColor DeSistema(std::uint32_t indice) {
  const QPalette paleta = QGuiApplication::palette();
  const auto* it = std::find_if(std::begin(kColoresSistema), std::end(kColoresSistema),
                                [&](const ColorSistema& c) { return c.indice == indice; });
  if (it == std::end(kColoresSistema)) return paleta.color(QPalette::Active, QPalette::Window);
  return paleta.color(it->grupo, it->papel);
}

}  // namespace

QColor ColorDelphi(std::uint32_t bgr) {
  if ((bgr & kMascaraSistema) == kMascaraSistema) return DeSistema(bgr & kByte);
  // Red sits in the lowest byte: 0x000080FF gives red 255, green 128 and blue 0.
  return QColor(static_cast<int>(bgr & kByte), static_cast<int>((bgr >> kGreenShift) & kByte),
                static_cast<int>((bgr >> kBlueShift) & kByte));
}

std::uint32_t ColorDelphiDe(const QColor& color) {
  // Alpha has no place in the stored form and is lost here.
  const QColor rgb = color.toRgb();
  return static_cast<std::uint32_t>(rgb.red()) | static_cast<std::uint32_t>(rgb.green()) << kGreenShift |
         static_cast<std::uint32_t>(rgb.blue()) << kBlueShift;
}

Qt::BrushStyle EstiloPincel(int estilo) {
  // The stored number is the position in this array, so the order must stay: 3 gives VerPattern.
  constexpr Qt::BrushStyle kEstilos[] = {Qt::SolidPattern, Qt::NoBrush,     Qt::HorPattern,   Qt::VerPattern,
                                         Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
  if (estilo < 0 || estilo >= static_cast<int>(std::size(kEstilos))) return Qt::SolidPattern;
  return kEstilos[estilo];
}

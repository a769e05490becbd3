#include "platform/qt/color_qt.h"

namespace {

constexpr std::uint32_t kByte = 0xFF;
constexpr int kGreenShift = 8;
constexpr int kBlueShift = 16;

}  // namespace

QColor ColorDelphi(std::uint32_t bgr) {
  return QColor(static_cast<int>(bgr & kByte), static_cast<int>((bgr >> kGreenShift) & kByte),
                static_cast<int>((bgr >> kBlueShift) & kByte));
}

std::uint32_t ColorDelphiDe(const QColor& color) {
  const QColor rgb = color.toRgb();
  return static_cast<std::uint32_t>(rgb.red()) | static_cast<std::uint32_t>(rgb.green()) << kGreenShift |
         static_cast<std::uint32_t>(rgb.blue()) << kBlueShift;
}

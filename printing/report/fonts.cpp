#include "printing/report/fonts.h"

#include <QFontMetricsF>
#include <QImage>
#include <array>


namespace report {
namespace {

struct FaceSubstitute {
  const char* face;
  const char* printed;
};

// The faces the original's layouts and reports name, and the Liberation face
// with the same widths (fonts-liberation).
constexpr std::array kFaceSubstitutes{
    FaceSubstitute{"Arial", "Liberation Sans"},
    FaceSubstitute{"MS Sans Serif", "Liberation Sans"},
    FaceSubstitute{"Helvetica", "Liberation Sans"},
    FaceSubstitute{"Times New Roman", "Liberation Serif"},
    FaceSubstitute{"Courier New", "Liberation Mono"},
};

struct StyleBit {
  int bit;
  void (QFont::*set)(bool);
};

constexpr std::array kStyleBits{
    StyleBit{kBold, &QFont::setBold},
    StyleBit{kItalic, &QFont::setItalic},
    StyleBit{kUnderline, &QFont::setUnderline},
    StyleBit{kStrikeOut, &QFont::setStrikeOut},
};

// A device of the screen's 96 dpi, for measuring when no target is given.
const QPaintDevice& screenDevice() {
  static const QImage device = [] {
    QImage image(1, 1, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(kPixelsPerInch / kMmPerInch * 1000.0);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
  }();
  return device;
}

}  // namespace

QString printedFace(const QString& face) {
  for (const FaceSubstitute& substitute : kFaceSubstitutes)
    if (face.compare(QLatin1String(substitute.face), Qt::CaseInsensitive) == 0)
      return QString::fromLatin1(substitute.printed);
  return face;
}

QFont reportFont(const QString& face, double points, int style) {
  QFont font(printedFace(face));
  font.setPointSizeF(points > 0 ? points : kDefaultPoints);
  for (const StyleBit& styleBit : kStyleBits) (font.*styleBit.set)((style & styleBit.bit) != 0);
  return font;
}

QFont fontForDevice(const QFont& font, const QPaintDevice* device) {
  const QPaintDevice& target = device != nullptr ? *device : screenDevice();
  QFont scaled = font;
  scaled.setFamily(printedFace(font.family()));
  // The painter already scales report pixels to device pixels; a point size
  // taken at the device's own resolution would be scaled twice.
  scaled.setPointSizeF(font.pointSizeF() * kPixelsPerInch / target.logicalDpiY());
  return scaled;
}

double TextMeasure::width(const QFont& font, const QString& text) const {
  const QPaintDevice* target = device_ != nullptr ? device_ : &screenDevice();
  // The font is sized for report pixels on that device, so its metrics are
  // report pixels already.
  return QFontMetricsF(fontForDevice(font, target), target).horizontalAdvance(text);
}

double TextMeasure::height(const QFont& font, const QString& text) const {
  const QPaintDevice* target = device_ != nullptr ? device_ : &screenDevice();
  return QFontMetricsF(fontForDevice(font, target), target).boundingRect(text).height();
}

double TextMeasure::lineHeight(const QFont& font) const {
  const QPaintDevice* target = device_ != nullptr ? device_ : &screenDevice();
  return QFontMetricsF(fontForDevice(font, target), target).lineSpacing();
}

}  // namespace report

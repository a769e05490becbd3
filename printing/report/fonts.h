#pragma once
// Fonts of the reports: the faces the layouts name, resolved to faces this
// system has, and text measured the way it will print.
//
// Guarantees: "Arial" and "MS Sans Serif" (and the other faces of the
// original's layouts) print in the metric-compatible Liberation faces, so a
// text measures the same width it had where the layout was designed; a
// font's size is kept in points, and a page painted or measured on any device
// shows it at the same size in report pixels.
// Expects: the GUI thread.

#include <QFont>
#include <QPaintDevice>
#include <QString>

#include "printing/report/report.h"

namespace report {

// The style bits of a font, as the timetable layouts keep them.
inline constexpr int kBold = 1;
inline constexpr int kItalic = 2;
inline constexpr int kUnderline = 4;
inline constexpr int kStrikeOut = 8;

// The size of a font given none.
inline constexpr double kDefaultPoints = 10;

// The face a report prints for the named one.
QString printedFace(const QString& face);

// A font of `points` (kDefaultPoints when not positive) and style bits (kBold ...).
// A timetable layout's fonts are turned into these in printing/estilo.
QFont reportFont(const QString& face, double points, int style = 0);

// The font to draw with on `device` through a painter scaled from report
// pixels to the device's pixels, in the face it prints in.
QFont fontForDevice(const QFont& font, const QPaintDevice* device);

// Text sizes in report pixels, measured on the device the pages are meant
// for (nullptr: the screen's 96 dpi).
class TextMeasure {
 public:
  explicit TextMeasure(const QPaintDevice* device = nullptr) : device_(device) {}
  double width(const QFont& font, const QString& text) const;
  double height(const QFont& font, const QString& text = QStringLiteral("O")) const;
  // From one line of text to the next, as lines under each other print.
  double lineHeight(const QFont& font) const;

 private:
  const QPaintDevice* device_;
};

}  // namespace report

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
#include "shell/formato_impresion.h"

namespace report {

// The face a report prints for the named one.
QString printedFace(const QString& face);

// The font of one of a layout's font slots (Fuente); the default font of a
// slot prints as the reports' Arial 10.
QFont reportFont(const Fuente& fuente);
// A layout's font slot (kFuenteBase, kFuenteColumna0 ...); a slot outside
// the layout's prints as the default font.
QFont reportFont(const TFormatoHorario& formato, int slot);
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

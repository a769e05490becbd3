#pragma once
// The page pattern that every list report follows: the logo, the paper
// step, the report font, and a page header with the title, the centre's
// name, the product's caption and the date and time of printing.
//
// Guarantees: the paper step runs once, owned by the report's owner, and
// opens at A4 portrait; the report is set up whatever its answer (Tag 1
// only on OK), on the chosen paper and orientation with 10 mm margins. The
// header's places are fixed in millimetres from the band's top-left, so
// the columns under it keep their places on any paper. No logo file, no
// picture.
// Expects: the GUI thread; the report outlives the pattern's references.
#include <QFont>
#include <QString>

#include "printing/report/report.h"

class QWidget;

inline constexpr const char* kProductoListados = "VelMarin O15";
inline constexpr const char* kProductoConexiones = "VelMarin O14";

// Where the column titles of a list stand on the header band, and its
// height, in report pixels.
inline constexpr double kArribaTitulosListado = report::mmToPixels(24.9);
inline constexpr double kAltoCabeceraListado = report::mmToPixels(30.2);

// A user text of a list by its key, from the open language file; the
// default is CP1252, as the language files are.
QString TextoListado(const char* clave, const char* defecto);

class TPatronListado {
 public:
  // Runs the pattern on QR: its page header band gets the header, the
  // report its paper; `titulo` and the centre's name are shown as given.
  TPatronListado(report::Report& QR, QWidget* owner, const QString& titulo,
                 const char* producto = kProductoListados);

  int Tag = 0;             // 1 when the paper step was confirmed
  QFont fuente;            // the report's font: the grids' font
  report::Picture* QRImage1 = nullptr;  // none without a logo
  report::Label& LabelTitulo;
  report::Label& LabelCentro;
  report::Label& QRLabel7;              // the product's caption
  report::SystemField& QRSysData1;      // date and time of printing

  // Sets a header label's text, sized to it.
  static void Texto(report::Label& label, const QString& texto);
};

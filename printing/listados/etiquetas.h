#pragma once
// The labels the data listings make at run time: fixed size, no wrapping,
// in the report's font, cut at their rectangle.
#include <QFont>
#include <QRectF>
#include <QString>
#include <string>
#include <vector>

#include "printing/report/columnpages.h"
#include "printing/report/report.h"

namespace platform::dbase {
class Table;
}

// The height and width of the letter "O" in a font, in report pixels: the
// unit the run-time columns are measured in.
struct MedidaLetra {
  explicit MedidaLetra(const QFont& fuente);
  double h = 0, w = 0;
};

// The copies of the data frame's grids: cells 2 pixels below their row's
// top, headings 2 pixels above the header band's bottom.
inline constexpr double kArribaCelda = 2;
double ArribaTitulosRejilla(report::Report& QR, const MedidaLetra& o);

report::Label& EtiquetaListado(report::Band& banda, const QFont& fuente, QRectF lugar);

// A column of a table listing: its heading, the field it prints (null: a
// label the form fills before each row), its width in digits "0", and the
// table the field is read from when it is not the listing's.
struct ColumnaTabla {
  QString titulo;
  const char* campo;
  int letras;
  const platform::dbase::Table* otra = nullptr;
};

// Columns laid out left to right from x: each heading on `titulos` at
// `arriba`, each field of `tabla` (or the form's label) on `datos` at the
// top; one report column each, and the labels the form fills, in order.
struct ColumnasTabla {
  std::vector<report::ReportColumn> columnas;
  std::vector<report::Label*> propias;
};
ColumnasTabla ColocaColumnas(report::Band& titulos, double arriba, report::Band& datos,
                             const platform::dbase::Table& tabla, const std::vector<ColumnaTabla>& columnas,
                             const QFont& fuente, double x = 0);

// A character field as dBASE concatenates it: padded to its width.
std::string CampoRelleno(const platform::dbase::Table& tabla, const char* campo);

#pragma once
// The preference summary on paper: the data frame's summary grid, row 0
// as the column headings, then its rows down to the row after the last one
// whose first cell holds a text.
//
// Guarantees: columns are as wide as the grid's (at least 3 pixels); every
// column is printed, those past the right edge on further horizontal pages
// that repeat the first. A row past the grid's end prints empty and is
// never read. Without a grid nothing is built, not even the paper step, and
// Tag stays 0.
// Expects: the GUI thread; the grid outlives the form and is not changed
// while it lives.
#include "printing/listados/informe_lista.h"

class QTableWidget;
class QWidget;

class TFormListasb : public TInformeLista {
 public:
  // FormCreate over the summary grid, or none.
  TFormListasb(QWidget* owner, const QTableWidget* rejilla);

 private:
  void BandaDetalleBeforePrint();
  QString Celda(int columna, int fila) const;

  const QTableWidget* rejilla_ = nullptr;
  int ultimaFila_ = 0;
  int fila_ = 0;  // the row counter
  std::vector<report::Label*> celdas_;
};

extern TFormListasb* FormListasb;

#pragma once
// The teacher-group-subject cross table on paper: the rows of one kind,
// the columns of another, and in each crossing the abbreviation of the
// third kind from the line the data frame's cross table holds there.
//
// Guarantees: headings, rows and crossings are read from the cross table
// itself (its headings and cell texts), so the paper shows what the page
// shows; an empty crossing prints empty. Every column is printed: those
// past the right edge go on further horizontal pages that repeat the row
// headings.
// Expects: the GUI thread; the cross table outlives the form and is not
// changed while it lives.
#include "printing/listados/informe_lista.h"

class QWidget;
namespace pga {
class Cruce;
}

class TFormListasc : public TInformeLista {
 public:
  // FormCreate: the paper step (owned by `owner`), header and labels.
  TFormListasc(QWidget* owner, const pga::Cruce& cruce);

 private:
  void BandaDetalleBeforePrint();

  const pga::Cruce& cruce_;
  int filas_ = 0;
  int fila_ = -1;  // the row counter, from 0
  report::Label* etiquetaFila_ = nullptr;
  std::vector<report::Label*> celdas_;
};

extern TFormListasc* FormListasc;

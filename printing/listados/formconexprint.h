#pragma once
// The connections list on paper: every connection of the working table
// conex.DBF with the assignment lines that belong to it, read straight
// from the working tables through a master-detail link.
//
// Guarantees: a flexible connection's band reads "Conexión flexible nº:"
// and lists the lines whose NCONFLEX is its number; any other reads
// "Conexión nº:" and lists those whose NCON is. Columns that do not fit go
// on further horizontal pages.
// Expects: the GUI thread; the opener opens Table1 and Table2 after the
// form is made and closes them after the preview; the engine's connections
// as the data frame left them.
#include "platform/dbase/table.h"
#include "printing/listados/informe_lista.h"

class QWidget;

class TFormConexPrint : public TInformeLista {
 public:
  // FormCreate: the paper step (owned by `owner`), header and columns,
  // over the working tables of `sesion` (alias "Palvex").
  TFormConexPrint(QWidget* owner, platform::dbase::Session& sesion);

  platform::dbase::Table Table1;  // conex.DBF
  platform::dbase::Table Table2;  // asig.DBF, the lines of Table1's connection

 private:
  void QRBand1BeforePrint();
  void QRBeforePrint();

  report::Label* QRLabel2 = nullptr;
  report::Label* QRLabel3 = nullptr;  // the centre
};

extern TFormConexPrint* FormConexPrint;

// The incidences dialog TFormIncidencias: lists the rows a generation run
// wrote into "inciden.dbf" (one per assignment line whose '*' teacher could
// not be chosen), in the order of their line.
//
// The dialog has its own table component on the file, wwTableIncidencias;
// its opener opens it before showing the dialog and closes it afterwards
// (EjecutaIncidencias does both). The list is read-only. "&Imprimir" stays
// disabled until the reports can print the list.
// Expects: a QApplication, the GUI thread; the working database
// (datos_generacion.h) for the table.
#pragma once

#include <QDialog>
#include <memory>

#include "platform/dbase/table.h"

class DatosGeneracion;
class QPushButton;
class QTableView;
namespace platform::widgets {
class TableModel;
}

class TFormIncidencias : public QDialog {
 public:
  TFormIncidencias(QWidget* propietario, DatosGeneracion& datos);
  ~TFormIncidencias() override;

  // Opens wwTableIncidencias and shows its rows; throws the layer's Error
  // when the file is missing or damaged.
  void AbreTabla();
  void CierraTabla();
  // Prints the list through the main window's print command.
  void BImprimirClick();

  platform::dbase::Table wwTableIncidencias;

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  void Construye();

  QTableView* rejilla_ = nullptr;
  platform::widgets::TableModel* modelo_ = nullptr;
};

// The dialog on the working database, untranslated, its table closed; null
// while none is installed.
std::unique_ptr<TFormIncidencias> CreaFormIncidencias(QWidget* propietario);
// Creates it, translates it (gGanchosGenerar.TraducirForm), opens its table,
// shows it modally, closes the table and frees it: what LanzaGeneracion
// shows after a run that wrote incidences (gGanchosGenerar.MuestraIncidencias).
void EjecutaIncidencias(QWidget* propietario);

// The dialog while it exists, else null.
extern TFormIncidencias* FormIncidencias;

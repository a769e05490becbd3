// The subject timetable: the dialog that asks for one subject name
// (TFormSelecAsig, "Imprimir horario de asignatura") and the report over its
// scratch table (TFormHorarioPorAsig): one row per period, one column per
// day in use, in each cell who teaches the subject there, to which group and
// in which room.
//
// Guarantees: OK with no subject, or an abbreviation that names none, closes
// the dialog without a report or a message. A scratch table that cannot be
// written or read gives its Spanish message and no report. Rows are as high
// as the busiest cell's lines in the report font (one line at least), so no
// line is cut or overlaps another. Expects: the GUI thread, the data
// module (its list of subject names and its dBASE session) and the engine
// model of the open timetable. Never: changes the model or the working
// tables.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/dbase/table.h"
#include "printing/report/pagelist.h"
#include "printing/report/report.h"

class QLabel;
class QPushButton;
class wwDBLookupComboDlg;

class TFormHorarioPorAsig {
 public:
  // FormCreate: the report over the scratch table of `carpeta`, titled
  // with the subject's name, its rows sized for `maximo` lines. Throws
  // platform::dbase::Error when the table cannot be opened.
  TFormHorarioPorAsig(platform::dbase::Session& sesion, const std::string& carpeta, const QString& asignatura,
                      int maximo);
  TFormHorarioPorAsig(const TFormHorarioPorAsig&) = delete;
  TFormHorarioPorAsig& operator=(const TFormHorarioPorAsig&) = delete;

  report::Report QR;
  platform::dbase::Table Table1;
  report::Label* LabelTitulo = nullptr;
  report::Label* LabelCentro = nullptr;

  report::PageList Paginas();

 private:
  void BandaTitulo(const QString& asignatura);
  void BandaDetalle(int maximo);
};

class TFormSelecAsig : public QDialog {
  Q_OBJECT

 public:
  explicit TFormSelecAsig(QWidget* owner);

  QLabel* LSelecAsig;
  wwDBLookupComboDlg* wwDBLookupComboDlgNomAsg;
  QPushButton* BOK;
  QPushButton* BCancel;

  // Read by the report: the chosen subject's name and the most sessions in
  // one cell.
  QString Asignatura;
  int Maximo = 0;

  void BOKClick();

  // Shows a report; tests replace it to look at the pages instead.
  static std::function<void(TFormHorarioPorAsig&, QWidget* parent)>& muestra();
};

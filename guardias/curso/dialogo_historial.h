// "Historial de guardias": the daily cover's history for the term and the
// school year of a date, as a sortable table and a bar chart, exported to
// CSV and Excel.
//
// The table (app/guardias/tabla_curso.h) lists each teacher's periods
// covered and guard periods so far, in the term and the year, and their
// ratio; the chart shows the term's covers beside its guard periods, one
// teacher a row, in the table's order (sorting the table sorts the chart).
// The date starts at today; changing it reads the history again.
// Guarantees: opening reads the history beside the timetable file
// (HistorialGuardias::RutaJuntoAlHorario) and never creates it: without a
// file, every teacher on guard is listed with no covers. A history that is
// refused (damaged, of a newer version) or a timetable with no session
// placed shows its message in place of the table, with the exports
// disabled; nothing is written. The renamed teachers of the timetable are
// followed in the history first, as the day of cover does. F1 opens the
// guide's section on the history, within "Guardias" (by the objectName,
// platform/ayuda/secciones.cpp).
// Expects: the engine model holding that timetable; the GUI thread.
// Never: changes the timetable.
#pragma once

#include <QDate>
#include <QDialog>
#include <memory>

#include "app/guardias/tabla_curso.h"

class QChartView;
class QDateEdit;
class QLabel;
class QLayout;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

namespace cobertura {
class JornadaGuardias;
}

namespace guardias_curso {

class ModeloHistorialGuardias;

class DialogoHistorialGuardias : public QDialog {
  Q_OBJECT
 public:
  DialogoHistorialGuardias(const QString& rutaHorario, QWidget* parent = nullptr);
  ~DialogoHistorialGuardias() override;

  // Shows the table of another date, as picking it in EFecha does.
  void FijaFecha(const QDate& fecha);
  // Writes the table as "Exportar CSV…"/"Exportar Excel…" do once the file
  // is chosen; empty when written, else the message.
  QString ExportaCsv(const QString& ruta) const;
  QString ExportaExcel(const QString& ruta) const;

  const cobertura::TablaCurso& Tabla() const;
  // Why there is no table; empty when there is one.
  QString Error() const { return error_; }

  QDateEdit* EFecha = nullptr;
  QLabel* LResumen = nullptr;
  QLabel* LError = nullptr;
  QTableView* TablaHistorial = nullptr;
  QChartView* GraficoHistorial = nullptr;
  QPushButton* BExportarCsv = nullptr;
  QPushButton* BExportarExcel = nullptr;
  QPushButton* BCerrar = nullptr;

 private:
  QLayout* CreaFecha();
  QWidget* CreaTabla();
  QWidget* CreaGrafico();
  QLayout* CreaBotones();
  void EFechaChange();
  void BExportarCsvClick();
  void BExportarExcelClick();
  void Exporta(const QString& filtro, const QString& extension,
               QString (DialogoHistorialGuardias::*escribe)(const QString&) const);
  void MuestraError(const QString& mensaje);
  void RellenaGrafico();
  QString RutaPropuesta(const QString& extension) const;

  QString rutaHorario_;
  QString error_;
  std::unique_ptr<cobertura::JornadaGuardias> jornada_;
  ModeloHistorialGuardias* modelo_ = nullptr;
  QSortFilterProxyModel* orden_ = nullptr;
};

}  // namespace guardias_curso

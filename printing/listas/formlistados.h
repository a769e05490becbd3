#pragma once
// The list reports that print a table of the data module or of the
// incidences window as the planner sees it: the table listings
// (TFormListas), the session lists of a solution frame (TFormListasd) and
// its teacher-information and availability pages (TFormListasE).
//
// Guarantees: each form builds its whole report while it is created: the
// list page pattern (logo, paper step, header), then one heading and one
// field per printed column; Tag is 1 only when the paper step was
// confirmed. The printed table's controls stay disabled while the form
// lives (the grid does not follow the report through the rows) and are
// enabled again when it goes; TFormListas and TFormListasE put the table
// back on the row it was on. Columns that do not fit the page go on
// further horizontal pages, each repeating the first column. A row is as
// tall as the report font needs, never less than the design's row.
// Expects: the GUI thread; the table is open and outlives the form.
#include <QFont>
#include <QRectF>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "database/componentes.h"
#include "platform/dbase/table.h"
#include "printing/listados/informe_lista.h"
#include "printing/listas/datos/columnas_listas.h"
#include "printing/report/columnpages.h"
#include "printing/report/pagelist.h"
#include "printing/report/report.h"

class QWidget;
class TPatronListado;

// What the three forms add to a list report: the table they print, its
// generated headings and fields.
class TFormListado : public TInformeLista {
 public:
  ~TFormListado() override;

  report::Band& BandaTitulo() { return QR.pageHeader(); }
  report::Band& BandaDetalle() { return QR.detail(); }

 protected:
  explicit TFormListado(QWidget* owner);
  // The list page pattern with this title: logo, paper step (Tag), font,
  // centre and title.
  void Patron(const QString& titulo);
  // The table the report prints, its controls disabled; vuelveAFila: the
  // table goes back to this row when the form goes.
  void Imprime(platform::dbase::Table& tabla, bool vuelveAFila);
  // A heading and a field as one column of the page.
  void Columna(report::Item& titulo, report::Item& dato, double izquierda, double ancho);
  report::DataField& Campo(const std::string& campo, const QRectF& lugar, const QFont& fuente);
  report::Label& Titulo(const QString& texto, const QRectF& lugar, const QFont& fuente);
  static std::vector<platform::dbase::FieldDef> Campos(const platform::dbase::Table& tabla);

  // The design's row height, and where generated columns go.
  static constexpr double kAltoFila = report::mmToPixels(5.3);
  static constexpr double kMargenTitulo = 2;  // between a heading and the header's rule
  static constexpr double kArribaDato = 2;
  static constexpr double kIzquierdaPrimera = 5;

  std::unique_ptr<TPatronListado> patron_;
  QWidget* owner_ = nullptr;

 private:
  platform::dbase::Table* tabla_ = nullptr;
  std::optional<platform::dbase::Bookmark> fila_;
};

// The table listing of the incidences, the errors or a data page.
class TFormListas : public TFormListado {
 public:
  TFormListas(QWidget* owner, TablaListado tipo, platform::dbase::Table& tabla, const database::DefComponente& def);
};

// The session list the solution frame filled last; lista null (no list, or
// no solution panel): nothing is built and Tag stays 0.
class TFormListasd : public TFormListado {
 public:
  TFormListasd(QWidget* owner, const ListadoSesiones* lista, TDataMod& datos);
};

// "Info. prof", "Prof. disp" or "Aulas disp.".
class TFormListasE : public TFormListado {
 public:
  TFormListasE(QWidget* owner, ClaseInforme clase, platform::dbase::Table& tabla, const database::DefComponente& def);
};

// Each form lives in its variable while it exists.
extern TFormListas* FormListas;
extern TFormListasd* FormListasd;
extern TFormListasE* FormListasE;

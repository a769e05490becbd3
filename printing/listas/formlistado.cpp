/*
 * Holds what the list forms share: it lends a table to the report and places its headings and
 * fields. A derived form calls Patron first, for the font and Tag, then Imprime, then Campo,
 * Titulo and Columna for each column. Campo copies the table pointer that Imprime sets, so a field
 * made earlier would have no table.
 */
#include <QWidget>
#include <algorithm>

#include "platform/qt/texto_qt.h"
#include "printing/listado/listado.h"
#include "printing/listas/formlistados.h"

TFormListado::TFormListado(QWidget* owner) : owner_(owner) {
  QR.firstPageHeader = true;
  QR.lastPageFooter = true;
  QR.printIfEmpty = false;
}

TFormListado::~TFormListado() {
  // A form that never reached Imprime has no table to give back. Otherwise the row is restored
  // while the controls are still disabled, so the jump back is not followed on screen.
  if (!tabla_) return;
  if (fila_ && tabla_->active()) tabla_->goToBookmark(*fila_);
  tabla_->enableControls();
}

void TFormListado::Patron(const QString& titulo) {
  patron_ = std::make_unique<TPatronListado>(QR, owner_, titulo);
  Tag = patron_->Tag;
}

void TFormListado::Imprime(platform::dbase::Table& tabla, bool vuelveAFila) {
  tabla_ = &tabla;
  tabla.disableControls();
  // The row is noted before the report starts moving through the table. A closed or empty table
  // has no row to return to, so fila_ stays empty and the destructor skips the jump.
  if (vuelveAFila && tabla.active() && !tabla.isEmpty()) fila_ = tabla.bookmark();
  QR.detailData.table = &tabla;
}

void TFormListado::Columna(report::Item& titulo, report::Item& dato, double izquierda, double ancho) {
  columnas_.push_back({izquierda, ancho, {&titulo, &dato}});
}

report::DataField& TFormListado::Campo(const std::string& campo, const QRectF& lugar, const QFont& fuente) {
  auto& dato = BandaDetalle().add<report::DataField>();
  dato.table = tabla_;
  dato.fieldName = campo;
  dato.geometry = lugar;
  dato.font = fuente;
  // The band only grows: a field ending at 24 in a band of 20 raises it to 24, one ending at 18
  // leaves it. Forms therefore set the design's height before adding fields.
  BandaDetalle().height = std::max(BandaDetalle().height, lugar.bottom());
  return dato;
}

report::Label& TFormListado::Titulo(const QString& texto, const QRectF& lugar, const QFont& fuente) {
  auto& titulo = BandaTitulo().add<report::Label>();
  titulo.text = texto;
  titulo.geometry = lugar;
  titulo.font = fuente;
  return titulo;
}


std::vector<platform::dbase::FieldDef> TFormListado::Campos(const platform::dbase::Table& tabla) {
  std::vector<platform::dbase::FieldDef> campos;
  for (int i = 0; i < tabla.fieldCount(); ++i) campos.push_back(tabla.fieldDef(i));
  return campos;
}

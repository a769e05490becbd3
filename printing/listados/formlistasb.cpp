/*
 * Turns a grid widget into a report with one heading label and one cell label per grid column. The
 * constructor fixes the columns and the last row; when printing, needData advances fila_ and the
 * detail band's handler copies that grid row into the cell labels. The two share fila_, so
 * needData has to run before the handler for each band.
 */
#include "printing/listados/formlistasb.h"

#include <QTableWidget>
#include <algorithm>

#include "printing/listado/listado.h"
#include "printing/listados/etiquetas.h"

TFormListasb* FormListasb = nullptr;

namespace {

constexpr double kIzquierda = 5;
constexpr int kAnchoMinimo = 3;

// The last row whose first cell holds a text; 0 when none does.
int UltimaFila(const QTableWidget& rejilla) {
  // Stops before row 0, which holds the headings and never counts as data.
  for (int fila = rejilla.rowCount() - 1; fila > 0; --fila)
    if (const QTableWidgetItem* item = rejilla.item(fila, 0); item && !item->text().isEmpty()) return fila;
  return 0;
}

}  // namespace

TFormListasb::TFormListasb(QWidget* owner, const QTableWidget* rejilla) : rejilla_(rejilla) {
  QR.printIfEmpty = false;
  if (!rejilla_) {
    QR.beforePrint = [](bool& imprimir) { imprimir = false; };
    return;
  }
  const TPatronListado patron(QR, owner, TextoListado("SRecPref", "Recuento de preferencias"));
  Tag = patron.Tag;
  const MedidaLetra o(patron.fuente);
  ultimaFila_ = UltimaFila(*rejilla_);
  const double arribaTitulo = ArribaTitulosRejilla(QR, o);
  double x = kIzquierda;
  for (int j = 0; j < rejilla_->columnCount(); ++j) {
    // Grid widths of 64, 2 and 30 become 64, 3 and 30, so the columns start at 5, 69 and 72.
    const double ancho = std::max(rejilla_->columnWidth(j), kAnchoMinimo);
    auto& titulo = EtiquetaListado(QR.pageHeader(), patron.fuente, QRectF(x, arribaTitulo, ancho, o.h));
    titulo.text = Celda(j, 0);
    auto& celda = EtiquetaListado(QR.detail(), patron.fuente, QRectF(x, kArribaCelda, ancho, o.h));
    celdas_.push_back(&celda);
    columnas_.push_back({x, ancho, {&titulo, &celda}});
    x += ancho;
  }
  QR.detail().height = o.h + kArribaCelda;
  // A finished run leaves fila_ past ultimaFila_; without this reset the next run would print no
  // rows.
  QR.beforePrint = [this](bool&) { fila_ = 0; };
  QR.detailData.needData = [this] {
    // The test comes before the increment: with ultimaFila_ at 3, rows 1 to 4 print, and with 0
    // just row 1.
    if (ultimaFila_ < fila_) return false;
    ++fila_;
    return true;
  };
  QR.detail().beforePrint = [this](report::Band&, bool&) { BandaDetalleBeforePrint(); };
}

QString TFormListasb::Celda(int columna, int fila) const {
  if (fila < 0 || fila >= rejilla_->rowCount() || columna < 0 || columna >= rejilla_->columnCount()) return {};
  const QTableWidgetItem* item = rejilla_->item(fila, columna);
  return item ? item->text() : QString();
}

void TFormListasb::BandaDetalleBeforePrint() {
  for (std::size_t j = 0; j < celdas_.size(); ++j) celdas_[j]->text = Celda(static_cast<int>(j), fila_);
}

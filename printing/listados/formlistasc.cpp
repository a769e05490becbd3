/*
 * Prints a cross table held elsewhere, reading its texts at the moment each row prints. The
 * constructor chooses the title from the kinds on the two axes, then places a row-heading label
 * and a heading and cell label per column. When printing, needData steps fila_ and the band's
 * handler refills the same labels from the cross table. Row and column counts are taken once, in
 * the constructor.
 */
#include "printing/listados/formlistasc.h"

#include <algorithm>
#include <iterator>

#include "dataentry/datos/cruce_pga.h"
#include "platform/qt/texto_qt.h"
#include "printing/listado/listado.h"
#include "printing/listados/etiquetas.h"
#include "printing/report/fonts.h"

TFormListasc* FormListasc = nullptr;

namespace {

struct TituloCruce {
  char filas, columnas;
  const char* clave;
  const char* defecto;
};

// The order of the pair matters: 'P','G' has teachers down the side, 'G','P' has groups there.
constexpr TituloCruce kTitulos[] = {
    {'P', 'G', "SAsigProfGrup", "Cuadro de asignaturas por profesor y grupo"},
    {'P', 'A', "SGrupProfAsig", "Cuadro de grupos por profesor y asignatura"},
    {'G', 'P', "SAsigGrupProf", "Cuadro de asignaturas por grupo y profesor"},
    {'G', 'A', "SProfGrupAsig", "Cuadro de profesores por grupo y asignatura"},
    {'A', 'P', "SGrupAsigProf", "Cuadro de grupos por asignatura y profesor"},
    {'A', 'G', "SProfAsigGrup", "Cuadro de profesores por asignatura y grupo"},
};

QString Titulo(const pga::Cruce& cruce) {
  const auto it = std::find_if(std::begin(kTitulos), std::end(kTitulos), [&](const TituloCruce& t) {
    return t.filas == cruce.Filas() && t.columnas == cruce.Columnas();
  });
  // A pair outside the list gives an empty title and the report is still built.
  return it == std::end(kTitulos) ? QString() : TextoListado(it->clave, it->defecto);
}

constexpr int kLetrasColumna = 4;   // a column is four letters "O" wide
constexpr int kLetrasPrimera = 5;   // the first column starts after five

}  // namespace

TFormListasc::TFormListasc(QWidget* owner, const pga::Cruce& cruce) : cruce_(cruce) {
  QR.printIfEmpty = false;
  const TPatronListado patron(QR, owner, Titulo(cruce));
  Tag = patron.Tag;
  const MedidaLetra o(patron.fuente);
  const double ancho = kLetrasColumna * o.w;
  filas_ = cruce.NumFilas();
  etiquetaFila_ = &EtiquetaListado(QR.detail(), patron.fuente, QRectF(0, kArribaCelda, ancho, o.h));
  // Pushed before the others because the first entry is the one repeated on every horizontal page.
  columnas_.push_back({0, ancho, {etiquetaFila_}});
  const double arribaTitulo = ArribaTitulosRejilla(QR, o);
  for (int i = 0; i < cruce.NumColumnas(); ++i) {
    // With a letter 8 wide, columns are 32 wide and start at 40, 72, 104; the row heading fills 0
    // to 32, leaving a gap of 8.
    const double x = kLetrasPrimera * o.w + i * ancho;
    auto& titulo = EtiquetaListado(QR.pageHeader(), patron.fuente, QRectF(x, arribaTitulo, ancho, o.h));
    // The cross table's headings and cells are asked for from 1 while the counters here run from
    // 0, hence the + 1 in each call.
    titulo.text = DeCp1252(cruce.Cabecera(i + 1));
    auto& celda = EtiquetaListado(QR.detail(), patron.fuente, QRectF(x, kArribaCelda, ancho, o.h));
    celdas_.push_back(&celda);
    columnas_.push_back({x, ancho, {&titulo, &celda}});
  }
  QR.detail().height = o.h + kArribaCelda;
  // Starts one before the first row because needData increments before it compares: three rows
  // give 0, 1, 2 and then stop at 3, and zero rows stop at once.
  QR.beforePrint = [this](bool&) { fila_ = -1; };
  QR.detailData.needData = [this] { return ++fila_ < filas_; };
  QR.detail().beforePrint = [this](report::Band&, bool&) { BandaDetalleBeforePrint(); };
}

void TFormListasc::BandaDetalleBeforePrint() {
  etiquetaFila_->text = DeCp1252(cruce_.CabeceraFila(fila_ + 1));
  for (std::size_t i = 0; i < celdas_.size(); ++i)
    celdas_[i]->text = DeCp1252(cruce_.TextoCelda(fila_ + 1, static_cast<int>(i) + 1));
}

/*
 * Builds the information and availability pages. The column descriptions mix ordinary fields, laid
 * out as in the table listing, with narrow hour columns in tiny type at a fixed step. An x that
 * runs from left to right is shared by both kinds, and the availability pages end with a rule
 * under each row.
 */
#include <QWidget>
#include <algorithm>
#include <vector>

#include "engine/modelo.h"
#include "platform/qt/texto_qt.h"
#include "printing/listado/listado.h"
#include "printing/listas/formlistados.h"
#include "printing/report/fonts.h"

TFormListasE* FormListasE = nullptr;

namespace {

constexpr double kPuntosDisponibilidad = 8;
constexpr double kPuntosHora = 4;
constexpr double kPuntosMarca = 6;
constexpr double kAnchoNombreDia = 100;  // the day's name runs over the next hours
constexpr double kAnchoHora = 10;
constexpr double kPasoHora = 8;

bool Disponibilidad(ClaseInforme clase) { return clase == ClaseInforme::ProfDisp || clase == ClaseInforme::AulasDisp; }

// Takes the font by value, so the caller's font keeps its size.
QFont ConPuntos(QFont fuente, double puntos) {
  fuente.setPointSizeF(puntos);
  return fuente;
}

}  // namespace

TFormListasE::TFormListasE(QWidget* owner, ClaseInforme clase, platform::dbase::Table& tabla,
                           const database::DefComponente& def)
    : TFormListado(owner) {
  Patron(DeCp1252(Texto(TituloListadoE(clase))));
  const report::TextMeasure medida;
  // H and W come from the pattern's font even on the availability pages, whose text is printed in
  // the smaller font chosen below.
  const double H = medida.height(patron_->fuente);
  const double W = medida.width(patron_->fuente, QStringLiteral("O"));
  const QFont fuente = Disponibilidad(clase) ? report::reportFont(QStringLiteral("Arial"), kPuntosDisponibilidad)
                                             : patron_->fuente;
  const QFont fuenteHora = ConPuntos(fuente, kPuntosHora);
  const QFont fuenteMarca = ConPuntos(fuente, kPuntosMarca);
  const double h = medida.height(fuenteHora);
  Imprime(tabla, true);
  report::Band& detalle = BandaDetalle();
  detalle.height = kAltoFila;
  const double banda = BandaTitulo().height;
  double x = kIzquierdaPrimera;
  for (const ColumnaE& c : ColumnasListadoE(clase, def, Campos(tabla), gNumDias, gHorasDia)) {
    const double ancho = c.ancho * W;
    // Line breaks in the titles are reduced to a single newline character, as the two-line hour
    // headings use them.
    const QString texto = DeCp1252(c.titulo).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (c.tipo == TipoColumnaE::Campo) {
      report::Label& titulo = Titulo(texto, QRectF(x, banda - H - kMargenTitulo, ancho, H), fuente);
      report::DataField& dato = Campo(c.campo, QRectF(x, kArribaDato, ancho, H), fuente);
      Columna(titulo, dato, x, ancho);
      x = std::floor(x + ancho);
      continue;
    }
    // The first hour of a day also carries the day's name, so its label is two lines high and wide
    // enough to run over its neighbours. Both rectangles end at banda - kMargenTitulo, which keeps
    // the hour figures of the whole day on one line.
    const bool primera = c.tipo == TipoColumnaE::PrimeraHora;
    const QRectF lugar = primera ? QRectF(x, banda - 2 * h - kMargenTitulo, kAnchoNombreDia, 2 * h)
                                 : QRectF(x, banda - h - kMargenTitulo, kAnchoHora, h);
    report::Label& titulo = Titulo(texto, lugar, fuenteHora);
    report::DataField& dato = Campo(c.campo, QRectF(x, kArribaDato, ancho, medida.height(fuenteMarca)), fuenteMarca);
    // The column is registered with the step, not with the label's width of 10 or 100, so
    // consecutive hours adjoin: from x = 5 they start at 5, 13, 21. The labels themselves may
    // overlap the next column.
    Columna(titulo, dato, x, kPasoHora);
    x += kPasoHora;
  }
  // The rule comes after the loop because Campo may have raised the band. Its top is one pixel
  // above the final bottom edge, and it runs the full column width of the page.
  if (!Disponibilidad(clase)) return;
  auto& regla = detalle.add<report::Shape>();
  regla.kind = report::Shape::Kind::HorizontalLine;
  regla.geometry = QRectF(0, detalle.height - 1, QR.page.columnWidth(), 1);
}

/*
 * Builds the table listing in one pass over the column descriptions, each giving a heading in the
 * page header and a field in the detail band at the same x. Widths and heights are measured from
 * the pattern's font, so Patron has to run before any measuring.
 */
#include <QWidget>
#include <cmath>
#include <vector>

#include "engine/modelo.h"
#include "platform/qt/texto_qt.h"
#include "printing/listado/listado.h"
#include "printing/listas/formlistados.h"
#include "printing/report/fonts.h"

TFormListas* FormListas = nullptr;

TFormListas::TFormListas(QWidget* owner, TablaListado tipo, platform::dbase::Table& tabla,
                         const database::DefComponente& def)
    : TFormListado(owner) {
  Patron(DeCp1252(Texto(TituloListado(tipo))));
  const QFont fuente = patron_->fuente;
  const report::TextMeasure medida;
  const double H = medida.height(fuente);
  // Column widths are counted in this unit: with W at 9 pixels, a column of 10 is 90 wide.
  const double W = medida.width(fuente, QStringLiteral("O")) - 2;
  Imprime(tabla, true);
  BandaDetalle().height = kAltoFila;
  // Puts the bottom of each heading kMargenTitulo above the bottom of the header band, whatever
  // the font's height.
  const double arriba = BandaTitulo().height - H - kMargenTitulo;
  double x = kIzquierdaPrimera;
  for (const ColumnaListado& c : ColumnasListado(tipo, def, Campos(tabla), gAulasAlter != 0)) {
    const double ancho = c.ancho * W;
    report::Label& titulo = Titulo(DeCp1252(c.titulo), QRectF(x, arriba, ancho, H), fuente);
    report::DataField& dato = Campo(c.campo, QRectF(x, kArribaDato, ancho, H), fuente);
    Columna(titulo, dato, x, ancho);
    // Each column starts on a whole pixel: from x = 5 with a width of 42.6, the next one starts at
    // 47, not 47.6.
    x = std::floor(x + ancho);
  }
}

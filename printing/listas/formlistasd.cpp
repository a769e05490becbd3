/*
 * Builds the session list from fixed column positions given in millimetres, with headings in the
 * pattern's font and data in a smaller one. The list says which title and which table of the data
 * module to print; the columns are the same for every list.
 */
#include <QStringList>
#include <QWidget>
#include <algorithm>

#include "platform/qt/texto_qt.h"
#include "printing/listado/listado.h"
#include "printing/listas/formlistados.h"
#include "printing/report/fonts.h"

TFormListasd* FormListasd = nullptr;

namespace {

using report::mmToPixels;

constexpr double kPuntosDatos = 7;

}  // namespace

TFormListasd::TFormListasd(QWidget* owner, const ListadoSesiones* lista, TDataMod& datos) : TFormListado(owner) {
  // Leaving before Patron is what keeps Tag unset, so the caller has nothing confirmed to preview.
  if (!lista) return;
  Patron(DeCp1252(Texto(lista->titulo)));
  const QFont fuente = patron_->fuente;
  const QFont fuenteDatos = report::reportFont(QStringLiteral("Arial"), kPuntosDatos);
  const report::TextMeasure medida;
  const double altoTitulo = medida.height(fuente);
  const double altoDato = medida.height(fuenteDatos);
  // The table is a member pointer resolved against the data module. Its row is not noted, so it is
  // not put back when the form goes.
  Imprime(datos.*lista->tabla, false);
  BandaDetalle().height = kAltoFila;
  for (const ColumnaSesiones& c : ColumnasSesiones()) {
    const double izquierdaTitulo = mmToPixels(c.tituloIzquierda);
    const double izquierda = mmToPixels(c.campoIzquierda);
    const double ancho = mmToPixels(c.campoAncho);
    // A heading of two texts joined by '~' prints them on two lines, the
    // second where the one-line headings stand: on one line it would run
    // into the next column's heading.
    const QStringList lineas = DeCp1252(TituloColumna(c)).split(QLatin1Char('~'));
    const QString texto = lineas.join(QLatin1Char('\n'));
    double anchoTitulo = 0;
    for (const QString& linea : lineas) anchoTitulo = std::max(anchoTitulo, medida.width(fuente, linea) + 1);
    // The heading grows upwards: with a line height of 15, two lines give extra = 15, so the top
    // rises by 15 and the height is 30, while the bottom stays level with the one-line headings.
    const double extra = altoTitulo * static_cast<double>(lineas.size() - 1);
    report::Label& titulo = Titulo(
        texto, QRectF(izquierdaTitulo, kArribaTitulosListado - extra, anchoTitulo, altoTitulo + extra), fuente);
    report::DataField& dato = Campo(c.campo, QRectF(izquierda, 0, ancho, altoDato), fuenteDatos);
    // The column spans heading and field together. A field from 100 to 140 under a heading from 95
    // to 155 makes a column that starts at 95 and is 60 wide.
    const double desde = std::min(izquierda, izquierdaTitulo);
    Columna(titulo, dato, desde, std::max(izquierda + ancho, izquierdaTitulo + anchoTitulo) - desde);
  }
}

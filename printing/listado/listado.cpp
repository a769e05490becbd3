/*
 * Sets up the paper and the page header that the lists share. The header's labels are created
 * without text first; then the paper step runs and its answer replaces the report's page, and only
 * after that does the rule under the header take its length from the column width. Texts go in
 * through one helper that sizes a label from its font, so the font has to be set before the text.
 */
#include "printing/listado/listado.h"

#include "engine/textoclave.h"
#include "platform/qt/texto_qt.h"
#include "printing/dialogos/formconfimp.h"
#include "printing/estilo/estilo.h"
#include "printing/report/fonts.h"
#include "shell/config/centro.h"
#include "shell/config/configuracion.h"

namespace {

using report::mmToPixels;

constexpr double kPuntosCabecera = 8;
// Places of the header, in millimetres from the band's top-left.
constexpr double kLogoIzq = 0, kLogoArriba = 0.3, kLogoAncho = 13.5, kLogoAlto = 14.6;
constexpr double kTituloIzq = 20.4, kTituloArriba = 0.8;
constexpr double kCentroIzq = 20.4, kCentroArriba = 6.3;
constexpr double kFechaIzq = 100.3, kFechaArriba = 0.5;
constexpr double kProductoIzq = 130.7, kProductoArriba = 0.3;

// The label starts with no width and with clipping off; Texto widens it once the text is known.
// The height is measured from the font, which is why the font is set first.
template <class T>
T& Etiqueta(report::Band& banda, double izq, double arriba, bool negrita = false) {
  T& l = banda.add<T>();
  l.font = report::reportFont(QStringLiteral("Arial"), kPuntosCabecera, negrita ? kNegrita : 0);
  l.geometry = QRectF(mmToPixels(izq), mmToPixels(arriba), 0, report::TextMeasure().height(l.font));
  l.clip = false;
  return l;
}

// The paper the step chose, with the pattern's margins.
void Papel(report::Report& QR, const EleccionPapel& eleccion) {
  // The page setup is replaced whole, so this copy is what carries the report's column count and
  // gap over to the new paper.
  const report::PageSetup antes = QR.page;
  QR.page = report::PageSetup::paper(eleccion.papel, eleccion.orientacion);
  QR.page.columns = antes.columns;
  QR.page.columnGapMm = antes.columnGapMm;
}

}  // namespace

QString TextoListado(const char* clave, const char* defecto) {
  char buffer[kLongMensaje];
  return DeCp1252(TextoClave(clave, defecto, buffer));
}

void TPatronListado::Texto(report::Label& label, const QString& texto) {
  label.text = texto;
  label.geometry.setWidth(report::TextMeasure().width(label.font, texto) + 1);
}

TPatronListado::TPatronListado(report::Report& QR, QWidget* owner, const QString& titulo, const char* producto)
    : LabelTitulo(Etiqueta<report::Label>(QR.pageHeader(), kTituloIzq, kTituloArriba, true)),
      LabelCentro(Etiqueta<report::Label>(QR.pageHeader(), kCentroIzq, kCentroArriba)),
      QRLabel7(Etiqueta<report::Label>(QR.pageHeader(), kProductoIzq, kProductoArriba)),
      QRSysData1(Etiqueta<report::SystemField>(QR.pageHeader(), kFechaIzq, kFechaArriba)) {
  report::Band& banda = QR.pageHeader();
  banda.height = kAltoCabeceraListado;
  if (const QImage logo = LogoPrograma(); !logo.isNull()) {
    QRImage1 = &banda.add<report::Picture>();
    QRImage1->image = logo;
    QRImage1->geometry = QRectF(mmToPixels(kLogoIzq), mmToPixels(kLogoArriba), mmToPixels(kLogoAncho),
                                mmToPixels(kLogoAlto));
  }
  const EleccionPapel eleccion = PasoPapel(owner);
  Tag = eleccion.Tag;
  Papel(QR, eleccion);
  fuente = report::reportFont(gFuente);
  Texto(LabelCentro, DeCp1252(NombreCentro()));
  Texto(LabelTitulo, titulo);
  Texto(QRLabel7, QString::fromLatin1(producto));
  QRSysData1.kind = report::SystemField::Kind::DateTime;
  // The 16 characters of this sample give the field its width. Clearing the text afterwards leaves
  // the geometry alone, so the date printed later finds its room.
  Texto(QRSysData1, QStringLiteral("00/00/0000 00:00"));
  QRSysData1.text.clear();
  auto& linea = banda.add<report::Shape>();
  linea.kind = report::Shape::Kind::HorizontalLine;
  linea.geometry = QRectF(0, kAltoCabeceraListado - 1, QR.page.columnWidth(), 1);
}

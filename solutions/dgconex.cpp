/*
 * Paints the connection grid cell by cell and reports clicks on it as signals. Muestra stores the
 * session and shape, from which RectCelda derives the cell rectangles that sizing, painting and
 * hit testing share. The contents are not kept: each repaint asks DibujaCeldaConex for them again.
 */
#include "solutions/dgconex.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/color_qt.h"
#include "platform/qt/texto_qt.h"

namespace {
const QColor kColorLineas(192, 192, 192);
constexpr int kBandaColocada = 3;
constexpr int kTextoX = 1, kTextoY = 3;
constexpr int kPuntosTexto = 7;
}  // namespace

TDGConex::TDGConex(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DGConex"));
  QFont fuente(QStringLiteral("Arial"));
  fuente.setPixelSize(kPuntosTexto + 2);
  setFont(fuente);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The size is worked out from the new shape, so forma_ is set first. SoloFondos changes row
// heights without resizing the widget, so it belongs before this call.
void TDGConex::Muestra(int sesion, const FormaRejillaConex& forma) {
  sesion_ = sesion;
  forma_ = forma;
  setFixedSize(sizeHint());
  setVisible(forma.visible);
  update();
}

// Depends on RejillaConConexion at the time of the call, so a change there needs a new Muestra to
// fit the widget to its rows.
int TDGConex::AltoFila(int r) const {
  if (r == 0 && RejillaConConexion()) return kAltoCabeceraConex;
  return soloFondos_ && !RejillaConConexion() ? kAltoFilaFondos : kLadoCeldaConex;
}

QRect TDGConex::RectCelda(int c, int r) const {
  int y = kLineaRejillaConex;
  // Rows may differ in height, so those above are added up; columns are all equally wide.
  for (int k = 0; k < r; ++k) y += AltoFila(k) + kLineaRejillaConex;
  const int x = kLineaRejillaConex + c * (kLadoCeldaConex + kLineaRejillaConex);
  return {x, y, kLadoCeldaConex, AltoFila(r)};
}

QSize TDGConex::sizeHint() const {
  // QRect's right and bottom are the last pixels inside the cell, hence the + 1 before the closing
  // grid line.
  const QRect ultima = RectCelda(forma_.columnas - 1, forma_.filas - 1);
  return {ultima.right() + 1 + kLineaRejillaConex, ultima.bottom() + 1 + kLineaRejillaConex};
}

void TDGConex::paintEvent(QPaintEvent*) {
  QPainter pintor(this);
  pintor.fillRect(rect(), kColorLineas);
  for (int r = 0; r < forma_.filas; ++r)
    for (int c = 0; c < forma_.columnas; ++c) DGConexDrawCell(pintor, c, r);
}

void TDGConex::DGConexDrawCell(QPainter& pintor, int c, int r) {
  DibujoCeldaConex d = DibujaCeldaConex(sesion_, c, r);
  if (soloFondos_) {
    d.texto.clear();
    d.colocada = false;
  }
  QRect celda = RectCelda(c, r);
  // A joined piece runs on to the right over the grid line. The next cell of the row is painted
  // later, so it covers any excess.
  if (d.unida) celda.setWidth(celda.width() + kEnsancheUnion);
  pintor.fillRect(celda, ColorDelphi(d.fondo));
  if (!d.texto.empty()) {
    pintor.setPen(ColorDelphi(d.fuente));
    pintor.drawText(celda.adjusted(kTextoX, kTextoY, 0, 0), Qt::AlignLeft | Qt::AlignTop, DeCp1252(d.texto));
  }
  if (!d.colocada) return;
  pintor.fillRect(QRect(celda.left(), celda.top(), celda.width(), kBandaColocada), Qt::white);
  pintor.setPen(QPen(Qt::red, 1));
  // The second of the band's three pixel rows, which leaves white above and below the red line.
  pintor.drawLine(celda.left(), celda.top() + 1, celda.right(), celda.top() + 1);
}

void TDGConex::mousePressEvent(QMouseEvent* evento) {
  for (int r = 0; r < forma_.filas; ++r)
    for (int c = 0; c < forma_.columnas; ++c)
      if (RectCelda(c, r).contains(evento->position().toPoint())) {
        // Returns at once, as a receiver may change the shape being looped over. A press on a grid
        // line reports nothing.
        emit DGConexSelectCell(c, r);
        return;
      }
}

// Carries no cell: the first press of the double click has already reported it.
void TDGConex::mouseDoubleClickEvent(QMouseEvent*) { emit DGConexDblClick(); }

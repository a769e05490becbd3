// Drawing primitives of the grid painter, with the conventions its boxes
// are measured in: a box (TCaja) excludes its right and bottom coordinates,
// its outline runs along its first and last pixel rows and columns, a wider
// outline is centred on that line, and a text is placed by the top-left
// corner of its line. Private to the solutions library.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QString>
#include <string_view>

#include "solutions/pintura.h"

struct TCaja {
  int l = 0, t = 0, r = 0, b = 0;

  static TCaja De(const QRect& rect) { return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()}; }
  QRect Rect() const { return QRect(l, t, r - l, b - t); }
  bool Vacia() const { return r <= l || b <= t; }
  // The box less n pixels on every side.
  TCaja Dentro(int n) const { return {l + n, t + n, r - n, b - n}; }
};

// The box filled and outlined one pixel wide.
void Rectangulo(QPainter& canvas, const TCaja& caja, const QColor& relleno, const QColor& borde);
// Only the outline, ancho pixels wide.
void Contorno(QPainter& canvas, const TCaja& caja, const QColor& color, int ancho);
void Rellena(QPainter& canvas, const TCaja& caja, const QColor& color);
// The box filled with the background and the text (CP1252) written at its
// top-left corner: whole, condensed or shortened as FormaDeElemento
// (texto_ajustado.h) chooses for the box's width, and cut to the box's height.
void TextoEnCaja(QPainter& canvas, const TCaja& caja, const TFuentePintura& fuente, const QColor& fondo,
                 const QColor& letra, std::string_view texto);
// The text with the top of its line at (x, y), on what lies there.
void Escribe(QPainter& canvas, int x, int y, const TFuentePintura& fuente, const QColor& color, const QString& texto);
// A one-pixel line from (x1, y1) to (x2, y2), both ends drawn.
void Linea(QPainter& canvas, int x1, int y1, int x2, int y2, const QColor& color);

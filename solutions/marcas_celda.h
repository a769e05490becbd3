// Where the two small marks of a session's box stand, as plain geometry
// shared by the painter, the hover marker and their tests: the marker on
// the period under the pointer (a small black block near the box's
// top-left corner) and the number of a session marked for a permutation.
//
// Guarantees: the number never covers the marker's footprint, whatever the
// box and the number's size, as long as the box is as tall as the marker
// and the number together; pure arithmetic, nothing painted or changed.
#pragma once

#include <QRect>
#include <QSize>

#include "solutions/lienzo.h"

// The marker's rectangle, this far into the box from its top-left corner,
// drawn with a black pen this wide.
inline constexpr int kMarcaAncho = 3, kMarcaAlto = 6, kMarcaX = 6, kMarcaY = 5;
inline constexpr int kGrosorMarca = 3;
// The number's distance from the box's edges.
inline constexpr int kMargenNumeroPermutacion = 1;

// The marker of the box whose top-left corner is (left, top).
QRect MarcadorEnCaja(int left, int top);
// The pixels the marker's rectangle covers once drawn with its pen.
QRect HuellaMarcador(const QRect& marcador);
// The number, of size texto, in box caja: at its bottom-right corner, where
// a box's elements seldom reach; in a box too small for that, under the
// marker at its left edge.
QRect NumeroPermutacionEnCaja(const TCaja& caja, QSize texto);

#include "solutions/marcas_celda.h"

QRect MarcadorEnCaja(int left, int top) { return QRect(left + kMarcaX, top + kMarcaY, kMarcaAncho, kMarcaAlto); }

// A stroked rectangle grows by half the pen on every side; one pixel more
// covers the rounding of an odd pen.
QRect HuellaMarcador(const QRect& marcador) {
  const int medio = kGrosorMarca / 2 + 1;
  return marcador.adjusted(-medio, -medio, medio, medio);
}

QRect NumeroPermutacionEnCaja(const TCaja& caja, QSize texto) {
  const QRect huella = HuellaMarcador(MarcadorEnCaja(caja.l, caja.t));
  const QRect esquina(caja.r - kMargenNumeroPermutacion - texto.width(),
                      caja.b - kMargenNumeroPermutacion - texto.height(), texto.width(), texto.height());
  if (!esquina.intersects(huella) && esquina.left() >= caja.l + kMargenNumeroPermutacion &&
      esquina.top() >= caja.t + kMargenNumeroPermutacion)
    return esquina;
  return QRect(caja.l + kMargenNumeroPermutacion, huella.bottom() + 1, texto.width(), texto.height());
}

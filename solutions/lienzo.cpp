#include "solutions/lienzo.h"

#include <QFontMetrics>
#include <QPen>

#include "platform/qt/texto_qt.h"
#include "solutions/datos/texto_ajustado.h"

namespace {

// Qt strokes a rectangle one pixel wider and higher than its size: the one
// whose outline runs along the box's last pixel row and column.
QRect Trazado(const TCaja& caja) { return QRect(caja.l, caja.t, caja.r - caja.l - 1, caja.b - caja.t - 1); }

// The font narrowed to estrecho percent of its width across.
QFont Estrechada(const QFont& fuente, int estrecho) {
  if (estrecho == kEstrechoNormal) return fuente;
  QFont estrecha = fuente;
  estrecha.setStretch(estrecho);
  return estrecha;
}

}  // namespace

void Rectangulo(QPainter& canvas, const TCaja& caja, const QColor& relleno, const QColor& borde) {
  if (caja.Vacia()) return;
  canvas.fillRect(caja.Rect(), relleno);
  Contorno(canvas, caja, borde, 1);
}

void Contorno(QPainter& canvas, const TCaja& caja, const QColor& color, int ancho) {
  if (caja.Vacia()) return;
  canvas.setPen(QPen(color, ancho, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  canvas.setBrush(Qt::NoBrush);
  canvas.drawRect(Trazado(caja));
}

void Rellena(QPainter& canvas, const TCaja& caja, const QColor& color) {
  if (!caja.Vacia()) canvas.fillRect(caja.Rect(), color);
}

void TextoEnCaja(QPainter& canvas, const TCaja& caja, const TFuentePintura& fuente, const QColor& fondo,
                 const QColor& letra, std::string_view texto) {
  if (caja.Vacia()) return;
  canvas.fillRect(caja.Rect(), fondo);
  if (texto.empty()) return;
  const TextoAjustado ajustado =
      FormaDeElemento(texto, caja.r - caja.l, [&fuente](std::string_view t, int estrecho) {
        return QFontMetrics(Estrechada(fuente.Fuente, estrecho)).horizontalAdvance(DeCp1252(t));
      });
  if (ajustado.texto.empty()) return;
  canvas.setFont(Estrechada(fuente.Fuente, ajustado.estrecho));
  canvas.setPen(letra);
  // A text higher than the box is cut to it.
  canvas.drawText(caja.Rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, DeCp1252(ajustado.texto));
}

void Escribe(QPainter& canvas, int x, int y, const TFuentePintura& fuente, const QColor& color, const QString& texto) {
  if (texto.isEmpty()) return;
  canvas.setFont(fuente.Fuente);
  canvas.setPen(color);
  canvas.drawText(x, y + fuente.Ascenso, texto);
}

void Linea(QPainter& canvas, int x1, int y1, int x2, int y2, const QColor& color) {
  canvas.setPen(QPen(color, 1));
  canvas.drawLine(x1, y1, x2, y2);
}

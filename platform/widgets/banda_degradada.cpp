/*
 * Builds a framed panel, owned by dueno through Qt's parent link, that paints a horizontal
 * gradient as its palette background.
 */
#include "platform/widgets/banda_degradada.h"

#include <QColor>
#include <QLinearGradient>
#include <QPalette>

namespace platform::widgets {
namespace {

const QColor kBandaClara(0xF0, 0xF6, 0xFF);
const QColor kBandaOscura(0x6C, 0x9C, 0xD0);

}  // namespace

QFrame* BandaDegradada(QWidget* dueno) {
  auto* banda = new QFrame(dueno);
  banda->setFrameShape(QFrame::StyledPanel);
  banda->setAutoFillBackground(true);
  // ObjectMode measures in fractions of the painted object, so 0 to 1 spans the band at any width
  // and a resize needs no new gradient.
  QLinearGradient degradado(0, 0, 1, 0);
  degradado.setCoordinateMode(QGradient::ObjectMode);
  degradado.setColorAt(0, kBandaClara);
  degradado.setColorAt(1, kBandaOscura);
  QPalette paleta = banda->palette();
  paleta.setBrush(QPalette::Window, QBrush(degradado));
  banda->setPalette(paleta);
  return banda;
}

}  // namespace platform::widgets

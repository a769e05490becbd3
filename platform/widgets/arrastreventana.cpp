/*
 * Drags a window by filtering its own mouse events. A left press stores the grab offset in
 * agarre_, moves place the window from that offset, and a release clears it; without a grab, moves
 * and releases go their usual way.
 */
#include "platform/widgets/arrastreventana.h"

#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace platform::widgets {

ArrastreVentana* ArrastreVentana::Instala(QWidget& ventana) { return new ArrastreVentana(ventana); }

ArrastreVentana::ArrastreVentana(QWidget& ventana) : QObject(&ventana), ventana_(ventana) {
  ventana.installEventFilter(this);
}

bool ArrastreVentana::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto != &ventana_) return false;
  switch (evento->type()) {
    case QEvent::MouseButtonPress: {
      auto* raton = static_cast<QMouseEvent*>(evento);
      if (raton->button() != Qt::LeftButton) return false;
      // With the pointer at (500, 300) and the corner at (400, 250) the offset is (100, 50); a
      // pointer at (520, 310) then puts the corner at (420, 260).
      agarre_ = raton->globalPosition().toPoint() - ventana_.frameGeometry().topLeft();
      return true;
    }
    case QEvent::MouseMove: {
      auto* raton = static_cast<QMouseEvent*>(evento);
      if (!agarre_ || !(raton->buttons() & Qt::LeftButton)) return false;
      Mueve(raton->globalPosition().toPoint());
      return true;
    }
    case QEvent::MouseButtonRelease:
      if (!agarre_) return false;
      agarre_.reset();
      return true;
    default:
      return false;
  }
}

void ArrastreVentana::Mueve(const QPoint& puntero) {
  QPoint destino = puntero - *agarre_;
  if (const QScreen* pantalla = ventana_.screen()) {
    // QRect::right() is left + width - 1, hence the + 1 below: in an area from 0 to 1919 a window
    // 400 wide stops at x = 1520.
    const QRect area = pantalla->availableGeometry();
    const QSize tamano = ventana_.frameGeometry().size();
    // Against the left or top edge when the window is larger than the area.
    destino.setX(std::max(area.left(), std::min(destino.x(), area.right() + 1 - tamano.width())));
    destino.setY(std::max(area.top(), std::min(destino.y(), area.bottom() + 1 - tamano.height())));
  }
  ventana_.move(destino);
}

}  // namespace platform::widgets

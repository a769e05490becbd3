#pragma once
// Moving a window that has no title bar with the mouse: pressing the left
// button on its background (any part of it that leaves the press alone:
// the window's margins, panels, labels) and dragging moves the window with
// the pointer.
//
// Guarantees: the window never leaves the available area of its screen, so
// a window without a border can always be reached again; the controls that
// take a press themselves (buttons, edits, lists) keep their own handling,
// since only the presses they leave unaccepted reach the window.
// Expects: installed on a top-level widget, which owns the helper; GUI thread.

#include <QObject>
#include <QPoint>
#include <optional>

class QWidget;

namespace platform::widgets {

class ArrastreVentana : public QObject {
 public:
  // Makes ventana draggable; ventana owns the helper.
  static ArrastreVentana* Instala(QWidget& ventana);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  explicit ArrastreVentana(QWidget& ventana);
  void Mueve(const QPoint& puntero);

  QWidget& ventana_;
  // While dragging: the pointer's offset from the window's top-left corner.
  std::optional<QPoint> agarre_;
};

}  // namespace platform::widgets

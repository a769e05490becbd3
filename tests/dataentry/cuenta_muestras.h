#pragma once
// Counts the Show events a widget receives: a page that was never shown,
// not even for a moment, has none.
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace velmarin::test {

class CuentaMuestras : public QObject {
 public:
  explicit CuentaMuestras(QWidget* w) { w->installEventFilter(this); }
  int veces = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Show) ++veces;
    return false;
  }
};

}  // namespace velmarin::test

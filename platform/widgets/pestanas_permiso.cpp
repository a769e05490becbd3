#include "platform/widgets/pestanas_permiso.h"

#include <QEvent>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <algorithm>
#include <iterator>

namespace platform::widgets {

namespace {

// The input by which the planner changes tabs on the tab bar itself (some
// styles select a tab on the release).
constexpr QEvent::Type kEntradasBarra[] = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                           QEvent::MouseButtonDblClick, QEvent::Wheel,
                                           QEvent::KeyPress, QEvent::Shortcut};

bool EsEntradaBarra(QEvent::Type tipo) {
  return std::find(std::begin(kEntradasBarra), std::end(kEntradasBarra), tipo) != std::end(kEntradasBarra);
}

}  // namespace

// The tab bar of PestanasConPermiso: its input events go through the
// owner's question.
class BarraConPermiso : public QTabBar {
 public:
  BarraConPermiso(PestanasConPermiso& duena) : QTabBar(&duena), duena_(duena) {}

 protected:
  bool event(QEvent* evento) override {
    if (!EsEntradaBarra(evento->type())) return QTabBar::event(evento);
    return duena_.Consulta([this, evento] { return QTabBar::event(evento); });
  }

 private:
  PestanasConPermiso& duena_;
};

PestanasConPermiso::PestanasConPermiso(QWidget* padre) : QTabWidget(padre) {
  setTabBar(new BarraConPermiso(*this));
}

void PestanasConPermiso::keyPressEvent(QKeyEvent* evento) {
  Consulta([this, evento] {
    QTabWidget::keyPressEvent(evento);
    return evento->isAccepted();
  });
}

bool PestanasConPermiso::Consulta(const std::function<bool()>& manejador) {
  if (!PermiteCambio) return manejador();
  QTabBar* barra = tabBar();
  const int actual = barra->currentIndex();
  bool hecho = false;
  int pedida = actual;
  {
    // With the bar's signals held, the pages do not follow it.
    const QSignalBlocker quieta(barra);
    hecho = manejador();
    pedida = barra->currentIndex();
    barra->setCurrentIndex(actual);
  }
  if (pedida != actual && PermiteCambio(pedida) && currentIndex() == actual) setCurrentIndex(pedida);
  return hecho;
}

}  // namespace platform::widgets

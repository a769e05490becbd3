#include "platform/widgets/atajos_propios.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

namespace platform::widgets {
namespace {

class FiltroAtajosPropios : public QObject {
 public:
  explicit FiltroAtajosPropios(QWidget& widget) : QObject(&widget), widget_(widget) {}

 protected:
  // Accepting the override makes the key an ordinary key press of the
  // widget, which the press then turns into its action.
  bool eventFilter(QObject*, QEvent* evento) override {
    if (evento->type() != QEvent::ShortcutOverride && evento->type() != QEvent::KeyPress) return false;
    QAction* accion = Propia(*static_cast<QKeyEvent*>(evento));
    if (!accion) return false;
    evento->accept();
    if (evento->type() == QEvent::KeyPress) accion->trigger();
    return true;
  }

 private:
  QAction* Propia(const QKeyEvent& tecla) const {
    const QKeySequence pulsada(tecla.keyCombination());
    for (QAction* accion : widget_.actions()) {
      if (!accion->isEnabled()) continue;
      for (const QKeySequence& atajo : accion->shortcuts())
        if (atajo == pulsada) return accion;
    }
    return nullptr;
  }

  QWidget& widget_;
};

}  // namespace

void DaPrioridadASusAtajos(QWidget& widget) { widget.installEventFilter(new FiltroAtajosPropios(widget)); }

}  // namespace platform::widgets

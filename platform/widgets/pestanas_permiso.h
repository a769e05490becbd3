#pragma once
// PestanasConPermiso: a tab widget that asks before the planner changes its
// page. A click on a tab, the wheel over the tab bar, the arrow keys on it,
// a tab's mnemonic and Ctrl+Tab/Ctrl+PgUp/PgDn first work out the page they
// would show, then call PermiteCambio with it while the current page still
// shows; only when it answers true does the change happen, with the usual
// currentChanged.
//
// Guarantees: a refused change shows nothing of the target page (its
// widgets are never shown, the tab bar stays on the current tab) and emits
// no currentChanged; PermiteCambio may itself bring another page forward
// with setCurrentIndex. Without PermiteCambio it behaves as a QTabWidget.
// Never asks about changes the program makes with setCurrentIndex,
// setCurrentWidget or by hiding the current tab: those are the caller's.
// GUI thread only.

#include <QTabWidget>
#include <functional>

namespace platform::widgets {

class PestanasConPermiso : public QTabWidget {
  Q_OBJECT
 public:
  explicit PestanasConPermiso(QWidget* padre = nullptr);

  // Asked with the index of the page the planner asks for.
  std::function<bool(int nueva)> PermiteCambio;

 protected:
  void keyPressEvent(QKeyEvent* evento) override;

 private:
  friend class BarraConPermiso;
  // Runs the handler of an input event with the tab bar's news held back,
  // puts the tab it chose back, then asks; returns what the handler did.
  bool Consulta(const std::function<bool()>& manejador);
};

}  // namespace platform::widgets

#pragma once
// How the converter's Qt-free core reaches the user: modal message boxes
// above the converter's window with Spanish buttons, and the hourglass.
// While it lives Qt's own texts are Spanish too (TraduccionesQt), so the
// converter's file dialogs speak as the main program's do.
//
// Guarantees: texts arrive in CP1252 (UTF-8 through messageBoxUtf8); Escape
// answers No on a Yes/No question. Status texts, progress and sounds are
// dropped: the converter shows none. Embedded in a wizard, the boxes and the
// choosers are windows of their own kept above (ColocaDialogo): the wizard
// is a window of another process, which cannot own them, and it stays above
// the main program, so they would open behind it.
// Expects: GUI thread; a QApplication.

#include <QPointer>
#include <QWidget>

#include "platform/qt/traducciones_qt.h"
#include "platform/ui/uihooks.h"

namespace itaca {

// The owner of a dialog of the converter's window: the window itself, or
// none when it lives inside a wizard's window.
QWidget* DuenaDialogos(QWidget* ventana);
// Keeps the dialog above when the window lives inside a wizard's window;
// expects a dialog created with DuenaDialogos(ventana) as its parent.
void ColocaDialogo(QWidget& dialogo, QWidget* ventana);

class UiConversor : public platform::UiHooks {
 public:
  void FijaVentana(QWidget* ventana) { ventana_ = ventana; }
  platform::Answer messageBox(std::string_view caption, std::string_view text, platform::Icon icon,
                              platform::Buttons buttons) override;
  platform::Answer messageBoxUtf8(std::string_view caption, std::string_view text, platform::Icon icon,
                                  platform::Buttons buttons) override;
  void setStatusText(std::string_view) override {}
  void setProgress(int, int) override {}
  void processEvents() override;
  void setBusyCursor(bool busy) override;
  void playSound(std::string_view) override {}

 private:
  const TraduccionesQt traducciones_;
  QPointer<QWidget> ventana_;
};

}  // namespace itaca

#pragma once
// How the converter's Qt-free core reaches the user: modal message boxes
// above the converter's window with Spanish buttons, and the hourglass.
//
// Guarantees: texts arrive in CP1252 (UTF-8 through messageBoxUtf8); Escape
// answers No on a Yes/No question. Status texts, progress and sounds are
// dropped: the converter shows none. Expects: GUI thread; a QApplication.

#include <QPointer>
#include <QWidget>

#include "platform/ui/uihooks.h"

namespace itaca {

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
  QPointer<QWidget> ventana_;
};

}  // namespace itaca

// The main window's way of reaching the user for the Qt-free core.
//
// Guarantees: message boxes are modal, centred on the window they belong to
// (VentanaDeMensajes), with the caption and text given (CP1252, or UTF-8
// through messageBoxUtf8) and Spanish button texts; while a window kept above
// the others shows, the box is kept above too, so it is never hidden under
// the window it blocks. Escape answers Cancel where there is one and No on a
// Yes/No question. Status texts go to
// the first panel of StatusLine and progress to OvcMeter1 while the main
// window exists; without it they are dropped. The hourglass nests: every
// "on" needs its "off", and an extra "off" does nothing. Sounds play
// without blocking, queued behind one still playing; a missing sound file
// or audio device is silent. A password is asked in a modal input box whose
// typing shows as dots.
// Expects: GUI thread only; the QApplication exists.
#pragma once

#include <QPointer>
#include <QString>

#include "platform/ui/uihooks.h"

class QWidget;
class TMainForm;

// The window a message box belongs to: the dialog the planner is answering
// (the active modal window), else a window kept above the others (the
// active one first), else principal.
QWidget* VentanaDeMensajes(QWidget* principal);

class UiQt : public platform::UiHooks {
 public:
  void FijaVentana(TMainForm* ventana) { ventana_ = ventana; }

  platform::Answer messageBox(std::string_view caption, std::string_view text, platform::Icon icon,
                              platform::Buttons buttons) override;
  platform::Answer messageBoxUtf8(std::string_view caption, std::string_view text, platform::Icon icon,
                                  platform::Buttons buttons) override;
  void setStatusText(std::string_view text) override;
  void setProgress(int value, int maximum) override;
  void processEvents() override;
  void setBusyCursor(bool busy) override;
  void playSound(std::string_view fileName) override;
  std::optional<std::string> askPassword(std::string_view caption, std::string_view text) override;

 private:
  platform::Answer Caja(const QString& caption, const QString& text, platform::Icon icon, platform::Buttons buttons);

  QPointer<TMainForm> ventana_;
  int relojes_ = 0;  // hourglasses on
};

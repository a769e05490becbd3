// Qt's own texts in the program's language: the labels and buttons of the
// standard dialogs (file dialog, message boxes) that Qt writes itself.
//
// Guarantees: Qt's Spanish translations, as Debian installs them with Qt
// (qt6-translations-l10n), are in force for the object's lifetime and removed
// with it. When they cannot be found the program goes on with Qt's English
// texts; nothing is shown.
// Expects: a QCoreApplication exists for the whole lifetime; GUI thread.
#pragma once

#include <QTranslator>

class TraduccionesQt {
 public:
  TraduccionesQt();
  ~TraduccionesQt();
  TraduccionesQt(const TraduccionesQt&) = delete;
  TraduccionesQt& operator=(const TraduccionesQt&) = delete;

  bool Instaladas() const { return instaladas_; }

 private:
  QTranslator traductor_;
  bool instaladas_ = false;
};

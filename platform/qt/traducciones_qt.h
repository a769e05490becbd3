// Qt's own texts in the program's language: the labels, buttons, dates and
// sizes of the standard dialogs (file dialog, message boxes, print preview)
// that Qt writes itself, whatever language the system is set to.
//
// Guarantees: for the object's lifetime, Qt's Spanish translations as Debian
// installs them with Qt (qt6-translations-l10n, found through Qt's own
// install) are in force, completed by the few texts that catalogue lacks, and
// the default locale is Spanish (Spain), so that what Qt writes through it (the
// file types, the dates and sizes of the program's file dialogs, see
// platform/widgets/dialogo_archivo.h) reads in Spanish; all of it is removed
// with the object. When the catalogue cannot be found the program goes on
// with Qt's English texts; nothing is shown.
// Expects: a QCoreApplication exists for the whole lifetime; GUI thread.
#pragma once

#include <QLocale>
#include <QTranslator>

class TraduccionesQt {
 public:
  TraduccionesQt();
  ~TraduccionesQt();
  TraduccionesQt(const TraduccionesQt&) = delete;
  TraduccionesQt& operator=(const TraduccionesQt&) = delete;

  bool Instaladas() const { return instaladas_; }

 private:
  // The texts of Qt that Debian's Spanish catalogue leaves in English.
  class Faltantes : public QTranslator {
   public:
    QString translate(const char* contexto, const char* texto, const char* desambiguacion,
                      int n) const override;
    bool isEmpty() const override { return false; }
  };

  QLocale anterior_;
  QTranslator traductor_;
  Faltantes faltantes_;
  bool instaladas_ = false;
};

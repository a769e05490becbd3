/*
 * Loads one Qt catalogue and installs it application-wide, with instaladas_ telling the destructor
 * whether there is anything to undo.
 */
#include "shell/traducciones_qt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>

namespace {

// The catalogue that gathers Qt's modules for one language.
constexpr char kCatalogoQt[] = "qt_es";

}  // namespace

TraduccionesQt::TraduccionesQt() {
  const QString carpeta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!traductor_.load(QString::fromLatin1(kCatalogoQt), carpeta)) return;
  instaladas_ = QCoreApplication::installTranslator(&traductor_);
}

TraduccionesQt::~TraduccionesQt() {
  // Qt keeps only a pointer to traductor_, so it is withdrawn before the member dies.
  if (instaladas_) QCoreApplication::removeTranslator(&traductor_);
}

#include "platform/qt/traducciones_qt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <cstring>

namespace {

// The catalogue that gathers Qt's modules for one language.
constexpr char kCatalogoQt[] = "qt_es";

// Qt's texts that Debian's Spanish catalogue has no entry for, in the words
// the catalogue uses elsewhere ("fichero", "carpeta"): the types of the
// file dialog's list and its side bar's menu.
struct Faltante {
  const char* contexto;
  const char* texto;
  const char* espanol;
};
constexpr Faltante kFaltantes[] = {
    {"QAbstractFileIconProvider", "Folder", "Carpeta"},
    {"QAbstractFileIconProvider", "File", "Fichero"},
    {"QAbstractFileIconProvider", "Drive", "Unidad"},
    {"QSidebar", "Remove", "Quitar"},
};

bool Igual(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

}  // namespace

QString TraduccionesQt::Faltantes::translate(const char* contexto, const char* texto, const char*, int) const {
  for (const Faltante& f : kFaltantes)
    if (Igual(contexto, f.contexto) && Igual(texto, f.texto)) return QString::fromUtf8(f.espanol);
  return {};
}

TraduccionesQt::TraduccionesQt() {
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  const QString carpeta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!traductor_.load(QString::fromLatin1(kCatalogoQt), carpeta)) return;
  instaladas_ = QCoreApplication::installTranslator(&traductor_);
  if (instaladas_) QCoreApplication::installTranslator(&faltantes_);
}

TraduccionesQt::~TraduccionesQt() {
  if (instaladas_) {
    QCoreApplication::removeTranslator(&faltantes_);
    QCoreApplication::removeTranslator(&traductor_);
  }
  QLocale::setDefault(anterior_);
}

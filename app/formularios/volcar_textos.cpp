// volcar_textos: prints what the program's forms translate, as JSON.
//
// Builds every form of the program offscreen, in an empty temporary program
// folder (so no language file changes a caption and no settings file is
// read), and prints for each form the section of the language file it reads
// and every key it looks up with its caption as built: the form's own title
// and each translated component. scripts/idioma turns this, with the message
// keys of the sources, into the Castellano language files; a test checks
// that those files hold every key printed here.
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWidget>
#include <cstdio>

#include "app/formularios/formularios.h"
#include "platform/qt/texto_qt.h"
#include "shell/traducir.h"

namespace {

QJsonArray Textos(QWidget* form) {
  QJsonArray textos;
  const QString seccion = DeCp1252(SeccionIdioma(ACp1252(form->objectName())));
  for (const TextoTraducible& texto : TextosTraducibles(form)) {
    textos.append(QJsonObject{{"form", form->objectName()},
                              {"seccion", seccion},
                              {"clave", texto.clave},
                              {"texto", texto.texto}});
  }
  return textos;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication aplicacion(argc, argv);
  const CarpetaFormularios carpeta;
  if (!carpeta.Valida()) {
    std::fputs("volcar_textos: no temporary folder\n", stderr);
    return 1;
  }
  QJsonArray textos;
  for (const LecturaForm& lectura : FormulariosPalvex()) {
    lectura([&](QWidget* form) {
      for (const auto& texto : Textos(form)) textos.append(texto);
    });
  }
  const QByteArray json = QJsonDocument(textos).toJson(QJsonDocument::Indented);
  std::fwrite(json.constData(), 1, static_cast<std::size_t>(json.size()), stdout);
  return 0;
}

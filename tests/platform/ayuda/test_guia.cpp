// The shipped guide against the program: every section the F1 table names
// is a heading of the guide, every window of the sources that a planner
// meets has a row in that table, every picture the guide shows is in its
// folder, and every link inside the guide leads to a heading.
#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/ayuda/ayuda.h"
#include "platform/ayuda/indice.h"
#include "platform/ayuda/secciones.h"

namespace {

namespace fs = std::filesystem;
using platform::ayuda::AnclaDeVentana;
using platform::ayuda::SeccionesDeVentanas;

const fs::path kFuentes = VELMARIN_FUENTES;
const fs::path kGuia = kFuentes / "data" / platform::ayuda::kGuiaEnCarpeta;

QString Lee(const fs::path& archivo) {
  QFile f(QString::fromStdString(archivo.string()));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << archivo;
  return QString::fromUtf8(f.readAll());
}

std::set<QString> Anclas() {
  QTextDocument documento;
  documento.setMarkdown(Lee(kGuia));
  std::set<QString> anclas;
  for (const auto& s : platform::ayuda::Secciones(documento)) EXPECT_TRUE(anclas.insert(s.ancla).second) << s.ancla.toStdString();
  return anclas;
}

std::set<QString> Capturas(const QString& texto, const QString& patron) {
  std::set<QString> halladas;
  QRegularExpressionMatchIterator it = QRegularExpression(patron).globalMatch(texto);
  while (it.hasNext()) halladas.insert(it.next().captured(1));
  return halladas;
}

// The windows that are no planner's window: the forms of the tests' own.
const std::set<std::string> kNoSonVentanas = {"FormPrueba_1"};

// Every form name of the sources: an objectName given to a form (Form...,
// Marco..., the main window, the converter's window, the preview), in the
// program's folders only.
std::set<std::string> FormulariosDeLasFuentes() {
  static const QRegularExpression kForm(
      QStringLiteral("\"((?:Form|Marco)[A-Z][A-Za-z0-9_]*)\""));
  static const QRegularExpression kNombrado(
      QStringLiteral("setObjectName\\((?:QStringLiteral\\(|QLatin1String\\()?\"(MainForm|MForm|Previa)\""));
  std::set<std::string> nombres;
  for (const char* carpeta : {"shell", "dialogs", "dataentry", "solutions", "generation", "printing", "exchange",
                              "itaca", "publishing", "app"}) {
    if (!fs::exists(kFuentes / carpeta)) continue;
    for (const auto& entrada : fs::recursive_directory_iterator(kFuentes / carpeta)) {
      if (entrada.path().extension() != ".cpp") continue;
      const QString texto = Lee(entrada.path());
      for (const QRegularExpression* patron : {&kForm, &kNombrado}) {
        QRegularExpressionMatchIterator it = patron->globalMatch(texto);
        while (it.hasNext()) nombres.insert(it.next().captured(1).toStdString());
      }
    }
  }
  return nombres;
}

TEST(GuiaTest, CadaSeccionDeLaTablaEsUnTituloDeLaGuia) {
  const std::set<QString> anclas = Anclas();
  ASSERT_GT(anclas.size(), 40u);
  for (const auto& fila : SeccionesDeVentanas())
    EXPECT_TRUE(anclas.count(QString::fromUtf8(fila.ancla.data(), qsizetype(fila.ancla.size()))))
        << fila.ventana << " -> " << fila.ancla;
  EXPECT_TRUE(anclas.count(QString::fromUtf8(platform::ayuda::kAnclaComoUsar.data())));
}

TEST(GuiaTest, CadaVentanaDeLasFuentesTieneSuSeccion) {
  const std::set<std::string> formularios = FormulariosDeLasFuentes();
  // The census itself must see the program: the main window, both frames,
  // the generation dialog and the converter's window at least.
  for (const char* conocido : {"MainForm", "MarcoDatos", "MarcoSoluc", "FormGenerar", "MForm", "FormAnadirProfes"})
    EXPECT_TRUE(formularios.count(conocido)) << conocido;
  std::set<std::string> sinSeccion;
  for (const std::string& nombre : formularios)
    if (!kNoSonVentanas.count(nombre) && AnclaDeVentana(nombre).empty()) sinSeccion.insert(nombre);
  std::ostringstream lista;
  for (const std::string& nombre : sinSeccion) lista << nombre << ' ';
  EXPECT_TRUE(sinSeccion.empty()) << "windows without a section in secciones.cpp: " << lista.str();
}

TEST(GuiaTest, CadaImagenDeLaGuiaEstaEnSuCarpeta) {
  const std::set<QString> imagenes = Capturas(Lee(kGuia), QStringLiteral("!\\[[^\\]]*\\]\\(([^)]+)\\)"));
  ASSERT_GE(imagenes.size(), 10u);
  for (const QString& imagen : imagenes) {
    const fs::path archivo = kGuia.parent_path() / imagen.toStdString();
    EXPECT_TRUE(fs::is_regular_file(archivo)) << archivo;
    EXPECT_EQ(archivo.extension(), ".png") << archivo;
  }
}

TEST(GuiaTest, CadaEnlaceInternoLlevaAUnTitulo) {
  const std::set<QString> anclas = Anclas();
  const std::set<QString> enlaces = Capturas(Lee(kGuia), QStringLiteral("\\]\\(#([^)]+)\\)"));
  ASSERT_GE(enlaces.size(), 3u);
  for (const QString& enlace : enlaces) EXPECT_TRUE(anclas.count(enlace)) << enlace.toStdString();
}

// The data-entry wizard names a section for each of its steps.
TEST(GuiaTest, LasSeccionesDeLosPasosDelAsistenteEstanEnLaGuia) {
  const std::set<QString> anclas = Anclas();
  const std::set<QString> pasos =
      Capturas(Lee(kFuentes / "dataentry" / "asistente_datos.cpp"),
               QStringLiteral("(?:1\\d\\d\\d,\\s*|kSeccion\\w+\\[\\] = )\"([^\"]+)\""));
  EXPECT_EQ(pasos.size(), 5u);
  for (const QString& paso : pasos) EXPECT_TRUE(anclas.count(paso)) << paso.toStdString();
}

}  // namespace

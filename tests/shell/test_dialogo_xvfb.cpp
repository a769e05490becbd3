// Palvex on a real X server (Xvfb), its ctest entry under a system that
// speaks no Spanish (LANG=C, LC_ALL=C): the file dialog of "&Abrir
// horario..." that Qt draws itself speaks the program's language, the types,
// sizes and dates of its list included, and the about box's button reads
// "Aceptar". Their pictures, with the main window behind, are left as
// CAPTURA and CAPTURA_ACERCADE for a person to look at.
#include <QApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <chrono>
#include <filesystem>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "app/arranque.h"
#include "carpeta_programa.h"
#include "shell/mainform.h"
#include "textos_caben.h"

namespace {

using DialogoXvfb = velmarin::test::CarpetaPrograma;

std::string TextoDe(const QWidget& dialogo, const char* etiqueta) {
  const auto* texto = dialogo.findChild<QLabel*>(QString::fromLatin1(etiqueta));
  return texto ? texto->text().toStdString() : std::string("(falta ") + etiqueta + ")";
}

std::string TextoBoton(const QDialogButtonBox& botones, QDialogButtonBox::StandardButton cual) {
  const QPushButton* boton = botones.button(cual);
  return boton ? boton->text().toStdString() : std::string("(falta)");
}

namespace fs = std::filesystem;

// The texts of a row of the dialog's list, by the name in its first column.
std::map<std::string, std::vector<std::string>> Filas(const QFileDialog& dialogo) {
  const auto* vista = dialogo.findChild<QTreeView*>(QStringLiteral("treeView"));
  std::map<std::string, std::vector<std::string>> filas;
  if (!vista) return filas;
  const QAbstractItemModel* modelo = vista->model();
  for (int f = 0; f < modelo->rowCount(vista->rootIndex()); ++f) {
    std::vector<std::string> fila;
    for (int c = 1; c < modelo->columnCount(vista->rootIndex()); ++c)
      fila.push_back(modelo->index(f, c, vista->rootIndex()).data().toString().toStdString());
    filas[modelo->index(f, 0, vista->rootIndex()).data().toString().toStdString()] = fila;
  }
  return filas;
}

// The cells of the list's size, type and date columns whose text is wider
// than its column, with the margins the item's painting keeps; and whether
// the columns pass the list's right edge.
std::vector<std::string> CeldasCortadas(const QFileDialog& dialogo) {
  const auto* vista = dialogo.findChild<QTreeView*>(QStringLiteral("treeView"));
  std::vector<std::string> cortadas;
  if (!vista) return {"(falta la lista)"};
  const QFontMetrics medidas(vista->font());
  const int margen = 2 * (vista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 1);
  const QAbstractItemModel* modelo = vista->model();
  for (int f = 0; f < modelo->rowCount(vista->rootIndex()); ++f)
    for (int c = 1; c < modelo->columnCount(vista->rootIndex()); ++c) {
      const QString texto = modelo->index(f, c, vista->rootIndex()).data().toString();
      if (medidas.horizontalAdvance(texto) + margen > vista->header()->sectionSize(c))
        cortadas.push_back(texto.toStdString());
    }
  // And every column in sight, without scrolling.
  if (vista->header()->length() > vista->viewport()->width()) cortadas.push_back("(columnas fuera de la vista)");
  return cortadas;
}

// How the dialog must show a file of the program folder: its size in KiB
// with a decimal comma, its type, and its date as Spanish writes it short.
std::vector<std::string> ComoEspanol(const fs::path& archivo, const char* tipo) {
  constexpr double kKiB = 1024.0;
  const QString tamano =
      QString::number(static_cast<double>(fs::file_size(archivo)) / kKiB, 'f', 2).replace('.', ',') +
      QStringLiteral(" KiB");
  const auto segundos = std::chrono::time_point_cast<std::chrono::seconds>(
      std::chrono::file_clock::to_sys(fs::last_write_time(archivo)));
  const QDateTime fecha = QDateTime::fromSecsSinceEpoch(segundos.time_since_epoch().count());
  return {tamano.toStdString(), tipo, fecha.toString(QStringLiteral("d/M/yy H:mm")).toStdString()};
}

// Runs while the dialog is up: looks at it, takes the picture, cancels it.
void MiraYCancela(bool& visto) {
  auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
  ASSERT_NE(dialogo, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialogo));
  QTest::qWait(300);  // the folder's list fills in the background
  EXPECT_EQ(TextoDe(*dialogo, "lookInLabel"), "Ver en:");
  EXPECT_EQ(TextoDe(*dialogo, "fileNameLabel"), "&Nombre de fichero:");
  const auto* botones = dialogo->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
  ASSERT_NE(botones, nullptr);
  EXPECT_EQ(TextoBoton(*botones, QDialogButtonBox::Open), "&Abrir");
  EXPECT_EQ(TextoBoton(*botones, QDialogButtonBox::Cancel), "Cancelar");
  const auto filas = Filas(*dialogo);
  ASSERT_EQ(filas.count("PTEMP"), 1u);
  EXPECT_EQ(filas.at("PTEMP")[1], "Carpeta");
  ASSERT_EQ(filas.count("EJEMPLO.DAT"), 1u);
  EXPECT_EQ(filas.at("EJEMPLO.DAT"), ComoEspanol(fs::current_path() / "EJEMPLO.DAT", "desconocido"));
  EXPECT_EQ(CeldasCortadas(*dialogo), std::vector<std::string>());
  const QImage imagen = dialogo->screen()->grabWindow(0).toImage();
  EXPECT_TRUE(imagen.save(QStringLiteral(CAPTURA)));
  visto = true;
  dialogo->reject();
}

void AbreElDialogo() {
  ASSERT_NE(MainForm, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm));
  bool visto = false;
  QTimer::singleShot(0, [&visto] {
    MiraYCancela(visto);
    // A failed check above returned early: the dialog must close anyway.
    if (QWidget* abierto = QApplication::activeModalWidget()) abierto->close();
  });
  MainForm->Accion("MAbrirDatos0")->trigger();
  EXPECT_TRUE(visto);
  EXPECT_EQ(MarcoDatos, nullptr);
}

TEST_F(DialogoXvfb, AbrirHorarioMuestraElDialogoDeArchivosEnEspanol) {
  QTimer::singleShot(0, [] {
    AbreElDialogo();
    if (MainForm && MainForm->isVisible()) MainForm->close();
  });
  EXPECT_EQ(EjecutaPalvex(&ui_), 0);
  EXPECT_TRUE(ui_.messages().empty());
}

// "&Acerca de...": every text of the box reads whole and its button says
// "Aceptar".
TEST_F(DialogoXvfb, AcercaDeEnEspanolConSuBotonAceptar) {
  QTimer::singleShot(0, [] {
    ASSERT_NE(MainForm, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm));
    bool visto = false;
    QTimer::singleShot(0, [&visto] {
      QWidget* caja = QApplication::activeModalWidget();
      ASSERT_NE(caja, nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowExposed(caja));
      EXPECT_EQ(caja->objectName().toStdString(), "FormAcercade");
      const auto* boton = caja->findChild<QPushButton*>(QStringLiteral("BOK"));
      ASSERT_NE(boton, nullptr);
      EXPECT_EQ(boton->text().toStdString(), "Aceptar");
      EXPECT_EQ(velmarin::test::TextosCortados(*caja), std::vector<std::string>());
      EXPECT_TRUE(caja->screen()->grabWindow(0).toImage().save(QStringLiteral(CAPTURA_ACERCADE)));
      visto = true;
      QTest::mouseClick(const_cast<QPushButton*>(boton), Qt::LeftButton);
    });
    MainForm->Accion("MAcercaDe0")->trigger();
    EXPECT_TRUE(visto);
    if (QWidget* abierto = QApplication::activeModalWidget()) abierto->close();
    if (MainForm && MainForm->isVisible()) MainForm->close();
  });
  EXPECT_EQ(EjecutaPalvex(&ui_), 0);
  EXPECT_TRUE(ui_.messages().empty());
}

}  // namespace

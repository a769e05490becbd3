// "&Abrir horario..." in Palvex on a real X server (Xvfb): the file dialog
// that Qt draws itself speaks the program's language. Its picture, with the
// main window behind it, is left as CAPTURA for a person to look at.
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/arranque.h"
#include "carpeta_programa.h"
#include "shell/mainform.h"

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

}  // namespace

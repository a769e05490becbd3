// The help in the real Palvex on Xvfb, from a fresh home folder and a
// program folder made as scripts/run makes it (the guide in ayuda/): F1 in
// the generation dialog opens the guide at the dialog's section, over the
// dialog and usable while it waits (ayuda_f1_generar.png, the whole screen);
// "A&yuda" › "&Contenidos" opens it at its start and "&Como usar la ayuda" at
// its own section; the data-entry wizard's "A&yuda" and F1 open the section
// of the step shown, the fifth's "Consulte la ayuda" that of the three ways
// of writing the lines.
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>

#include <gtest/gtest.h>

#include "carpeta_programa.h"
#include "dataentry/asistente_datos.h"
#include "palvex_xvfb.h"
#include "ventanas_x.h"
#include "platform/ayuda/ayuda.h"
#include "platform/ayuda/formayuda.h"
#include "shell/mainform.h"
#include "shell/marcos.h"

namespace {

namespace fs = std::filesystem;
using platform::ayuda::TFormAyuda;
using velmarin::test::Item;

constexpr int kEsperaMs = 5000;
constexpr int kCadaMs = 100;

class AyudaXvfb : public velmarin::test::CarpetaPrograma {
 protected:
  velmarin::test::CasaPropia casa_{carpeta_ / "casa"};
};

TFormAyuda* Ayuda() {
  platform::ayuda::ServicioAyuda* servicio = platform::ayuda::ServicioActual();
  return servicio ? servicio->Ventana() : nullptr;
}

bool AyudaVisible() { return Ayuda() && Ayuda()->isVisible(); }

// What F1 in the generation dialog showed.
struct VistoEnGenerar {
  bool visto = false;
  QString seccion;
  Qt::WindowModality modalidad = Qt::NonModal;
  bool encimaDelDialogo = false;
  int secciones = 0;
};

// Waits for the generation dialog, presses F1 in it, looks at the help and
// takes its picture, closes the help and leaves the dialog with "&Salir".
class PlanificadorConAyuda : public QObject {
 public:
  explicit PlanificadorConAyuda(VistoEnGenerar& visto) : visto_(visto) { reloj_ = startTimer(kCadaMs); }

 protected:
  void timerEvent(QTimerEvent*) override {
    QWidget* dialogo = QApplication::activeModalWidget();
    if (!dialogo || dialogo->objectName() != QLatin1String("FormGenerar") || !dialogo->isVisible()) return;
    killTimer(reloj_);
    // The planner presses F1 in the dialog once it has the focus, which a
    // window manager gives it a moment after it shows.
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo, kEsperaMs));
    QWidget* foco = dialogo->focusWidget() ? dialogo->focusWidget() : dialogo;
    QTest::keyClick(foco, Qt::Key_F1);
    if (QTest::qWaitFor(AyudaVisible, kEsperaMs)) {
      visto_.visto = true;
      visto_.seccion = Ayuda()->SeccionActual();
      visto_.modalidad = Ayuda()->windowModality();
      visto_.encimaDelDialogo = QApplication::activeModalWidget() == Ayuda();
      visto_.secciones = static_cast<int>(Ayuda()->Indice().size());
      velmarin::test::CapturaPantalla(CAPTURA_F1_GENERAR);
      Ayuda()->close();
    }
    QTest::mouseClick(dialogo->findChild<QPushButton*>("BSalir"), Qt::LeftButton);
  }

 private:
  VistoEnGenerar& visto_;
  int reloj_ = 0;
};

TFormAsistenteEntrarDatos* AbreAsistente() {
  Item("MAsistenteEntrarDatos2")->trigger();
  return velmarin::test::EsperaVentanaDe<TFormAsistenteEntrarDatos>(kEsperaMs);
}

TEST_F(AyudaXvfb, F1EnElDialogoDeGeneracionAbreSuSeccion) {
  VistoEnGenerar visto;
  const int salida = velmarin::test::RecorreEjemplo(carpeta_, ui_, [&](const fs::path& ejemplo) {
    velmarin::test::AbreEjemplo(ejemplo, kEsperaMs);
    {
      PlanificadorConAyuda planificador(visto);
      Item("MPonerTodas")->trigger();
    }
    ASSERT_TRUE(visto.visto);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(AyudaVisible());
  });
  EXPECT_EQ(salida, 0);
  EXPECT_EQ(visto.seccion, QStringLiteral("generar-el-horario"));
  EXPECT_EQ(visto.modalidad, Qt::ApplicationModal);
  EXPECT_TRUE(visto.encimaDelDialogo);
  EXPECT_GT(visto.secciones, 40);
  EXPECT_TRUE(ui_.messages().empty()) << ui_.messages().front().text;
}

TEST_F(AyudaXvfb, ElMenuDeAyudaYElAsistenteDeDatosLlevanASuSeccion) {
  const int salida = velmarin::test::RecorreEjemplo(carpeta_, ui_, [&](const fs::path& ejemplo) {
    velmarin::test::AbreEjemplo(ejemplo, kEsperaMs);
    Item("MContenidos")->trigger();
    ASSERT_TRUE(QTest::qWaitFor(AyudaVisible, kEsperaMs));
    EXPECT_EQ(Ayuda()->SeccionActual(), QString());
    EXPECT_EQ(Ayuda()->windowModality(), Qt::NonModal);
    EXPECT_EQ(Ayuda()->findChild<QTreeWidget*>("ArbolContenidos")->topLevelItem(0)->text(0),
              QStringLiteral("Guía de Palvex"));
    Item("MComoUsar")->trigger();
    EXPECT_EQ(Ayuda()->SeccionActual(), QStringLiteral("cómo-usar-la-ayuda"));
    Ayuda()->close();

    TFormAsistenteEntrarDatos* asistente = AbreAsistente();
    ASSERT_NE(asistente, nullptr);
    for (int paso = 1; paso < 5; ++paso)
      QTest::mouseClick(asistente->findChild<QPushButton*>("BSiguiente"), Qt::LeftButton);
    ASSERT_EQ(asistente->Paso, 5);
    QTest::mouseClick(asistente->findChild<QPushButton*>("BAyuda"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(AyudaVisible, kEsperaMs));
    EXPECT_EQ(Ayuda()->SeccionActual(), QStringLiteral("tres-vías-para-escribir-las-asignaciones"));
    QTest::mouseClick(asistente->findChild<QPushButton*>("BSiguiente"), Qt::LeftButton);
    QTest::keyClick(asistente, Qt::Key_F1);
    EXPECT_EQ(Ayuda()->SeccionActual(), QStringLiteral("las-líneas-de-asignación"));
    Ayuda()->close();
    QTest::mouseClick(asistente->findChild<QPushButton*>("BCerrar"), Qt::LeftButton);

    // F1 in the data frame, and in the main window outside any frame.
    QTest::keyClick(MarcoDatos, Qt::Key_F1);
    EXPECT_EQ(Ayuda()->SeccionActual(), QStringLiteral("el-marco-de-datos"));
    QTest::keyClick(MainForm, Qt::Key_F1);
    EXPECT_EQ(Ayuda()->SeccionActual(), QStringLiteral("la-ventana-principal"));
    Ayuda()->close();
  });
  EXPECT_EQ(salida, 0);
  EXPECT_TRUE(ui_.messages().empty()) << ui_.messages().front().text;
}

// What the merge wizard's "A&yuda" showed.
struct VistoEnCombinar {
  bool visto = false;
  QString seccion;
  bool modal = false;
  bool encimaParaQt = false;  // the hint Qt was given
  bool encimaParaX = false;   // what the window manager holds
  bool cerradaConEscape = false;
};

// Waits for the merge wizard, presses its "A&yuda", looks at the help and
// takes its picture, closes it with Escape and the wizard with "&Cerrar".
void MiraAyudaDeCombinar(VistoEnCombinar& visto) {
  QWidget* asistente = QApplication::activeModalWidget();
  if (!asistente || asistente->objectName() != QLatin1String("FormAsistenteFundirHorarios")) return;
  EXPECT_TRUE(QTest::qWaitForWindowActive(asistente, kEsperaMs));
  QTest::mouseClick(asistente->findChild<QPushButton*>("BAyuda"), Qt::LeftButton);
  if (QTest::qWaitFor(AyudaVisible, kEsperaMs)) {
    visto.visto = true;
    visto.seccion = Ayuda()->SeccionActual();
    visto.modal = QApplication::activeModalWidget() == Ayuda();
    visto.encimaParaQt = Ayuda()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(QTest::qWaitForWindowActive(Ayuda(), kEsperaMs));
    visto.encimaParaX = velmarin::test::EncimaX(Ayuda()->winId());
    velmarin::test::CapturaPantalla(CAPTURA_AYUDA_COMBINAR);
    QTest::keyClick(Ayuda()->findChild<QLineEdit*>("EdBuscar"), Qt::Key_Escape);
    visto.cerradaConEscape = QTest::qWaitFor([] { return !AyudaVisible(); }, kEsperaMs);
  }
  QTest::mouseClick(asistente->findChild<QPushButton*>("BCerrar"), Qt::LeftButton);
}

// The merge wizard is kept above the other windows; its help opens above it,
// modal, at its section, and Escape closes it (ayuda_combinar.png, the
// whole screen).
TEST_F(AyudaXvfb, LaAyudaDelAsistenteParaCombinarSeAbreEncimaYEscapeLaCierra) {
  VistoEnCombinar visto;
  const int salida = velmarin::test::RecorreEjemplo(carpeta_, ui_, [&](const fs::path& ejemplo) {
    velmarin::test::AbreEjemplo(ejemplo, kEsperaMs);
    QTimer reloj;
    QObject::connect(&reloj, &QTimer::timeout, [&] {
      if (!QApplication::activeModalWidget()) return;
      reloj.stop();
      MiraAyudaDeCombinar(visto);
    });
    reloj.start(kCadaMs);
    Item("MAsistenteCombinarHorarios2")->trigger();
  });
  EXPECT_EQ(salida, 0);
  ASSERT_TRUE(visto.visto);
  EXPECT_EQ(visto.seccion, QStringLiteral("combinar-horarios"));
  EXPECT_TRUE(visto.modal);
  EXPECT_TRUE(visto.encimaParaQt);
  EXPECT_TRUE(visto.encimaParaX);
  EXPECT_TRUE(visto.cerradaConEscape);
}

}  // namespace

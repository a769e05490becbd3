// Palvex as the planner starts it, on a real X server (Xvfb): a program
// folder made as scripts/run makes it, "&Abrir horario..." on the example
// school, every session placed from "&Generar" › "&Poner" › "&Todas las
// sesiones", and the timetable looked at in the solution frame: all the
// teachers, all the groups, and one teacher in a second frame. The windows
// are left as pictures for a person to look at.
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/arranque.h"
#include "carpeta_programa.h"
#include "engine/modelo.h"
#include "platform/ui/recordingui.h"
#include "shell/comandos_archivo.h"
#include "shell/mainform.h"
#include "shell/marcos.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEsperaMs = 5000;

using MarcoSolucXvfb = velmarin::test::CarpetaPrograma;

QAction* Item(const char* nombre) { return MainForm->Accion(nombre); }

int SinColocar() {
  int sinColocar = 0;
  for (int s = 0; s <= gUltimaSesion; ++s) sinColocar += gSesiones[s].posicion < 0;
  return sinColocar;
}

void Captura(QWidget& ventana, const char* archivo) {
  QApplication::processEvents();
  const QImage imagen = ventana.screen()->grabWindow(ventana.winId()).toImage();
  EXPECT_TRUE(imagen.save(QString::fromUtf8(archivo))) << archivo;
}

QTabWidget* Paginas(QWidget& marco) { return marco.findChild<QTabWidget*>("PageControl"); }

void MuestraPagina(QWidget& marco, const char* pagina) {
  QTabWidget* paginas = Paginas(marco);
  ASSERT_NE(paginas, nullptr);
  QWidget* buscada = paginas->findChild<QWidget*>(pagina);
  ASSERT_NE(buscada, nullptr) << pagina;
  paginas->setCurrentWidget(buscada);
  QApplication::processEvents();
}

// The generation dialog, whenever it is up, driven as the planner does:
// looked at every tenth of a second (the generation pumps events before the
// dialog exists), "Generar" pressed to start the run and to resume it after
// every pause (rather than wait for the dialog's clock), "Salir" once the
// run has ended (only Salir is left).
class PlanificadorGenerando : public QObject {
 public:
  PlanificadorGenerando() { reloj_ = startTimer(100); }
  bool salido() const { return salido_; }

 protected:
  void timerEvent(QTimerEvent*) override {
    QWidget* dialogo = QApplication::activeModalWidget();
    auto* salir = dialogo ? dialogo->findChild<QPushButton*>("BSalir") : nullptr;
    auto* parar = dialogo ? dialogo->findChild<QPushButton*>("BParar") : nullptr;
    auto* generar = dialogo ? dialogo->findChild<QPushButton*>("BGenerar") : nullptr;
    if (!salir || !parar || !generar || parar->isVisible()) return;
    if (generar->isVisible()) {
      generar->click();
      return;
    }
    if (!salir->isVisible()) return;
    killTimer(reloj_);
    salido_ = true;
    salir->click();
  }

 private:
  int reloj_ = 0;
  bool salido_ = false;
};

// The planner's steps, once the message loop of Palvex is up.
void AbreGeneraYMira(const fs::path& ejemplo, platform::RecordingUi& ui) {
  ASSERT_NE(MainForm, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm));
  FijaElegirArchivo(
      [ejemplo](QWidget*, const PeticionArchivo&) { return QString::fromStdString(ejemplo.string()); });
  Item("MAbrirDatos")->trigger();
  ASSERT_TRUE(QTest::qWaitFor([] { return MarcoDatos && MarcoSoluc && MarcoSoluc->isVisible(); }, kEsperaMs));
  Captura(*MainForm, CAPTURA_ABIERTO);

  ui.queueAnswer(platform::Answer::No);  // " ¿ HACER COMPROBACIONES ? "
  PlanificadorGenerando planificador;
  Item("MPonerTodas")->trigger();
  EXPECT_TRUE(planificador.salido());
  EXPECT_EQ(gHaySolucion, 1);
  EXPECT_LT(SinColocar(), gUltimaSesion + 1);  // the frame has sessions to show
  ASSERT_NE(MarcoSoluc, nullptr);

  MuestraPagina(*MarcoSoluc, "TabProfes");
  EXPECT_EQ(MarcoSoluc->TTipoVista(), 4);
  Captura(*MainForm, CAPTURA_PROFES);
  MuestraPagina(*MarcoSoluc, "TabGrupos");
  EXPECT_EQ(MarcoSoluc->TTipoVista(), 5);
  Captura(*MainForm, CAPTURA_GRUPOS);

  TMarcoSolucBase* primero = MarcoSoluc;
  Item("MMarcoSoluciones")->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ListaMarcoSoluc[1] && ListaMarcoSoluc[1]->isVisible(); }, kEsperaMs));
  TMarcoSolucBase* segundo = ListaMarcoSoluc[1];
  EXPECT_NE(segundo, primero);
  EXPECT_TRUE(segundo->isWindow());
  segundo->resize(900, 650);
  MuestraPagina(*segundo, "TabProfe");
  Captura(*segundo, CAPTURA_SEGUNDO);
}

TEST_F(MarcoSolucXvfb, AbrirGenerarYVerElHorarioEnDosMarcos) {
  const fs::path ejemplo = carpeta_ / "EJEMPLO.DAT";
  ASSERT_TRUE(fs::exists(ejemplo));
  QTimer::singleShot(0, [this, ejemplo] {
    AbreGeneraYMira(ejemplo, ui_);
    ui_.queueAnswer(platform::Answer::No);  // the close asks to save: no
    if (MainForm && MainForm->isVisible()) MainForm->close();
  });
  EXPECT_EQ(EjecutaPalvex(&ui_), 0);
}

}  // namespace

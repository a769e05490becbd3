#pragma once
// What the tests that drive Palvex on a real X server share: a walk of the
// example school from start to close, its menu commands by name, pictures of its windows, the pages of a frame, and the
// generation dialog answered as the planner answers it, with the whole
// result of "&Todas las sesiones" checked.
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QString>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "app/arranque.h"
#include "engine/anillos.h"
#include "engine/modelo.h"
#include "fixtures/camino_palvex.h"
#include "fixtures/verificador.h"
#include "generation/bucles.h"
#include "platform/ui/recordingui.h"
#include "shell/comandos_archivo.h"
#include "shell/mainform.h"
#include "shell/marcos.h"

namespace velmarin::test {

inline QAction* Item(const char* nombre) { return MainForm->Accion(nombre); }

// Long enough for the X server to show what a relayout has just painted:
// one pass of the event loop can leave the old picture in the grab.
constexpr int kEsperaPintadoMs = 200;

inline void Captura(QWidget& ventana, const char* archivo) {
  QTest::qWait(kEsperaPintadoMs);
  const QImage imagen = ventana.screen()->grabWindow(ventana.winId()).toImage();
  EXPECT_TRUE(imagen.save(QString::fromUtf8(archivo))) << archivo;
}

// The whole screen, every window on it, as the planner sees it.
inline void CapturaPantalla(const char* archivo) {
  QTest::qWait(kEsperaPintadoMs);
  const QImage imagen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  EXPECT_TRUE(imagen.save(QString::fromUtf8(archivo))) << archivo;
}

// The first visible top-level window of the class W, once there is one
// (null when none shows within esperaMs).
template <typename W>
W* EsperaVentanaDe(int esperaMs) {
  W* ventana = nullptr;
  EXPECT_TRUE(QTest::qWaitFor(
      [&ventana] {
        for (QWidget* w : QApplication::topLevelWidgets())
          if (auto* v = qobject_cast<W*>(w); v && v->isVisible()) ventana = v;
        return ventana != nullptr;
      },
      esperaMs));
  return ventana;
}

inline QTabWidget* Paginas(QWidget& marco, const char* control = "PageControl") {
  return marco.findChild<QTabWidget*>(control);
}

inline void MuestraPagina(QWidget& marco, const char* pagina, const char* control = "PageControl") {
  QTabWidget* paginas = Paginas(marco, control);
  ASSERT_NE(paginas, nullptr) << control;
  QWidget* buscada = paginas->findChild<QWidget*>(pagina);
  ASSERT_NE(buscada, nullptr) << pagina;
  paginas->setCurrentWidget(buscada);
  QApplication::processEvents();
}

// Starts Palvex in the program folder; once its window is up, walks the
// example school of that folder with `recorrido`, then closes the window,
// answering "No" to the save question if a change of the walk asks it.
// Returns Palvex's exit code.
inline int RecorreEjemplo(const std::filesystem::path& carpeta, platform::RecordingUi& ui,
                          std::function<void(const std::filesystem::path& ejemplo)> recorrido) {
  const std::filesystem::path ejemplo = carpeta / "EJEMPLO.DAT";
  EXPECT_TRUE(std::filesystem::exists(ejemplo));
  QTimer::singleShot(0, [&ui, ejemplo, recorrido = std::move(recorrido)] {
    recorrido(ejemplo);
    ui.queueAnswer(platform::Answer::No);  // the close asks to save only after a change: no
    if (MainForm && MainForm->isVisible()) MainForm->close();
  });
  return EjecutaPalvex(&ui);
}

// Starts Palvex and runs `pasos` once its window is up, then closes the
// window (the close must ask nothing it is not answered). Returns Palvex's
// exit code.
inline int EnPalvex(platform::RecordingUi& ui, std::function<void()> pasos) {
  QTimer::singleShot(0, [pasos = std::move(pasos)] {
    pasos();
    if (MainForm && MainForm->isVisible()) MainForm->close();
  });
  return EjecutaPalvex(&ui);
}

// What an opening waits for: the solution frame shown (with the data
// frame), the data frame shown, or both frames made.
enum class Abierto { MarcoSolucVisible, MarcoDatosVisible, MarcosCreados };

inline bool EstaAbierto(Abierto hasta) {
  switch (hasta) {
    case Abierto::MarcoSolucVisible: return MarcoDatos && MarcoSoluc && MarcoSoluc->isVisible();
    case Abierto::MarcoDatosVisible: return MarcoDatos && MarcoDatos->isVisible();
    case Abierto::MarcosCreados: return MarcoDatos && MarcoSoluc;
  }
  return false;
}

// "&Abrir horario..." on the timetable file, the file dialog answered with
// it; back when the frames are up as `hasta` says.
inline void AbreEjemplo(const std::filesystem::path& ejemplo, int esperaMs = 5000,
                        Abierto hasta = Abierto::MarcoSolucVisible) {
  ASSERT_NE(MainForm, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm));
  FijaElegirArchivo(
      [ejemplo](QWidget*, const PeticionArchivo&) { return QString::fromStdString(ejemplo.string()); });
  Item("MAbrirDatos")->trigger();
  ASSERT_TRUE(QTest::qWaitFor([hasta] { return EstaAbierto(hasta); }, esperaMs));
}

// The frame takes the main window as the planner's click into its pages
// does (the window active first: there is no window manager to do it),
// until the frame's tool panel shows.
inline void ActivaMarco(QWidget& marco, QWidget* panel, int esperaMs = 5000) {
  MainForm->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(MainForm));
  Paginas(marco)->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(QTest::qWaitFor([panel] { return !panel->isHidden(); }, esperaMs));
}

using fixtures::PlanificadorGenerando;

// The whole timetable in memory: every session placed, and the independent
// checker finding nothing wrong.
inline void EsperaHorarioCompleto() {
  ASSERT_EQ(gHaySolucion, 1);
  int sesiones = 0;
  for (int s = 0; s <= gUltimaSesion; ++s) sesiones += EsMiembroReal(gSesiones[s]) ? 1 : 0;
  EXPECT_GT(sesiones, 0);
  EXPECT_EQ(CuentaSinColocar(), 0) << "of " << sesiones << " sessions";
  const std::vector<fixtures::Violacion> faltas = fixtures::VerificaHorario();
  EXPECT_TRUE(faltas.empty()) << fixtures::Describe(faltas);
}

// "&Generar" › "&Poner" › "&Todas las sesiones" chosen as the planner does,
// `comprobaciones` the answer to " ¿ HACER COMPROBACIONES ? ", the dialog
// driven to its end from the planner's seed (fixtures::kSemillaPlanificador,
// typed into its field); then the whole timetable (EsperaHorarioCompleto).
inline void GeneraTodasLasSesiones(platform::RecordingUi& ui,
                                   platform::Answer comprobaciones = platform::Answer::No) {
  ui.queueAnswer(comprobaciones);
  {
    PlanificadorGenerando planificador;
    Item("MPonerTodas")->trigger();
    ASSERT_TRUE(planificador.salido());
  }
  EsperaHorarioCompleto();
}

}  // namespace velmarin::test

#pragma once
// What the tests that drive Palvex on a real X server share: a walk of the
// example school from start to close, its menu commands by name, pictures of its windows, the pages of a frame, and the
// generation dialog answered as the planner answers it.
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QObject>
#include <QPushButton>
#include <QScreen>
#include <QString>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "app/arranque.h"
#include "platform/ui/recordingui.h"
#include "shell/mainform.h"

namespace velmarin::test {

inline QAction* Item(const char* nombre) { return MainForm->Accion(nombre); }

inline void Captura(QWidget& ventana, const char* archivo) {
  QApplication::processEvents();
  const QImage imagen = ventana.screen()->grabWindow(ventana.winId()).toImage();
  EXPECT_TRUE(imagen.save(QString::fromUtf8(archivo))) << archivo;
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
// answering "No" to the save question. Returns Palvex's exit code.
inline int RecorreEjemplo(const std::filesystem::path& carpeta, platform::RecordingUi& ui,
                          std::function<void(const std::filesystem::path& ejemplo)> recorrido) {
  const std::filesystem::path ejemplo = carpeta / "EJEMPLO.DAT";
  EXPECT_TRUE(std::filesystem::exists(ejemplo));
  QTimer::singleShot(0, [&ui, ejemplo, recorrido = std::move(recorrido)] {
    recorrido(ejemplo);
    ui.queueAnswer(platform::Answer::No);  // the close asks to save: no
    if (MainForm && MainForm->isVisible()) MainForm->close();
  });
  return EjecutaPalvex(&ui);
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

}  // namespace velmarin::test

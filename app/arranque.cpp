#include "app/arranque.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <exception>
#include <filesystem>
#include <memory>

#include "app/cableado.h"
#include "app/datos_generacion.h"
#include "database/datamod.h"
#include "database/errores.h"
#include "engine/numerar.h"
#include "engine/validacion_enlaces.h"
#include "generation/tablas_generador.h"
#include "platform/ayuda/ayuda.h"
#include "platform/files/files.h"
#include "platform/ui/uihooks.h"
#include "shell/filas_archivo_tablas.h"
#include "shell/ganchos.h"
#include "shell/mainform.h"
#include "platform/qt/traducciones_qt.h"
#include "shell/ui_qt.h"

namespace {

constexpr char kTituloAplicacion[] = "Velmarin. Generador de horarios ";
constexpr int kSinMemoria = 1;

// The data module, then the main window; they go in reverse.
int Ejecuta(platform::UiHooks* ui) {
  UiQt uiVentana;
  platform::ScopedUi instalada(ui ? *ui : static_cast<platform::UiHooks&>(uiVentana));
  QCoreApplication::setApplicationName(QString::fromUtf8(kTituloAplicacion));
  std::error_code error;
  platform::setProgramFolder(std::filesystem::current_path(error));
  // F1 in every window, and the help commands and buttons, open the guide.
  const platform::ayuda::ServicioAyuda ayuda(platform::programFolder() / platform::ayuda::kGuiaEnCarpeta);

  TDataMod datos;
  DataMod = &datos;
  const DatosGeneracionInstalados datosGeneracion(datos);
  // The validators and the file reader write into the working tables.
  TablasValidacion tablas(datos);
  FilasArchivoEnTablas filas(datos);
  EnlazaTablasValidacion(&tablas);
  FijaDestinoFilasArchivo(&filas);
  // The line ordering allocates the slot evaluation's room table through
  // these; without them every line with a choice of rooms finds none.
  InstalaTablasGenerador();
  struct Desenlaza {
    ~Desenlaza() {
      LiberaTablasGenerador();
      FijaTablasGenerador({});
      FijaVentanaValidacion(nullptr);
      FijaDestinoFilasArchivo(nullptr);
      EnlazaTablasValidacion(nullptr);
      DataMod = nullptr;
    }
  } desenlaza;

  FijaGanchos(GanchosPalvex());
  TMainForm ventana;
  uiVentana.FijaVentana(&ventana);
  if (!ventana.ModeloReservado()) return kSinMemoria;
  FijaVentanaValidacion(&ventana);
  // The whole screen already before the window manager maximises it, and
  // also where there is none to do so.
  if (const QScreen* pantalla = ventana.screen()) ventana.setGeometry(pantalla->availableGeometry());
  ventana.showMaximized();
  QApplication::exec();
  return 0;
}

}  // namespace

int EjecutaPalvex(platform::UiHooks* ui) {
  // Before any window, the box of a failure included: the standard dialogs
  // speak the program's language whatever the system's is.
  const TraduccionesQt traducciones;
  try {
    return Ejecuta(ui);
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, QString::fromUtf8(kTituloAplicacion), QString::fromLocal8Bit(e.what()));
  } catch (...) {
    QMessageBox::critical(nullptr, QString::fromUtf8(kTituloAplicacion), QStringLiteral("Error"));
  }
  return 0;
}

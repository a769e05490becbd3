#include "app/arranque.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QScreen>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cableado.h"
#include "app/datos_generacion.h"
#include "database/datamod.h"
#include "database/errores.h"
#include "engine/numerar.h"
#include "engine/validacion_enlaces.h"
#include "generation/tablas_generador.h"
#include "platform/ayuda/ayuda.h"
#include "platform/files/files.h"
#include "platform/files/install.h"
#include "platform/qt/traducciones_qt.h"
#include "platform/ui/uihooks.h"
#include "shell/archivos/filas_archivo_tablas.h"
#include "shell/comandos_archivo.h"
#include "shell/ganchos.h"
#include "shell/mainform.h"
#include "shell/ui_qt.h"

namespace {

constexpr char kTituloAplicacion[] = "Velmarin. Generador de horarios ";
constexpr int kSinMemoria = 1;
constexpr int kSinCarpeta = 2;
constexpr char kEjemplo[] = "EJEMPLO.DAT";
constexpr char kFalloCarpeta[] = "No se puede preparar la carpeta del programa %1: %2";

namespace fs = std::filesystem;

// The program folder made current, as every unit expects: a build tree's is
// the current folder already; installed, the user's own, completed from the
// shared data. Says why when it cannot be, before the language is read.
bool EntraEnCarpeta(const platform::PreparedFolder& carpeta) {
  std::error_code error = carpeta.error;
  if (!error) fs::current_path(carpeta.folder, error);
  if (!error) return true;
  const fs::path fallo = carpeta.failed.empty() ? carpeta.folder : carpeta.failed;
  const QString texto = QString::fromUtf8(kFalloCarpeta)
                            .arg(QFile::decodeName(fallo.c_str()), QString::fromLocal8Bit(error.message()));
  platform::ui().messageBoxUtf8(kTituloAplicacion, texto.toStdString(), platform::Icon::Error, platform::Buttons::Ok);
  return false;
}

// What the window opens at start: the file its command line names (a double
// click in the file manager passes its path), else on the user's first start
// the example.
std::optional<fs::path> ArchivoDeInicio(const std::vector<std::string>& argumentos, const fs::path& lanzamiento,
                                        const platform::PreparedFolder& carpeta) {
  if (!argumentos.empty() && !argumentos.front().empty()) return lanzamiento / argumentos.front();
  if (carpeta.firstStart) return platform::findNoCase(carpeta.folder / kEjemplo);
  return std::nullopt;
}

// The data module, then the main window; they go in reverse.
int Ejecuta(platform::UiHooks* ui, const std::vector<std::string>& argumentos, const platform::StartFacts& hechos) {
  UiQt uiVentana;
  platform::ScopedUi instalada(ui ? *ui : static_cast<platform::UiHooks&>(uiVentana));
  QCoreApplication::setApplicationName(QString::fromUtf8(kTituloAplicacion));
  const platform::PreparedFolder carpeta =
      platform::prepareProgramFolder(hechos, platform::BuildTreeFolder::Current);
  if (!EntraEnCarpeta(carpeta)) return kSinCarpeta;
  std::error_code error;
  platform::setProgramFolder(fs::current_path(error));
  const std::optional<fs::path> inicial = ArchivoDeInicio(argumentos, hechos.currentFolder, carpeta);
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
  if (inicial) comandos_archivo::AbreDeFuera(*inicial);
  QApplication::exec();
  return 0;
}

}  // namespace

int EjecutaPalvex(platform::UiHooks* ui, const std::vector<std::string>& argumentos,
                  const platform::StartFacts& hechos) {
  // Before any window, the box of a failure included: the standard dialogs
  // speak the program's language whatever the system's is.
  const TraduccionesQt traducciones;
  try {
    return Ejecuta(ui, argumentos, hechos);
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, QString::fromUtf8(kTituloAplicacion), QString::fromLocal8Bit(e.what()));
  } catch (...) {
    QMessageBox::critical(nullptr, QString::fromUtf8(kTituloAplicacion), QStringLiteral("Error"));
  }
  return 0;
}

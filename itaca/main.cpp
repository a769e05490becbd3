// TransPalvexItaca: the ITACA converter, started by hand or by the main
// program's exchange wizards (see arranque.h for the command line).
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSize>
#include <QWindow>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "exchange/tablas/tablas_intercambio.h"
#include "itaca/nucleo/arranque.h"
#include "itaca/nucleo/hacia_itaca.h"
#include "itaca/nucleo/respuestas.h"
#include "itaca/tmform.h"
#include "itaca/ui_conversor.h"
#include "platform/ayuda/ayuda.h"
#include "platform/files/files.h"
#include "platform/files/install.h"
#include "platform/ini/inifile.h"

#include <xcb/xcb.h>

namespace {

constexpr char kIni[] = "Velmarin.ini";
constexpr char kSeccion[] = "Transformadores";
constexpr char kMediasHoras[] = "MediasHoras";
constexpr char kFalloCarpeta[] = "No se puede preparar la carpeta del programa %1: %2";
constexpr int kSinCarpeta = 2;

// The program folder is Palvex's: the one Palvex passes when it starts the
// converter; else, installed, the user's own folder, as Palvex's; else, in a
// build tree, the executable's (links resolved), where scripts/run copies it
// beside Palvex's INI file and PTEMP. False, after saying why, when the
// user's folder cannot be made.
bool FijaCarpetaPrograma() {
  const platform::PreparedFolder carpeta =
      platform::prepareProgramFolder(platform::startFactsOfThisProcess(), platform::BuildTreeFolder::Executable);
  if (carpeta.error) {
    const std::filesystem::path fallo = carpeta.failed.empty() ? carpeta.folder : carpeta.failed;
    QMessageBox::critical(nullptr, QStringLiteral("TransPalvexItaca"),
                          QString::fromUtf8(kFalloCarpeta)
                              .arg(QFile::decodeName(fallo.c_str()), QString::fromLocal8Bit(carpeta.error.message())));
    return false;
  }
  platform::setProgramFolder(carpeta.folder);
  return true;
}

// The size of the wizard's container as the X server has it: a window of
// another process, whose size Qt does not read. Empty elsewhere.
QSize TamanoAnfitrion(std::uint64_t ventana) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return {};
  xcb_connection_t* conexion = x11->connection();
  xcb_get_geometry_reply_t* geometria =
      xcb_get_geometry_reply(conexion, xcb_get_geometry(conexion, static_cast<xcb_drawable_t>(ventana)), nullptr);
  if (!geometria) return {};
  const QSize tamano(geometria->width, geometria->height);
  std::free(geometria);
  return tamano;
}

// Embedded: our window inside the wizard's container, filling it (the
// container may be smaller than the window as drawn, which would cut its
// right side off). Where the platform cannot embed, the window stays one of
// its own; the handshake through the INI file is the same.
void Incrusta(itaca::TMForm& forma, const itaca::Arranque& arranque) {
  if (!arranque.embebido) return;
  forma.winId();
  QWindow* anfitrion = QWindow::fromWinId(static_cast<WId>(arranque.ventana));
  if (!anfitrion) return;
  forma.windowHandle()->setParent(anfitrion);
  forma.move(0, 0);
  const QSize tamano = TamanoAnfitrion(arranque.ventana);
  if (!tamano.isEmpty()) forma.resize(tamano);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("TransPalvexItaca"));
  if (!FijaCarpetaPrograma()) return kSinCarpeta;
  std::vector<std::string> argumentos(argv + 1, argv + argc);
  const itaca::Arranque arranque = itaca::LeeArranque(argumentos);
  // F1 and "F1 Ayuda" open the planner's guide of the program folder.
  const platform::ayuda::ServicioAyuda ayuda(platform::programFolder() / platform::ayuda::kGuiaEnCarpeta);
  itaca::UiConversor ui;
  const platform::ScopedUi alcance(ui);
  itaca::EleccionesDialogo dialogos(nullptr);
  // Tests that drive the real program answer its choosers from a file.
  const std::unique_ptr<itaca::EleccionesRespuestas> respuestas = itaca::EleccionesRespuestas::DelEntorno();
  itaca::EleccionesItaca& elecciones = respuestas ? static_cast<itaca::EleccionesItaca&>(*respuestas) : dialogos;
  const std::filesystem::path ini = platform::resolveNoCase(platform::programFolder() / kIni);
  itaca::TMForm forma(arranque, elecciones, ini, exchange::CarpetaPtemp());
  ui.FijaVentana(&forma);
  dialogos = itaca::EleccionesDialogo(&forma);
  // The export said in the INI file whether SOLUC counts half hours.
  forma.FijaHaciaItaca([&elecciones, ini](itaca::EstadoImportacion& estado) {
    itaca::OpcionesHaciaItaca opciones;
    opciones.mediasHoras = platform::IniFile(ini).readInteger(kSeccion, kMediasHoras, 0) != 0;
    return itaca::ExportaAItaca(estado, elecciones, exchange::CarpetaPtemp(), opciones);
  });
  Incrusta(forma, arranque);
  forma.show();
  return app.exec();
}

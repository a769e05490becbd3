#pragma once
// The handshake with a converter program: where it lies, how it is started
// and ended, and the INI key through which it reports.
//
// Guarantees: the key `Transformado` of section "Transformadores" of
// "Velmarin.ini" in the program folder is read afresh from disk at each
// call and written atomically (platform/ini). A converter is looked up in
// its folder by its name, whatever its case, and started with two arguments: the verb and the window id of the host
// container in hexadecimal digits, and with the program folder in its
// environment (PALVEX_CARPETA), where it works. The wait runs a local event loop polled
// every kPausaEspera ms, so the wizard and the converter's window keep
// working. A started process is ended (and reaped) before its object goes.
// Expects: the GUI thread; a QApplication. Never: shows anything.

#include <QObject>
#include <QProcess>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "exchange/tablas/tablas_intercambio.h"

namespace exchange {

inline constexpr int kPausaEspera = 150;  // ms between two looks at the key

// The values of the key.
inline constexpr int kTransformadoPendiente = 0;
inline constexpr int kTransformadoHecho = 1;
inline constexpr int kTransformadoSinEntrada = -1;

int LeeTransformado();
bool EscribeTransformado(int valor);

// The folder Lumbrate is started from: the INI value "CarpetaLumbrate" of
// section "Transformadores", by default "lumbrate" beside the program folder.
std::filesystem::path CarpetaLumbrate();

// The program of a converter in carpeta, whatever the case of its name;
// nullopt when there is none.
std::optional<std::filesystem::path> BuscaPrograma(const std::filesystem::path& carpeta, const QString& ejecutable);

// A converter of Palvex, whatever the case of its name: a copy in the
// program folder first (a build tree's, as scripts/run puts it there), then
// beside the running executable (installed, both lie in <prefix>/bin), then
// along PATH; nullopt when there is none.
std::optional<std::filesystem::path> BuscaConversor(const QString& ejecutable);

// The window id of a host container as the command line gives it.
QString IdVentana(WId id);

class TTransformador {
 public:
  TTransformador();
  ~TTransformador();
  TTransformador(const TTransformador&) = delete;
  TTransformador& operator=(const TTransformador&) = delete;

  // Starts programa in carpeta with the verb and the host's window id; false
  // when it cannot be started (nothing is then kept).
  bool Lanzar(const std::filesystem::path& programa, const QString& verbo, WId anfitrion,
              const std::filesystem::path& carpeta);
  // Ends a kept process and forgets it.
  void Terminar();
  bool EnMarcha() const;
  // The process kept, or null.
  QProcess* Proceso() const { return proceso_.get(); }

 private:
  std::unique_ptr<QProcess> proceso_;
};

// Runs the event loop until seguir() turns false, looking every
// kPausaEspera ms; returns the key's value then.
int EsperaTransformado(const std::function<bool()>& seguir);

}  // namespace exchange

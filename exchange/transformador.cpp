/*
 * Finds a converter program, runs it as a child process and reads its outcome from the INI file. A
 * caller gets the path from BuscaConversor or BuscaPrograma, passes it to Lanzar and then waits in
 * EsperaTransformado, which ends by reading the key. The key lives on disk and Lanzar does not
 * touch it, so it must be set to kTransformadoPendiente before a start, or an earlier result is
 * read as the new one.
 */
#include "exchange/transformador.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTimer>
#include <system_error>

#include "platform/files/files.h"
#include "platform/files/install.h"
#include "platform/ini/inifile.h"

namespace exchange {
namespace {

constexpr char kSeccion[] = "Transformadores";
constexpr char kClave[] = "Transformado";
constexpr char kClaveLumbrate[] = "CarpetaLumbrate";
constexpr char kCarpetaLumbrate[] = "lumbrate";
// A terminated converter is given this long to go before it is killed.
constexpr int kEsperaFin = 2000;
// The digits a window id takes at least, as the original's pointers did.
constexpr int kCifrasId = 8;

platform::IniFile Ini() { return platform::IniFile(RutaIniPrograma()); }

// Asks only for a regular file; a missing execute permission shows later, when Lanzar cannot start
// it.
bool Ejecutable(const std::filesystem::path& ruta) {
  std::error_code error;
  return std::filesystem::is_regular_file(ruta, error);
}

}  // namespace

// A missing key reads as pending, so a converter that has not reported yet looks unfinished.
int LeeTransformado() { return Ini().readInteger(kSeccion, kClave, kTransformadoPendiente); }

bool EscribeTransformado(int valor) { return Ini().writeInteger(kSeccion, kClave, valor); }

// For a program folder /opt/app/bin the default is /opt/app/lumbrate. It passes through Cp1252
// because the INI text is read in that encoding.
std::filesystem::path CarpetaLumbrate() {
  const std::filesystem::path porDefecto = platform::programFolder().parent_path() / kCarpetaLumbrate;
  const std::string valor = Ini().readString(kSeccion, kClaveLumbrate, platform::cp1252FromPath(porDefecto));
  return platform::resolveNoCase(platform::pathFromCp1252(valor));
}

std::optional<std::filesystem::path> BuscaPrograma(const std::filesystem::path& carpeta, const QString& ejecutable) {
  const std::optional<std::filesystem::path> ruta =
      platform::findNoCase(carpeta / QFile::encodeName(ejecutable).toStdString());
  if (ruta && Ejecutable(*ruta)) return ruta;
  return std::nullopt;
}

std::optional<std::filesystem::path> BuscaConversor(const QString& ejecutable) {
  const std::filesystem::path carpetas[] = {platform::programFolder(),
                                            QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString()};
  // The first folder with a match wins, and PATH is searched only when both fail.
  for (const std::filesystem::path& carpeta : carpetas)
    if (std::optional<std::filesystem::path> ruta = BuscaPrograma(carpeta, ejecutable)) return ruta;
  const QString enRuta = QStandardPaths::findExecutable(ejecutable);
  if (enRuta.isEmpty()) return std::nullopt;
  return std::filesystem::path(QFile::encodeName(enRuta).toStdString());
}

// Pads with zeros but never cuts: 0x3a00007 becomes "03A00007", and a longer id keeps all its
// digits.
QString IdVentana(WId id) {
  return QStringLiteral("%1").arg(static_cast<qulonglong>(id), kCifrasId, 16, QLatin1Char('0')).toUpper();
}

TTransformador::TTransformador() = default;

TTransformador::~TTransformador() { Terminar(); }

// An earlier process is ended first, so after a failed start none is kept, not even the old one.
// The new process stays in a local pointer until it has started.
bool TTransformador::Lanzar(const std::filesystem::path& programa, const QString& verbo, WId anfitrion,
                            const std::filesystem::path& carpeta) {
  Terminar();
  auto proceso = std::make_unique<QProcess>();
  proceso->setProgram(QFile::decodeName(programa.c_str()));
  proceso->setArguments({verbo, IdVentana(anfitrion)});
  proceso->setWorkingDirectory(QFile::decodeName(carpeta.c_str()));
  // The converter works in Palvex's folder, wherever its executable lies.
  QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
  // setProcessEnvironment replaces the child's whole environment, so the variable is added to a
  // copy of the current one.
  entorno.insert(QString::fromLatin1(platform::kCallerFolderVariable),
                 QFile::decodeName(platform::programFolder().c_str()));
  proceso->setProcessEnvironment(entorno);
  proceso->setProcessChannelMode(QProcess::ForwardedChannels);
  proceso->start();
  if (!proceso->waitForStarted()) return false;
  proceso_ = std::move(proceso);
  return true;
}

// Asks the process to end, then kills it if it is still there after kEsperaFin. The call may block
// for about two such waits, 4 seconds in all. Pointers obtained from Proceso() are invalid
// afterwards.
void TTransformador::Terminar() {
  if (!proceso_) return;
  if (proceso_->state() != QProcess::NotRunning) {
    proceso_->terminate();
    if (!proceso_->waitForFinished(kEsperaFin)) {
      proceso_->kill();
      // Waits again after the kill so that the process is reaped before its object is destroyed.
      proceso_->waitForFinished(kEsperaFin);
    }
  }
  proceso_.reset();
}

bool TTransformador::EnMarcha() const { return proceso_ && proceso_->state() != QProcess::NotRunning; }

int EsperaTransformado(const std::function<bool()>& seguir) {
  // Tested before the loop starts, so a wait that is already over returns without a first pause of
  // kPausaEspera.
  if (seguir()) {
    QEventLoop bucle;
    QTimer reloj;
    // The lambda holds references to locals, which is sound because exec() returns before they go.
    // Other events are handled meanwhile, so seguir must cope with state that they change.
    QObject::connect(&reloj, &QTimer::timeout, &bucle, [&] {
      if (!seguir()) bucle.quit();
    });
    reloj.start(kPausaEspera);
    bucle.exec();
  }
  // The loop may have ended for a reason other than a report, so the value can still be
  // kTransformadoPendiente.
  return LeeTransformado();
}

}  // namespace exchange

// A converter for the tests of the handshake. It writes its arguments to
// "argumentos.txt" beside itself, puts its window into the host window whose
// id it was given, and then behaves as VELMARIN_FALSO says:
//   "1", "-1"  writes that value to Transformado of the Velmarin.ini beside
//              itself and goes on running, as a converter that shows its
//              result does;
//   "sale"     ends without writing;
//   "nunca"    runs, writing nothing, until it is ended.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <QWindow>
#include <cstdlib>

#include "platform/ini/inifile.h"

namespace {

constexpr int kEsperaMs = 300;

QString Junto(const QString& nombre) { return QDir(QCoreApplication::applicationDirPath()).filePath(nombre); }

void EscribeArgumentos() {
  QFile archivo(Junto(QStringLiteral("argumentos.txt")));
  if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  archivo.write(QCoreApplication::arguments().mid(1).join(QLatin1Char('\n')).toUtf8());
  archivo.write("\n");
  archivo.write(QDir::currentPath().toUtf8());
  archivo.write("\n");
}

void EscribeTransformado(int valor) {
  platform::IniFile ini(QFile::encodeName(Junto(QStringLiteral("Velmarin.ini"))).toStdString());
  ini.writeInteger("Transformadores", "Transformado", valor);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  EscribeArgumentos();
  QLabel ventana(QStringLiteral("Transformador de prueba"));
  ventana.setObjectName(QStringLiteral("TransformadorFalso"));
  const QStringList argumentos = QCoreApplication::arguments();
  bool leido = false;
  const WId anfitrion = argumentos.size() > 2 ? argumentos[2].toULongLong(&leido, 16) : 0;
  if (leido && anfitrion) {
    ventana.winId();
    if (QWindow* ajena = QWindow::fromWinId(anfitrion)) ventana.windowHandle()->setParent(ajena);
  }
  ventana.show();
  const char* modo = std::getenv("VELMARIN_FALSO");
  const QString que = QString::fromLatin1(modo ? modo : "nunca");
  QTimer::singleShot(kEsperaMs, [que] {
    if (que == QLatin1String("sale")) QCoreApplication::exit(0);
    bool numero = false;
    const int valor = que.toInt(&numero);
    if (numero) EscribeTransformado(valor);
  });
  return app.exec();
}

#pragma once
// The X server as an outside observer sees it, for the tests that drive a
// converter living in another process: the windows under a window as
// xwininfo lists them (id, name and size), the visible windows of a name,
// the process that owns a window, whether a window asks to be kept above,
// and keys typed as a person types them
// (xdotool, through the XTEST extension, into the window given the focus).
//
// Expects: xwininfo and xprop (x11-utils) and xdotool on the path, DISPLAY set.
// Never: waits longer than kEsperaOrdenMs for one command.
#include <QProcess>
#include <QRegularExpression>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

namespace velmarin::test {

constexpr int kEsperaOrdenMs = 10000;

inline QString SalidaDe(const QString& programa, const QStringList& argumentos) {
  QProcess proceso;
  proceso.start(programa, argumentos);
  proceso.waitForFinished(kEsperaOrdenMs);
  return QString::fromUtf8(proceso.readAllStandardOutput());
}

struct VentanaX {
  WId id = 0;
  QString nombre;  // WM_NAME; "" when the window has none
  QSize tamano;
};

inline QString IdX(WId ventana) { return QStringLiteral("0x%1").arg(ventana, 0, 16); }

// The X windows directly under a window (xwininfo's arguments naming it),
// with their sizes, topmost first.
inline std::vector<VentanaX> HijasDeX(const QStringList& ventana) {
  const QString salida = SalidaDe(QStringLiteral("xwininfo"), QStringList{QStringLiteral("-children")} + ventana);
  // "     0x1e00007 "Name": ("class" "Class")  632x266+0+0  +10+10"
  static const QRegularExpression kLinea(
      QStringLiteral(R"re(^\s+(0x[0-9a-f]+) (?:"([^"]*)"|\(has no name\))[^\n]*?\s(\d+)x(\d+)\+)re"),
      QRegularExpression::MultilineOption);
  const qsizetype lista = salida.indexOf(QLatin1String(" child"));
  std::vector<VentanaX> hijas;
  if (lista < 0) return hijas;
  for (auto it = kLinea.globalMatch(salida, lista); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    hijas.push_back({static_cast<WId>(m.captured(1).toULongLong(nullptr, 16)), m.captured(2),
                     QSize(m.captured(3).toInt(), m.captured(4).toInt())});
  }
  return hijas;
}

// The X windows directly under a window, with their sizes, topmost first.
inline std::vector<VentanaX> HijasX(WId ventana) { return HijasDeX({QStringLiteral("-id"), IdX(ventana)}); }

// Both windows are on the screen and arriba is stacked above abajo (windows
// without a window manager, children of the root).
inline bool EncimaDeX(WId arriba, WId abajo) {
  for (const VentanaX& v : HijasDeX({QStringLiteral("-root")})) {
    if (v.id == abajo) return false;
    if (v.id == arriba) return true;
  }
  return false;
}

inline int HijosX(WId ventana) { return static_cast<int>(HijasX(ventana).size()); }

// The visible windows whose name is exactly nombre, anywhere on the screen.
inline std::vector<WId> VentanasLlamadas(const QString& nombre) {
  const QString salida = SalidaDe(QStringLiteral("xdotool"),
                                  {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                   QLatin1Char('^') + QRegularExpression::escape(nombre) + QLatin1Char('$')});
  std::vector<WId> ventanas;
  for (const QString& linea : salida.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    ventanas.push_back(static_cast<WId>(linea.toULongLong()));
  return ventanas;
}

// The process that owns a window (its _NET_WM_PID); 0 when unknown.
inline qint64 ProcesoDeVentana(WId ventana) {
  return SalidaDe(QStringLiteral("xdotool"), {QStringLiteral("getwindowpid"), QString::number(ventana)})
      .trimmed()
      .toLongLong();
}

// The window asks to be kept above the others (_NET_WM_STATE_ABOVE).
inline bool EncimaX(WId ventana) {
  return SalidaDe(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(ventana), QStringLiteral("_NET_WM_STATE")})
      .contains(QLatin1String("_NET_WM_STATE_ABOVE"));
}

// The focus put on the window and the keys typed there, one after another.
inline void Teclea(WId ventana, const QStringList& teclas) {
  SalidaDe(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(ventana)});
  SalidaDe(QStringLiteral("xdotool"), QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers")} + teclas);
}

}  // namespace velmarin::test

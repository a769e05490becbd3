#pragma once
// What the X server says of a window, for the tests that put a converter's
// window into a wizard's container.
#include <QProcess>
#include <QString>
#include <QWidget>

namespace exchange::test {

// The X windows directly under a window, as xwininfo lists them.
inline int HijosX(WId ventana) {
  QProcess xwininfo;
  xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-children"), QStringLiteral("-id"),
                                               QStringLiteral("0x%1").arg(ventana, 0, 16)});
  xwininfo.waitForFinished();
  const QString salida = QString::fromUtf8(xwininfo.readAllStandardOutput());
  const qsizetype donde = salida.indexOf(QLatin1String(" child"));
  if (donde < 0) return 0;
  const qsizetype inicio = salida.lastIndexOf(QLatin1Char('\n'), donde) + 1;
  return salida.mid(inicio, donde - inicio).trimmed().toInt();
}

}  // namespace exchange::test

#pragma once
// A window wide enough for its title. The window manager draws the title in
// the bar above the window, beside its icon and buttons, and cuts what does
// not fit: a narrow dialog shows only the start of its name, or none of it.
//
// Guarantees: AnchaParaSuTitulo only ever widens the window's minimum width,
// never narrows it. The title bar's font is the window manager's, unknown
// to Qt: the window's own font in bold stands for it, and kMargenBarraTitulo
// for the icon, the buttons and the bar's margins of a usual manager.

#include <QFont>
#include <QFontMetrics>
#include <QWidget>
#include <algorithm>

namespace platform::widgets {

inline constexpr int kMargenBarraTitulo = 140;

// The width the window's title needs in its bar.
inline int AnchoParaTitulo(const QWidget& ventana) {
  QFont fuente = ventana.font();
  fuente.setBold(true);
  return QFontMetrics(fuente).horizontalAdvance(ventana.windowTitle()) + kMargenBarraTitulo;
}

inline void AnchaParaSuTitulo(QWidget& ventana) {
  ventana.setMinimumWidth(std::max(ventana.minimumWidth(), AnchoParaTitulo(ventana)));
}

}  // namespace platform::widgets

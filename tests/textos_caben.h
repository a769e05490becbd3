#pragma once
// Whether the texts of a window fit the widgets that show them, measured with
// the widget's own font: a label's text (each of its lines, or wrapped at the
// label's width), a button's caption with its indicator or frame, a combo
// box's longest item, and the whole text of a read-only edit. A widget that
// is not visible in the window is not measured.
#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>
#include <climits>
#include <string>
#include <vector>

namespace velmarin::test {

struct Medida {
  QSize necesita;  // what the text needs
  QSize tiene;     // what the widget gives it
  bool Cabe() const { return necesita.width() <= tiene.width() && necesita.height() <= tiene.height(); }
};

inline Medida MideEtiqueta(const QLabel& l) {
  const QFontMetrics fm(l.font());
  const QRect caja = l.contentsRect().adjusted(l.indent() > 0 ? l.indent() : 0, 0, 0, 0);
  const int banderas = (l.wordWrap() ? Qt::TextWordWrap : 0) | Qt::TextShowMnemonic;
  const QRect texto = fm.boundingRect(QRect(0, 0, l.wordWrap() ? caja.width() : INT_MAX / 2, INT_MAX / 2),
                                      banderas, l.text());
  return {texto.size(), caja.size()};
}

// A button needs what its style asks for its caption, indicator and frame
// across, and the lines of its caption in height: the style's hint adds room
// above and below the text, rounded up to whole pixels at each scale, that
// a row of fixed height may not give and that cuts no text.
inline Medida MideBoton(const QAbstractButton& b) {
  const int lineas = static_cast<int>(b.text().count(QLatin1Char('\n'))) + 1;
  return {QSize(b.sizeHint().width(), lineas * QFontMetrics(b.font()).height()), b.size()};
}

inline Medida MideCombo(const QComboBox& c) { return {QSize(c.sizeHint().width(), 0), QSize(c.width(), 0)}; }

// The whole text of a read-only edit, inside the edit's frame and margins.
inline Medida MideEdicion(const QLineEdit& e) {
  const QFontMetrics fm(e.font());
  QStyleOptionFrame opcion;
  opcion.initFrom(&e);
  opcion.lineWidth = e.hasFrame() ? e.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcion, &e) : 0;
  const QRect caja = e.style()->subElementRect(QStyle::SE_LineEditContents, &opcion, &e)
                         .marginsRemoved(e.textMargins());
  // The edit keeps two pixels on each side of its text (QLineEdit's own margin).
  constexpr int kMargenTexto = 2;
  return {QSize(fm.horizontalAdvance(e.text()) + 2 * kMargenTexto, fm.height()), caja.size()};
}

// The widget's measure when it shows a text, else false.
inline bool Mide(const QWidget& w, Medida& medida) {
  if (const auto* l = qobject_cast<const QLabel*>(&w)) {
    if (l->text().isEmpty()) return false;
    medida = MideEtiqueta(*l);
    return true;
  }
  if (const auto* b = qobject_cast<const QAbstractButton*>(&w)) {
    if (b->text().isEmpty()) return false;
    medida = MideBoton(*b);
    return true;
  }
  if (const auto* c = qobject_cast<const QComboBox*>(&w)) {
    medida = MideCombo(*c);
    return true;
  }
  if (const auto* e = qobject_cast<const QLineEdit*>(&w)) {
    if (!e->isReadOnly() || e->text().isEmpty()) return false;
    medida = MideEdicion(*e);
    return true;
  }
  return false;
}

inline std::string Describe(const QWidget& w, const Medida& m) {
  const QString nombre = w.objectName().isEmpty() ? QString::fromLatin1(w.metaObject()->className()) : w.objectName();
  return QStringLiteral("%1 necesita %2x%3 y tiene %4x%5")
      .arg(nombre)
      .arg(m.necesita.width())
      .arg(m.necesita.height())
      .arg(m.tiene.width())
      .arg(m.tiene.height())
      .toStdString();
}

// Every visible text of the window that does not fit, described; empty
// when all fit. The texts inside a widget named salvo are not measured: a
// designer's sample of a printed cell, whose rectangles and fonts are the
// planner's data, shows there what the page will print.
inline std::vector<std::string> TextosCortados(const QWidget& ventana, const char* salvo = nullptr) {
  const QWidget* fuera = salvo ? ventana.findChild<QWidget*>(QString::fromLatin1(salvo)) : nullptr;
  std::vector<std::string> cortados;
  for (const QWidget* w : ventana.findChildren<QWidget*>()) {
    Medida m;
    if (!w->isVisibleTo(&ventana) || (fuera && fuera->isAncestorOf(w)) || !Mide(*w, m) || m.Cabe()) continue;
    cortados.push_back(Describe(*w, m));
  }
  return cortados;
}

// Whether the named widget is visible in the window and its text fits.
inline std::string CabeElTexto(const QWidget& ventana, const char* nombre) {
  const auto* w = ventana.findChild<QWidget*>(QString::fromLatin1(nombre));
  if (!w) return std::string(nombre) + " no existe";
  if (!w->isVisibleTo(&ventana)) return std::string(nombre) + " no se ve";
  Medida m;
  if (!Mide(*w, m)) return std::string(nombre) + " no muestra texto";
  return m.Cabe() ? std::string() : Describe(*w, m);
}

}  // namespace velmarin::test

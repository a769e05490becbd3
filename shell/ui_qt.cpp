/*
 * Lets the core reach the user through Qt: message boxes, a password prompt, status text,
 * progress, a wait cursor and sounds. Both message box entries decode their text to QString and
 * meet in Caja, which takes the buttons from a table and turns the clicked one back into an
 * Answer. The parent window is chosen anew at each call. The main window is held weakly, so status
 * and progress test it before use.
 */
#include "shell/ui_qt.h"

#include <QApplication>
#include <QCursor>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

#include "generation/dialogos/sonidos.h"
#include "platform/qt/texto_qt.h"
#include "shell/mainform.h"
#include "shell/paneles.h"

namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

struct BotonMensaje {
  Answer respuesta;
  const char* texto;
  QMessageBox::ButtonRole papel;
};
constexpr BotonMensaje kSi{Answer::Yes, "&Sí", QMessageBox::YesRole};
constexpr BotonMensaje kNo{Answer::No, "&No", QMessageBox::NoRole};
constexpr BotonMensaje kAceptar{Answer::Ok, "&Aceptar", QMessageBox::AcceptRole};
constexpr BotonMensaje kCancelar{Answer::Cancel, "&Cancelar", QMessageBox::RejectRole};

// lista does not own its buttons: a JuegoBotones built as a local and returned would refer to a
// dead array.
struct JuegoBotones {
  Buttons botones;
  std::initializer_list<BotonMensaje> lista;
  Answer escape;          // the answer of Escape or the close box
  Answer predeterminada;  // the answer of Enter
};
const JuegoBotones kJuegos[] = {
    {Buttons::Ok, {kAceptar}, Answer::Ok, Answer::Ok},
    {Buttons::OkCancel, {kAceptar, kCancelar}, Answer::Cancel, Answer::Ok},
    {Buttons::YesNo, {kSi, kNo}, Answer::No, Answer::Yes},
    {Buttons::YesNoCancel, {kSi, kNo, kCancelar}, Answer::Cancel, Answer::Yes},
    {Buttons::YesNoDefaultNo, {kSi, kNo}, Answer::No, Answer::No},
};

QMessageBox::Icon IconoQt(Icon icono) {
  switch (icono) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
  }
  return QMessageBox::NoIcon;
}

// Accepts null, which activeWindow gives when no window of the application has the focus.
bool EncimaDeTodas(const QWidget* ventana) {
  return ventana && ventana->isVisible() && ventana->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

QWidget* PrimeraEncimaDeTodas() {
  const QWidgetList ventanas = QApplication::topLevelWidgets();
  const auto encima = std::find_if(ventanas.begin(), ventanas.end(), EncimaDeTodas);
  return encima == ventanas.end() ? nullptr : *encima;
}

}  // namespace

// A modal window wins even when it is not kept above the others. The result is null when principal
// is null and nothing else fits; the box then has no parent.
QWidget* VentanaDeMensajes(QWidget* principal) {
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) return modal;
  if (QWidget* activa = QApplication::activeWindow(); EncimaDeTodas(activa)) return activa;
  if (QWidget* encima = PrimeraEncimaDeTodas()) return encima;
  return principal;
}

Answer UiQt::messageBox(std::string_view caption, std::string_view text, Icon icon, Buttons buttons) {
  return Caja(DeCp1252(caption), DeCp1252(text), icon, buttons);
}

Answer UiQt::messageBoxUtf8(std::string_view caption, std::string_view text, Icon icon, Buttons buttons) {
  return Caja(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())),
              QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), icon, buttons);
}

Answer UiQt::Caja(const QString& caption, const QString& text, Icon icon, Buttons buttons) {
  // A box under a window kept above the others would block it unseen.
  const Qt::WindowFlags encima = PrimeraEncimaDeTodas() ? Qt::WindowStaysOnTopHint : Qt::WindowFlags();
  // NoButton leaves the box empty, so it shows just the table's buttons. The flag to stay on top
  // follows any visible window that has it, not just the chosen parent.
  QMessageBox caja(IconoQt(icon), caption, text, QMessageBox::NoButton, VentanaDeMensajes(ventana_.data()),
                   Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | encima);
  // A value of buttons with no entry in the table falls back to the first one, a lone Aceptar.
  const JuegoBotones* juego = &kJuegos[0];
  for (const JuegoBotones& j : kJuegos)
    if (j.botones == buttons) juego = &j;
  std::vector<std::pair<QAbstractButton*, Answer>> respuestas;
  for (const BotonMensaje& b : juego->lista) {
    QPushButton* boton = caja.addButton(QString::fromUtf8(b.texto), b.papel);
    respuestas.emplace_back(boton, b.respuesta);
    if (b.respuesta == juego->escape) caja.setEscapeButton(boton);
    if (b.respuesta == juego->predeterminada) caja.setDefaultButton(boton);
  }
  caja.exec();
  // Buttons added by text give exec() no meaningful result, so the answer is found by comparing
  // pointers.
  for (const auto& [boton, respuesta] : respuestas)
    if (caja.clickedButton() == boton) return respuesta;
  return juego->escape;
}

std::optional<std::string> UiQt::askPassword(std::string_view caption, std::string_view text) {
  bool aceptada = false;
  const QString clave = QInputDialog::getText(VentanaDeMensajes(ventana_.data()), DeCp1252(caption), DeCp1252(text),
                                              QLineEdit::Password, QString(), &aceptada);
  // Cancelling gives nullopt, while accepting an empty field gives an empty string; callers can
  // tell them apart.
  if (!aceptada) return std::nullopt;
  return ACp1252(clave);
}

void UiQt::setStatusText(std::string_view text) {
  if (ventana_) ventana_->Paneles().MuestraPista(DeCp1252(text));
}

void UiQt::setProgress(int value, int maximum) {
  if (!ventana_ || !ventana_->Paneles().OvcMeter1) return;
  QProgressBar* medidor = ventana_->Paneles().OvcMeter1;
  // A range of 0 to 0 would turn the bar into a busy indicator, hence the reset.
  if (maximum <= 0) {
    medidor->reset();
    return;
  }
  medidor->setRange(0, maximum);
  // QProgressBar ignores values outside its range; clamped, 120 of 100 shows as 100.
  medidor->setValue(std::clamp(value, 0, maximum));
}

// Pending slots and timers run inside this call, so state may have changed when it returns.
void UiQt::processEvents() { QCoreApplication::processEvents(); }

void UiQt::setBusyCursor(bool busy) {
  if (busy) {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    ++relojes_;
    return;
  }
  // Qt stacks override cursors. After two "on" calls, one "off" leaves relojes_ at 1 and the
  // hourglass showing; at 0, a restore could remove a cursor set elsewhere.
  if (relojes_ == 0) return;
  QApplication::restoreOverrideCursor();
  --relojes_;
}

void UiQt::playSound(std::string_view fileName) { ReproduceSonido(fileName); }

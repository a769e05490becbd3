/*
 * Turns the core's requests for messages and a busy cursor into Qt calls. A CP1252 message goes
 * through messageBox to messageBoxUtf8, which asks Respuestas for the answers, makes their buttons
 * from kBotones and maps the clicked button back to its answer. DuenaDialogos and ColocaDialogo
 * both rest on Incrustada, so a dialog loses its owner exactly when it is told to stay on top.
 */
#include "itaca/ui_conversor.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>
#include <array>

#include "platform/text/cp1252.h"

namespace itaca {
namespace {

struct Boton {
  platform::Answer respuesta;
  const char* texto;
  QMessageBox::ButtonRole papel;
};
// Needs a row for every answer Respuestas can return: an answer without one gets no button.
constexpr std::array kBotones = {
    Boton{platform::Answer::Ok, "Aceptar", QMessageBox::AcceptRole},
    Boton{platform::Answer::Yes, "Sí", QMessageBox::YesRole},
    Boton{platform::Answer::No, "No", QMessageBox::NoRole},
    Boton{platform::Answer::Cancel, "Cancelar", QMessageBox::RejectRole},
};

// Order matters: messageBoxUtf8 falls back on the last answer, so the refusing one stands last.
// YesNoDefaultNo has the same buttons as YesNo; the default is chosen separately through
// defaultAnswer.
std::vector<platform::Answer> Respuestas(platform::Buttons botones) {
  using A = platform::Answer;
  switch (botones) {
    case platform::Buttons::Ok: return {A::Ok};
    case platform::Buttons::OkCancel: return {A::Ok, A::Cancel};
    case platform::Buttons::YesNo:
    case platform::Buttons::YesNoDefaultNo: return {A::Yes, A::No};
    case platform::Buttons::YesNoCancel: return {A::Yes, A::No, A::Cancel};
  }
  return {A::Ok};
}

QMessageBox::Icon Icono(platform::Icon icono) {
  switch (icono) {
    case platform::Icon::Information: return QMessageBox::Information;
    case platform::Icon::Warning: return QMessageBox::Warning;
    case platform::Icon::Error: return QMessageBox::Critical;
    case platform::Icon::Question: return QMessageBox::Question;
    case platform::Icon::None: break;
  }
  return QMessageBox::NoIcon;
}

bool Incrustada(QWidget* ventana) {
  // A widget has no window handle until its native window exists, so before that it counts as not
  // embedded.
  return ventana && ventana->windowHandle() && ventana->windowHandle()->parent() != nullptr;
}

}  // namespace

QWidget* DuenaDialogos(QWidget* ventana) { return Incrustada(ventana) ? nullptr : ventana; }

void ColocaDialogo(QWidget& dialogo, QWidget* ventana) {
  // Must run before the dialog is shown, because changing window flags hides a visible widget.
  if (Incrustada(ventana)) dialogo.setWindowFlag(Qt::WindowStaysOnTopHint);
}

platform::Answer UiConversor::messageBox(std::string_view caption, std::string_view text, platform::Icon icon,
                                         platform::Buttons buttons) {
  return messageBoxUtf8(platform::cp1252ToUtf8(caption), platform::cp1252ToUtf8(text), icon, buttons);
}

platform::Answer UiConversor::messageBoxUtf8(std::string_view caption, std::string_view text, platform::Icon icon,
                                             platform::Buttons buttons) {
  QMessageBox caja(Icono(icon), QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())),
                   QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QMessageBox::NoButton,
                   DuenaDialogos(ventana_));
  ColocaDialogo(caja, ventana_);
  std::vector<std::pair<QAbstractButton*, platform::Answer>> puestos;
  for (const platform::Answer respuesta : Respuestas(buttons)) {
    for (const Boton& b : kBotones) {
      if (b.respuesta != respuesta) continue;
      QPushButton* boton = caja.addButton(QString::fromUtf8(b.texto), b.papel);
      puestos.emplace_back(boton, respuesta);
      // A later call replaces an earlier one: with Yes, No and Cancel, Escape is first tied to No
      // and ends up on Cancel.
      if (respuesta == platform::Answer::No || respuesta == platform::Answer::Cancel) caja.setEscapeButton(boton);
      if (respuesta == platform::defaultAnswer(buttons)) caja.setDefaultButton(boton);
    }
  }
  caja.exec();
  for (const auto& [boton, respuesta] : puestos) {
    if (caja.clickedButton() == boton) return respuesta;
  }
  // Reached when no listed button was clicked. The list is not empty, since Respuestas gives at
  // least one answer and kBotones has a row for each.
  return puestos.back().second;
}

void UiConversor::processEvents() { QApplication::processEvents(); }

void UiConversor::setBusyCursor(bool busy) {
  if (busy) {
    // Qt stacks override cursors, so each call with true needs its own call with false.
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

}  // namespace itaca

// TFormRespaldo ("Copia de seguridad"): the autosave's file name and
// interval, and the environment the autosave clock runs in under Qt.
//
// Guarantees: OK is refused, with a message and the dialog left open, for a
// name the copy cannot take (empty, over 255 characters, with '/'); the
// settings change only when the dialog closes with OK.
// Expects: GUI thread.
#pragma once

#include <QDialog>
#include <QPointer>

#include "shell/config/respaldo.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TFormRespaldo : public QDialog {
  Q_OBJECT
 public:
  explicit TFormRespaldo(QWidget* owner = nullptr);

  // Closes with OK when the name is one the copy may take.
  void BOKClick();

  QLabel* LNomberArchivo = nullptr;
  QLabel* LIntervalo = nullptr;
  QLineEdit* EdArchivo = nullptr;
  QSpinBox* SpinIntervalo = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancelar = nullptr;
};

// The dialog while it is open; null otherwise.
extern QPointer<TFormRespaldo> FormRespaldo;

// "Copia de Seguridad": the dialog owned by dueno, translated, filled from
// gIntervaloRespaldo and gNombreRespaldo, run modally; OK takes its values.
void MCopiaSeguridad(QWidget* dueno);

// A modal dialog is open or an event loop runs inside a command: the
// autosave waits.
bool ProgramaOcupado();

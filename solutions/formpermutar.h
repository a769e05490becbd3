// TFormPermutar ("Permutar"): the four choices of the permutation command.
// It has no handlers of its own; the button pressed is its modal result,
// which the frame's command acts on (permutar.h holds the work).
// GUI thread only; shown modally and freed by its opener.
#pragma once

#include <QDialog>

class QPushButton;

class TFormPermutar : public QDialog {
  Q_OBJECT
 public:
  // The modal results; closing the window counts as "&Cerrar".
  static constexpr int kMarcar = 6, kPermutar = 1, kLimpiar = 7, kCerrar = 2;

  explicit TFormPermutar(QWidget* propietario);

  QPushButton* BMarcar = nullptr;
  QPushButton* BPermutar = nullptr;
  QPushButton* BLimpiar = nullptr;
  QPushButton* BCerrar = nullptr;
};

// The dialog while it is shown, else null.
extern TFormPermutar* FormPermutar;

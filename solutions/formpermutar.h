// TFormPermutar ("Permutar"): the small window of the permutation command.
// It stays open beside the timetable, on top of it and without holding the
// rest of the window, while the planner marks sessions; the frame that
// opened it does the work (permutar.h) when a button is pressed, and while
// it is open a click on a session of that frame's grid marks it.
//
// Guarantees: a button press is handed to its opener as Orden with the
// button's code; the window closes by "&Cerrar" (or Esc), or when its
// opener closes it, and is then freed. GUI thread only.
#pragma once

#include <QDialog>

class QPushButton;

class TFormPermutar : public QDialog {
  Q_OBJECT
 public:
  // The codes of the four buttons.
  static constexpr int kMarcar = 6, kPermutar = 1, kLimpiar = 7, kCerrar = 2;

  explicit TFormPermutar(QWidget* propietario);
  ~TFormPermutar() override;
  TFormPermutar(const TFormPermutar&) = delete;
  TFormPermutar& operator=(const TFormPermutar&) = delete;

  QPushButton* BMarcar = nullptr;
  QPushButton* BPermutar = nullptr;
  QPushButton* BLimpiar = nullptr;
  QPushButton* BCerrar = nullptr;

 signals:
  // "&Marcar", "&Permutar" or "&Limpiar" pressed.
  void Orden(int codigo);
};

// The window while it is open, else null.
extern TFormPermutar* FormPermutar;

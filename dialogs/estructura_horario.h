// TFormModifEstructHorario ("Modificar la estructura del horario"): inserts an
// empty hour or day before a chosen one, or deletes a chosen hour or day, in
// the timetable in memory, keeping the solution where it still fits. One
// button press runs one operation and closes the dialog with 1; Cancel
// closes it with 2. An operation that cannot run says why and leaves the
// dialog open with the model untouched.
// Expects: a QApplication, the GUI thread, an allocated engine model.
#pragma once

#include <QDialog>

#include "engine/estructura.h"

class QComboBox;
class QPushButton;

class TFormModifEstructHorario : public QDialog {
 public:
  static constexpr int kHecho = 1;
  static constexpr int kCancelado = 2;

  explicit TFormModifEstructHorario(QWidget* dueno = nullptr);

  void BInsertarHoraClick();
  void BEliminarHoraClick();
  void BInsertarDiaClick();
  void BEliminarDiaClick();
  void reject() override;

 protected:
  // Wide enough for its title, as the language file gives it.
  void showEvent(QShowEvent* evento) override;

 private:
  void Construye();
  // Runs op on the chosen entry (0-based) and closes, or explains a refusal.
  void Ejecuta(OperacionEstructura op, const QComboBox* eleccion);

  QComboBox *CBHora = nullptr, *CBDia = nullptr;
  QPushButton *BInsertarHora = nullptr, *BEliminarHora = nullptr, *BInsertarDia = nullptr,
              *BEliminarDia = nullptr, *BCancelar = nullptr;
};

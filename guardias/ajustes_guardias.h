// "Ajustes de guardias": the settings of the daily cover, edited over the
// history beside the timetable.
//
// Guarantees: the dialog opens on the settings given; the guard activities
// are the timetable's activities, checkable, with the default (those whose
// name begins with "Guardia") shown as such while the stored list is empty
// and reachable again from its checkbox. Every widget holds only values the
// history accepts (the cap 1 to 10, days every year has). Aceptar saves every
// setting in one transaction, creating the history file when missing, and
// closes; a refusal is said and the dialog stays open. Cancelar writes
// nothing.
// Expects: the GUI thread; the engine model holding the timetable.
// Never: writes to the model.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "guardias/propuestas/ajustes.h"

class QCheckBox;
class QDateEdit;
class QListWidget;
class QSpinBox;

class TFormAjustesGuardias : public QDialog {
 public:
  // rutaHistorial: where the settings are saved (created when missing).
  TFormAjustesGuardias(const std::string& rutaHistorial, const AjustesGuardias& ajustes, QWidget* owner);

  // Saves the settings shown and closes, unless the history refuses them.
  void accept() override;

  // The settings as the widgets hold them.
  AjustesGuardias Ajustes() const;

  QCheckBox* CBPorDefecto = nullptr;  // the guard activities are the default ones
  QListWidget* LActividades = nullptr;  // item data: the activity's abbreviation
  QCheckBox* CBLibresPresentes = nullptr;
  QSpinBox* SEMaximoDiario = nullptr;
  QDateEdit* DESegundo = nullptr;
  QDateEdit* DETercero = nullptr;

 private:
  void Construye();
  void Muestra(const AjustesGuardias& ajustes);
  void AnadeAusentes(const std::vector<std::string>& actividades);
  void PorDefectoCambiado(bool porDefecto);

  std::string ruta_;
};

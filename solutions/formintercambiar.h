// TFormIntercambiar ("Intercambiar"): the request of the exchange command.
// "Días y horas" asks for two days and hours (0: the whole band) and three
// filters; "Profesores" asks for two assignments (subject, group, teacher).
// "&OK" of the first page closes with kBandas, of the second with
// kProfesores; Peticion reads the request back. The exchanges themselves
// are intercambiar.h's. GUI thread only; shown modally and freed by its
// opener.
#pragma once

#include <QDialog>

#include "engine/registros.h"
#include "solutions/edicion/intercambiar.h"

class QPushButton;
class QSpinBox;
class QTabWidget;
class wwDBLookupComboDlg;

class TFormIntercambiar : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kBandas = 1, kProfesores = 6;

  // array and entidad: the view of the frame, whose entity becomes the
  // filter of its kind.
  TFormIntercambiar(QWidget* propietario, const TEntidad* array, int entidad);

  void FormActivate();
  void TitulosListas();
  void TabDiasHorasEnter();
  void TabTextoLibreEnter();
  // The request as the dialog holds it: days and hours from 0, -1 for 0.
  TPeticionIntercambio Peticion() const;

  QTabWidget* PageControl = nullptr;
  QWidget* TabDiasHoras = nullptr;
  QWidget* TabTextoLibre = nullptr;
  QSpinBox* EdDia1 = nullptr;
  QSpinBox* EdHora1 = nullptr;
  QSpinBox* EdDia2 = nullptr;
  QSpinBox* EdHora2 = nullptr;
  wwDBLookupComboDlg* wwDBLookupComboDlgProfes = nullptr;
  wwDBLookupComboDlg* wwDBLookupComboDlgGrupos = nullptr;
  wwDBLookupComboDlg* wwDBLookupComboDlgAulas = nullptr;
  wwDBLookupComboDlg* wwDBLookupComboDlgNomAsg1 = nullptr;
  wwDBLookupComboDlg* wwDBLookupComboDlgGrupos1 = nullptr;
  wwDBLookupComboDlg* wwDBLookupComboDlgProfes1 = nullptr;
  wwDBLookupComboDlg* wwDBLookupComboDlgNomAsg2 = nullptr;
  wwDBLookupComboDlg* wwDBLookupComboDlgGrupos2 = nullptr;
  wwDBLookupComboDlg* wwDBLookupComboDlgProfes2 = nullptr;
  QPushButton* BOKdh = nullptr;
  QPushButton* BCancelardh = nullptr;
  QPushButton* BOKProfes = nullptr;
  QPushButton* BCancelarProfes = nullptr;

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  QWidget* ConstruyeDiasHoras();
  QWidget* ConstruyeProfesores();
  const TEntidad* array_;
  int entidad_;
  bool activado_ = false;
};

// The dialog while it is shown, else null.
extern TFormIntercambiar* FormIntercambiar;

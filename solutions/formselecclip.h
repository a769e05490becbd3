// TFormSelecClip ("Selección"): what a copy of timetables to the clipboard
// takes and which headings it adds.
//
// The caption names the page the copy runs from. The department box (a
// list of the departments table that also takes any text) shows on the
// teacher pages only; the marker and identifier boxes on the single pages
// only. Ticking the markers clears the identifier and both headings. The
// caller runs it modally and reads Opciones after OK; nothing is copied on
// Cancel. GUI thread only.
#pragma once

#include <QDialog>
#include <QStringList>

#include "solutions/datos/copia_clip.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFormSelecClip : public QDialog {
  Q_OBJECT
 public:
  // `pagina`: the solution frame's page ("TabProfe", "TabGrupos", ...).
  TFormSelecClip(const QString& pagina, const QStringList& departamentos, QWidget* propietario);

  // The boxes as the copy reads them: the range as integers (a text that is
  // no number counts as 0, no limit), texts in CP1252; the options a page
  // hides are off.
  TOpcionesClip Opciones() const;

  void CBMarcasClick();

  QCheckBox* CBHorActual = nullptr;
  QLabel* LDesde = nullptr;
  QLineEdit* EdDesde = nullptr;
  QLabel* LHasta = nullptr;
  QLineEdit* EdHasta = nullptr;
  QLabel* LabAbrev = nullptr;
  QLineEdit* EdAbrevHorarios = nullptr;
  QLabel* LDepart = nullptr;
  QComboBox* EdDepart = nullptr;
  QCheckBox* CBMarcas = nullptr;
  QCheckBox* CBIdent = nullptr;
  QCheckBox* CBDias = nullptr;
  QCheckBox* CBHoras = nullptr;
  QLabel* LTexto = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancelar = nullptr;

 protected:
  // The caption's base may have been translated since the dialog was built;
  // the page's words go after it.
  void showEvent(QShowEvent* evento) override;

 private:
  void Construye();
  QString sufijo_;
  bool individual_ = false;
  bool profes_ = false;
};

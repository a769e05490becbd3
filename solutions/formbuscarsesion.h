// TFormBuscarSesion ("Buscar sesion"): the features of a session to look
// for. Created, run modally and freed by its caller, which reads the four
// abbreviations and the sessions box (the type box is offered, not read).
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class wwDBLookupComboDlg;

class TFormBuscarSesion : public QDialog {
  Q_OBJECT

 public:
  explicit TFormBuscarSesion(QWidget* owner);
  wwDBLookupComboDlg* wwDBLookupComboDlgNomAsg;
  wwDBLookupComboDlg* wwDBLookupComboDlgProfes;
  wwDBLookupComboDlg* wwDBLookupComboDlgGrupos;
  wwDBLookupComboDlg* wwDBLookupComboDlgAulas;
  QLineEdit* EdSesion;
  QComboBox* wwDBComboBoxTipo;
};

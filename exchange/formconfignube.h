// TFormConfigNube: the window that sets up the cloud store: its FTP server,
// user and password, its web server, the centre's folder, TLS and the
// certificates to trust, with "Probar conexión" to try them as typed.
//
// Guarantees: the fields show the registry's settings, never the password
// (a placeholder says one is kept); a note says where the password is kept
// (the secret store, this run alone, or plain text in registry.ini, which
// "Quitar la contraseña de registry.ini" ends at once); "Aceptar" writes nothing until every
// check passes, then writes the settings into the registry and the password
// into the secret store (or, where none runs, keeps it for this run and says
// so); turning TLS off, and every trial without it, asks the planner to
// confirm that the user and password will travel in clear; a trial's result
// is told in Spanish in LResultado. Building the window contacts nothing.
// Expects: GUI thread.
#pragma once

#include <QDialog>
#include "exchange/nube/ajustes_nube.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFormConfigNube : public QDialog {
  Q_OBJECT
 public:
  explicit TFormConfigNube(QWidget* owner = nullptr);

  void BProbarClick();
  void BOKClick();
  void CBTlsClick(bool marcado);
  void BQuitarClaveClick();

  QLineEdit* EdServidorFtp = nullptr;
  QLineEdit* EdPuertoFtp = nullptr;
  QLineEdit* EdUsuario = nullptr;
  QLineEdit* EdClave = nullptr;
  QLineEdit* EdServidorWeb = nullptr;
  QLineEdit* EdPuertoWeb = nullptr;
  QLineEdit* EdIdCentro = nullptr;
  QLineEdit* EdCertificados = nullptr;
  QCheckBox* CBTls = nullptr;
  QLabel* LNotaClave = nullptr;
  QLabel* LResultado = nullptr;
  QPushButton* BQuitarClave = nullptr;
  QPushButton* BProbar = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;

 private:
  AjustesNube Ajustes() const;
  void Muestra(const AjustesNube& ajustes);
  // The note on where the password is kept, and the offer to take it out
  // of registry.ini while it is there.
  void MuestraLugarClave();
  // The first problem of the typed settings, told; false when there is one.
  bool Revisa(const AjustesNube& ajustes);

  bool claveGuardada_ = false;
};

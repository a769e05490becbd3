// TFormNube: the cloud store's dialog. It lists the archives of the centre's
// folder and, by its Tag (1 save, 2 open), saves the open timetable there or
// opens one of them; it also deletes one.
//
// Guarantees: with settings missing or the web server not reachable it
// tries nothing further, shows no list and leaves "Configurar la nube..."
// (the settings window, after which it tries again) and "Cancelar"; with TLS
// off it connects only after the planner confirms, each time, that the user
// and password travel in clear; every failure is told in
// Spanish; while the server works the buttons are off and events keep
// running. The dialog closes with Accepted only after a confirmed save or
// an open that replaced the timetable; a failed or cancelled one leaves the
// open timetable, its windows and flags as they were.
// Building the dialog reads no setting and contacts no server: that happens
// when it is first shown.
// Expects: the main window sets the Tag after construction, so the Tag is
// read when a button runs; GUI thread.
#pragma once

#include <QDialog>
#include <memory>
#include <optional>

#include "exchange/nube/nube.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
namespace platform::widgets {
class TDraw3D;
}

class TFormNube : public QDialog {
  Q_OBJECT
 public:
  explicit TFormNube(QWidget* owner = nullptr);
  ~TFormNube() override;

  void ListarArchivos();
  void BOKClick();
  void SGClick(int fila);
  void BBorrarClick();
  void BConfigurarClick();

  platform::widgets::TDraw3D* Draw3D1 = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;
  QTableWidget* SG = nullptr;
  QLabel* LNombre = nullptr;
  QLineEdit* EdNombre = nullptr;
  QPushButton* BBorrar = nullptr;
  QPushButton* BConfigurar = nullptr;
  QLabel* LSinServidor = nullptr;

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  // At opening: the settings, the web server's answer and the listing.
  void Conecta();
  int Tag() const;
  void Avisa(FalloNube fallo);
  // Runs a call of the session with the buttons off; its failure said.
  bool Ejecuta(const std::function<FalloNube()>& llamada);
  bool Salva();
  bool Abre();
  void SinServidor();
  // The list and its buttons, or the word that there is no server.
  void MuestraLista(bool conServidor);

  std::optional<ConfigServidores> config_;
  std::unique_ptr<SesionNube> sesion_;
  bool abierto_ = false;
};

// TFormEstados ("Estados anteriores"): lists the state snapshots of the open
// timetable, recovers one into the program, deletes one or all.
//
// Guarantees: a snapshot is recovered only after it has been read and
// checked whole; a vanished or damaged one is refused before anything is
// asked, closed or read, so the windows and the model stay as they were.
// Unsaved changes (data or solution) are asked about first; Cancel, or a
// save that did not happen, ends the recovery with nothing changed.
// Expects: the main window (MainForm) for the recovery; GUI thread.
#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QListWidget;
class QPushButton;

class TFormEstados : public QDialog {
  Q_OBJECT
 public:
  explicit TFormEstados(QWidget* owner = nullptr);

  void FormCreate();
  // Recovers the selected snapshot; the dialog then closes with OK.
  void BRecuperarClick();
  void BBorrarClick();
  void BBorrartodosClick();
  // Snapshot numero (1 to 99), or every one with kTodosLosEstados.
  void BorrarEstados(int numero);

  QLabel* LFechayhora = nullptr;
  QListWidget* ListBoxEstados = nullptr;
  QPushButton* BRecuperar = nullptr;
  QPushButton* BCancelar = nullptr;
  QPushButton* BBorrar = nullptr;
  QPushButton* BBorrartodos = nullptr;

 private:
  // The number of the selected item; 0 when none is selected.
  int NumeroSeleccionado() const;
};

// The dialog while it is open; null otherwise.
extern QPointer<TFormEstados> FormEstados;

// "Recuperar estados anteriores": builds the dialog owned by dueno,
// translates it, runs it modally and frees it.
void MRecuperarEstadosAnteriores(QWidget* dueno);

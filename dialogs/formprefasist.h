#pragma once
// TFormPrefAsist: the preference wizard, a small modal dialog that builds a
// condition macro item by item from choices (dialogs/datos/asistente_pref.h holds
// the rules). Its opener puts the macro into EdMuestra, runs it, and takes
// EdMuestra's text back when it closes with OK. GUI thread.

#include <QDialog>
#include <array>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
struct EleccionAsistente;

class TFormPrefAsist : public QDialog {
  Q_OBJECT
 public:
  explicit TFormPrefAsist(QWidget* owner);

  void CBTodosDiasClick();
  void CBLunesClick(int dia);
  void CBNumDiasClick();
  void BAnadirClick();
  void BBorrarClick();

  QPlainTextEdit* EdMuestra = nullptr;

 private:
  void FormCreate();
  QGroupBox* ConstruyeTipo();
  QGroupBox* ConstruyeHoras();
  QGroupBox* ConstruyeDias();
  EleccionAsistente Eleccion() const;

  QGroupBox* RGTipo = nullptr;
  QButtonGroup* tipos_ = nullptr;
  QLineEdit* EdDesde = nullptr;
  QLineEdit* EdHasta = nullptr;
  QCheckBox* CBTodosDias = nullptr;
  std::array<QCheckBox*, 7> dias_{};  // CBLunes .. CBDomingo
  QCheckBox* CBNumDias = nullptr;
  QLineEdit* EdNumDias = nullptr;
  QPushButton* BAnadir = nullptr;
  QPushButton* BBorrar = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancelar = nullptr;
};

// The wizard while it is open.
extern TFormPrefAsist* FormPrefAsist;

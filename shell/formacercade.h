// TFormAcercade ("Acerca de Velmarin O-15"): what the program is, the centre
// it serves and the centre's identifier in Quorvestriel; typing a word
// reveals a hidden picture.
//
// Guarantees: the typed keys go into a buffer of fixed size that never
// overflows: once it is full further keys are dropped, so the word can
// only match when it is the first thing typed after the dialog opens.
// Expects: GUI thread. Never: writes the registry.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

class QLabel;
class QPushButton;

class TFormAcercade : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kTamPalabra = 20;

  explicit TFormAcercade(QWidget* owner = nullptr);

  void FormCreate();
  // One typed character, CP1252.
  void FormKeyPress(char tecla);

  QLabel* fcImager1 = nullptr;
  QLabel* fcImager2 = nullptr;
  QLabel* LGenerador = nullptr;
  QLabel* OvcLabel1 = nullptr;
  QLabel* OvcLabel3 = nullptr;
  QLabel* OvcLabel4 = nullptr;
  QLabel* OvcLabelNombre = nullptr;
  QLabel* OvcLabelIdQuorvestriel = nullptr;
  QLabel* OvcLabel6 = nullptr;
  QLabel* OvcLabel7 = nullptr;
  QLabel* Image1 = nullptr;
  QPushButton* BOK = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* evento) override;

 private:
  char tecleado_[kTamPalabra] = {};
  int cuenta_ = 0;
};

// The centre's name the reports print, from whoever keeps that setting;
// unset, the label keeps its design text.
void FijaNombreCentro(std::function<std::string()> nombreCentro);

// The centre's identifier in Quorvestriel from the registry values
// ($XDG_CONFIG_HOME/Qumbra15/registry.ini): the value IdCentroQV of the key
// SOFTWARE\Qumbra15, else of SOFTWARE\Wow6432Node\Qumbra15; empty when
// neither key exists. CP1252.
std::string IdCentroQuorvestriel();

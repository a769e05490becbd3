// TFormSelecAula ("Seleccionar aula"): the room dialog of a hand placement
// whose session has its room still to be chosen among alternatives.
//
// It explains why a room is needed, lists the free candidates in CBAula,
// and offers "Cualquiera de las disponibles." (CBCualquiera): while ticked,
// the list is hidden and the first free room is taken for this session and
// the rest of the operation. With no candidate only "Cancelar" is left.
// EleccionAulaDialogo answers the question of the trial placement with it.
// GUI thread only; shown modally and freed by its opener.
#pragma once

#include <QDialog>

#include "solutions/edicion/prueba_colocacion.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class TFormSelecAula : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kResultadoOK = 1, kResultadoCancelar = 2;

  explicit TFormSelecAula(QWidget* propietario);
  // Texts and candidates of the question (CP1252).
  void Prepara(const PeticionAula& peticion);
  void CBCualquieraClick();

  QLabel* labAulaActual = nullptr;
  QLabel* labAulasDisp = nullptr;
  QLabel* LCualquiera = nullptr;
  QCheckBox* CBCualquiera = nullptr;
  QLabel* LEscriba = nullptr;
  QLabel* LAula = nullptr;
  QComboBox* CBAula = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancelar = nullptr;

 private:
  void MuestraLista(bool visible);
  bool sinCandidatas_ = false;
};

// The room question through TFormSelecAula, owned by propietario and
// translated by traducir when set.
class EleccionAulaDialogo : public EleccionAula {
 public:
  explicit EleccionAulaDialogo(QWidget* propietario) : propietario_(propietario) {}
  RespuestaAula Elige(const PeticionAula& peticion) override;

 private:
  QWidget* propietario_;
};

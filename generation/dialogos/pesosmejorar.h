// The group "Pesos de Mejorar" of the generation dialog: one spin box for
// each weight of kPesosEditables (generation/pesos_mejorar.h), in its
// order, with its label, and "Valores por defecto", which puts back the
// defaults of PesosMejorar.
//
// Guarantees: every spin box and label carries its objectName from the
// table ("L" before the spin box's for the label), so that the language file
// translates it and tests find it; each spin box takes 0..kMaxPesoMejorar.
// A change of any value, by hand or by the button, is reported once to the
// function given. It never touches a global: the dialog decides what the
// weights are for.
#pragma once

#include <QGroupBox>
#include <array>
#include <functional>

#include "generation/pesos_mejorar.h"

class QSpinBox;

class GrupoPesosMejorar : public QGroupBox {
 public:
  using AlCambiar = std::function<void(const PesosMejorar&)>;
  GrupoPesosMejorar(QWidget* padre, AlCambiar alCambiar);

  // Shows these weights without reporting them.
  void Muestra(const PesosMejorar& pesos);
  // The weights shown; the others (those no spin box holds) at their defaults.
  PesosMejorar Pesos() const;

 private:
  void Cambiado();
  void PonDefectos();

  std::array<QSpinBox*, kNumPesosEditables> campos_{};
  AlCambiar alCambiar_;
  bool mostrando_ = false;
};

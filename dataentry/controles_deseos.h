#pragma once
// The controls of the wishes on the shape of the week (engine/preferencias.h)
// that the data frame's pages show under their headers or grids: a line's or
// a subject's wish to have its sessions on different days, and a teacher's
// (or every teacher's) most gaps a week and a day.
// Guarantees: Muestra sets what the controls show without calling back;
// every change the planner makes calls alCambiar once with the whole wish,
// already valid (no wish when nothing asks for one).
// Expects: GUI thread; the owner writes the wish where it belongs and marks
// the data as changed.
// Never: touches the model by itself.

#include <QWidget>
#include <functional>

#include "engine/preferencias.h"

class QCheckBox;
class QLabel;
class QSpinBox;

namespace dataentry {

// "Repartir sus sesiones en días distintos", with its weight.
class ControlRepartoDias : public QWidget {
 public:
  // The check box carries the title under its own name, which the language
  // file translates.
  ControlRepartoDias(const QString& titulo, const char* nombreCasilla, QWidget* padre = nullptr);

  // peso 0: no wish; a control without a record to edit is disabled.
  void Muestra(int peso, bool conRegistro);
  int Peso() const;

  std::function<void(int peso)> alCambiar;

 private:
  void Cambiado();

  QCheckBox* activo_ = nullptr;
  QSpinBox* peso_ = nullptr;
  bool mostrando_ = false;
};

// "Máximo de huecos: a la semana, al día, obligatorio o con un peso".
class ControlDeseoHuecos : public QWidget {
 public:
  ControlDeseoHuecos(const QString& titulo, QWidget* padre = nullptr);

  void Muestra(const DeseoHuecos& deseo, bool conRegistro);
  DeseoHuecos Deseo() const;
  // Rows one above another line up their boxes with one title width.
  int AnchoTitulo() const;
  void PonAnchoTitulo(int ancho);

  std::function<void(const DeseoHuecos&)> alCambiar;

 private:
  void Cambiado();

  QLabel* titulo_ = nullptr;
  QSpinBox* semana_ = nullptr;
  QSpinBox* dia_ = nullptr;
  QCheckBox* obligatorio_ = nullptr;
  QSpinBox* peso_ = nullptr;
  bool mostrando_ = false;
};

}  // namespace dataentry

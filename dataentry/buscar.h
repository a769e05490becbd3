#pragma once
// TFormBuscar ("Buscar"): the small stay-on-top window that finds and
// replaces text in the current column of the data grid of the active page.
//
// Guarantees: closing only hides it; its buttons do nothing while there is
// no grid to work on. "Reemplazar" changes only a matching row (it searches
// first when the current row does not match); "Reemplazar todo" replaces
// each matching row after the current one exactly once, silently. A
// replacement the column cannot take is refused with a message and nothing
// is written. A replacement is an ordinary edit: moving on posts it.
// Expects: the grids it is given outlive their use here. GUI thread.

#include <QDialog>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>

#include "dataentry/datos/busqueda.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace platform::widgets {
class wwDBGrid;
}

class TFormBuscar : public QDialog {
  Q_OBJECT
 public:
  explicit TFormBuscar(QWidget* owner);

  // The grid the buttons act on (GridActual); null on a page without one.
  std::function<platform::widgets::wwDBGrid*()> RejillaActual;
  // Why a value may not go into a column beyond its field's own rules (the
  // key filter of the line grids); nullopt when it may.
  std::function<std::optional<QString>(const std::string& campo, const std::string& valor)> RechazoColumna;

  // One search step; 1 when a matching row became current.
  int BuscarSiguiente();
  // The match test, as the check boxes say.
  int Coincide(const QString& celda, const QString& busca) const;

  void BBuscaClick();
  void BReemplazarClick();
  void ReemplazaTodo0Click();

 protected:
  void closeEvent(QCloseEvent* evento) override;  // FormClose

 private:
  dataentry::OpcionesBusqueda Opciones() const;
  std::string Reemplazo() const;
  bool Cabe(platform::widgets::wwDBGrid& rejilla, const std::string& campo, const std::string& valor) const;
  bool ReemplazaEnFila(platform::widgets::wwDBGrid& rejilla, const std::string& campo);
  void FinDeLista() const;

  QLineEdit* TextoBuscar = nullptr;
  QLineEdit* TextoReemplazar = nullptr;
  QCheckBox* CBPalabraCompleta = nullptr;
  QCheckBox* CBMayoMin = nullptr;
  QRadioButton* RBAbajo = nullptr;
  QRadioButton* RBArriba = nullptr;
  QPushButton* BBusca = nullptr;
  QPushButton* BReemplazar = nullptr;
  QPushButton* BReemplazaTodo = nullptr;
};

// The one find window; null until the first Find, and again once the data
// frame that made it has gone.
extern QPointer<TFormBuscar> FormBuscar;

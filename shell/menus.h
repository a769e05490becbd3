// The two menus of the main window, built from tables: MenuInicio while no
// timetable is open, MenuDatos once the data frame shows.
//
// Guarantees: every item is a QAction (a submenu a QMenu, whose menuAction
// carries the same name) whose objectName is the item's name, with its
// caption, shortcut, status-bar text and check state; triggering it runs its
// handler of TMainForm with the item as sender. An item whose hooks are
// unset is disabled; MSoluciones, MMarcoSoluciones and MExportar stay
// disabled until HabilitaSoluciones. Both menu bars are children of the main
// window and live as long as it; only the one in force is shown, so the
// shortcuts of the other do nothing.
// Expects: the main window outlives nothing it owns; GUI thread only.
#pragma once

#include <span>

class QAction;
class QMenuBar;
class QObject;
class TMainForm;
struct Ganchos;

// One row of a menu table.
struct ElementoMenu {
  enum class Tipo { Orden, Submenu, Separador, Marca };
  Tipo tipo;
  const char* nombre;  // objectName; null for a separator
  const char* padre;   // the submenu it belongs to; null on the menu bar
  const char* titulo;  // caption, with '&' before the accelerator
  const char* atajo;   // shortcut in QKeySequence's portable text, or null
  const char* pista;   // status-bar text, or null
  void (TMainForm::*orden)(QObject* sender);  // null: no command
  bool (*disponible)(const Ganchos& ganchos);   // null: always available
};

std::span<const ElementoMenu> TablaMenuInicio();
std::span<const ElementoMenu> TablaMenuDatos();

class TMenus {
 public:
  explicit TMenus(TMainForm& ventana);
  TMenus(const TMenus&) = delete;
  TMenus& operator=(const TMenus&) = delete;

  QMenuBar* MenuInicio() const { return inicio_; }
  QMenuBar* MenuDatos() const { return datos_; }

  // Disables each item whose hooks are unset (or whose state forbids it),
  // and enables again only the items it disabled itself.
  void ActualizaHabilitados(const Ganchos& ganchos);
  // The first solution frame opened: MSoluciones, MMarcoSoluciones and
  // MExportar may be enabled from now on.
  // Call ActualizaHabilitados afterwards.
  void HabilitaSoluciones() { solucionesAbiertas_ = true; }
  // The item of either menu by name, or null.
  QAction* Accion(const char* nombre) const;

 private:
  QMenuBar* Construye(const char* nombre, std::span<const ElementoMenu> tabla);

  TMainForm& ventana_;
  QMenuBar* inicio_ = nullptr;
  QMenuBar* datos_ = nullptr;
  bool solucionesAbiertas_ = false;
};

// The two menus of the main window, built from tables: MenuInicio while no
// timetable is open, MenuDatos once the data frame shows.
//
// Guarantees: every item is a QAction (a submenu a QMenu, whose menuAction
// carries the same name) whose objectName is the item's name, with its
// caption, shortcut, status-bar text and check state; triggering it runs its
// handler of TMainForm with the item as sender. Only this class enables or
// disables an item, by the rule of shell/ordenes/ofertas.h: what the frames offer,
// the hooks (an item whose hooks are unset is disabled), the first solution
// frame (MSoluciones, MMarcoSoluciones and MExportar stay disabled until
// HabilitaSoluciones) and the line checks' filter. Both menu bars are
// children of the main window and live as long as it; only the one in force
// is shown, so the shortcuts of the other do nothing.
// Expects: the main window outlives nothing it owns; GUI thread only.
#pragma once

#include <QPointer>
#include <span>
#include <unordered_map>

#include "shell/ordenes/ofertas.h"

class QAction;
class QMenuBar;
class QObject;
class TMainForm;
class TMarcoBase;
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

  // Enables each item by the rule of shell/ordenes/ofertas.h. An item is set only
  // when the rule's answer for it changes.
  void ActualizaHabilitados(const Ganchos& ganchos);
  // The frame takes over the main window: the commands it governs follow
  // its offer from now on, and after it is gone until another frame takes
  // over.
  void PonerAlMando(const TMarcoBase& marco);
  // A frame stated its offer anew: kept when it is the data frame
  // (MarcoDatos) or the frame in charge, and not heard otherwise.
  void AnotaOferta(const TMarcoBase& marco);
  // The first solution frame opened: MSoluciones, MMarcoSoluciones and
  // MExportar may be enabled from now on.
  // Call ActualizaHabilitados after these three.
  void HabilitaSoluciones() { estado_.solucionesAbiertas = true; }
  // The line checks allow "&Filtro" or switch it off.
  void PermiteFiltro(bool permitido) { estado_.filtroPermitido = permitido; }
  // The undo history has a step to take back, and one to make again.
  void PermiteHistoria(bool deshacer, bool rehacer) {
    estado_.puedeDeshacer = deshacer;
    estado_.puedeRehacer = rehacer;
  }
  // The item of either menu by name, or null.
  QAction* Accion(const char* nombre) const;

 private:
  QMenuBar* Construye(const char* nombre, std::span<const ElementoMenu> tabla);
  void Aplica(QAction& accion, bool habilitada);

  TMainForm& ventana_;
  QMenuBar* inicio_ = nullptr;
  QMenuBar* datos_ = nullptr;
  OfertasEnVigor ofertas_;
  QPointer<const TMarcoBase> alMando_;
  EstadoVentana estado_;
  // The answer last set on each item.
  std::unordered_map<const QAction*, bool> aplicado_;
};

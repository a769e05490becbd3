// What the frames offer of the main window's commands, and the one rule by
// which the main window enables a command. Qt-free.
//
// A frame governs a command once it has said whether it offers it; it may
// offer it (true) or withhold it (false) as its page and state change. The
// main window enables a command when the frame that holds the main window
// offers it, or, for a command that frame says nothing of, when the data
// frame offers it (the edit commands, which only the data frame governs);
// a command no frame governs depends on the main window alone. The main
// window's own state may then hold any command back: its hooks unset, the
// commands that wait for the first solution frame, "&Filtro" while the
// line checks switch it off, and undo and redo while the history has no step
// for them. Nothing here touches a menu.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

class OfertaOrdenes {
 public:
  // The frame offers the command `orden` now (true) or withholds it (false).
  // True when that changes what the frame said.
  bool Fija(std::string_view orden, bool ofrecida);
  // What the frame said of `orden`; nothing while it governs it not.
  std::optional<bool> De(std::string_view orden) const;

 private:
  std::map<std::string, bool, std::less<>> ordenes_;
};

// The offers the main window follows: those of the frame that last took it
// over, and those of the data frame.
struct OfertasEnVigor {
  OfertaOrdenes alMando;
  OfertaOrdenes datos;
};

// What the main window knows of itself, besides the frames' offers.
struct EstadoVentana {
  bool solucionesAbiertas = false;  // a solution frame has been opened
  bool filtroPermitido = true;      // the line checks leave "&Filtro" on
  bool puedeDeshacer = false;       // the undo history has a step to take back
  bool puedeRehacer = false;        // and one to make again
};

// Whether the main window enables the command `orden`, whose hooks are all
// set (conGanchos) or not.
bool OrdenHabilitada(std::string_view orden, bool conGanchos, const OfertasEnVigor& ofertas,
                     const EstadoVentana& ventana);

#pragma once
// Which section of the planner's guide belongs to which window: a table from
// a form's objectName to the anchor of its section (the heading's name as
// the guide's index makes it, see indice.h), walked by one lookup.
//
// Guarantees: plain data, no Qt; every anchor of the table is a heading of
// the shipped guide (its test reads the guide). Never opens anything.

#include <span>
#include <string_view>

namespace platform::ayuda {

struct SeccionDeVentana {
  std::string_view ventana;  // the form's objectName
  std::string_view ancla;    // the section's anchor in the guide
};

// The windows of Palvex and of TransPalvexItaca, each with its section.
std::span<const SeccionDeVentana> SeccionesDeVentanas();

// The anchor of the window named `ventana`; empty when it has none.
std::string_view AnclaDeVentana(std::string_view ventana);

// The dynamic property by which a window names its section itself, ahead of
// the table: a wizard whose steps have sections of their own sets it at
// each step.
inline constexpr char kPropiedadSeccion[] = "SeccionAyuda";

// The section that explains the help window itself.
inline constexpr std::string_view kAnclaComoUsar = "cómo-usar-la-ayuda";

}  // namespace platform::ayuda

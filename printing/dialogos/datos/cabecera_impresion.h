// The page header of the print options dialog, without Qt: its elements,
// the views whose dialog offers each one's button, and the sample text the
// designer shows for it.
//
// Texts are CP1252, built from the language file and the print titles in
// force when asked; the dialog converts them. An element's tag is its place
// in the table, from 1; a tag or code outside the table finds nothing.
// Without a view (vista_impresion.h) no button is offered and the sample
// texts name no kind. Never shows or stores anything.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "printing/dialogos/datos/vista_impresion.h"

inline constexpr int kTagProducto = 1;
inline constexpr int kTagCentro = 2;

struct ElementoCabecera {
  int tag;
  const char* codigo;      // what the layout keeps: "VMM", "Cen", "Tit", ...
  const char* boton;       // none for the two fixed elements
  const char* textoBoton;  // also the text of a newly added element
  unsigned vistas;         // bit v for each view v that offers the button
  // The sample text for a view; none for the centre, whose text is typed.
  std::string (*muestra)(std::optional<TTipoVista> vista);
};

std::span<const ElementoCabecera> ElementosCabecera();
const ElementoCabecera* ElementoDeTag(int tag);
const ElementoCabecera* ElementoDeCodigo(const char* codigo);

// Whether the dialog of `vista` offers the button of element e.
bool OfreceElemento(const ElementoCabecera& e, std::optional<TTipoVista> vista);

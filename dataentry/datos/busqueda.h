#pragma once
// Find and replace in one column of a table, row by row: what the find
// window of the data frame does, without the window.
//
// Guarantees: the row current when a step starts is never compared; a step
// without a match leaves the cursor on the last row (forward) or the first
// (backward). Replacing changes only rows that match. Texts are CP1252;
// cells are compared without the blanks the file pads them with.
// Expects: an open table with the field.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbase/table.h"

namespace dataentry {

struct OpcionesBusqueda {
  std::string texto;             // what is searched
  bool palabraCompleta = false;  // the whole cell must be the text
  bool mayusMinus = true;        // upper and lower case count as equal
  bool atras = false;            // towards the first row
};

// TFormBuscar::Coincide. An empty search text matches nothing, or only an
// empty cell when the whole cell must be it.
bool Coincide(std::string_view celda, const OpcionesBusqueda& o);

// TFormBuscar::BuscarSiguiente: moves to the next row (in the direction)
// whose field matches; false when none does.
bool BuscarSiguiente(platform::dbase::Table& t, std::string_view campo, const OpcionesBusqueda& o);

// The cell after a replacement: the whole value with palabraCompleta, else
// every occurrence of the search text replaced.
std::string Reemplazado(std::string_view celda, const OpcionesBusqueda& o, std::string_view reemplazo);

// The rows after the current one, in the direction, whose field matches:
// collected before anything is replaced, so that a replaced row that moves
// is met only once.
std::vector<platform::dbase::Bookmark> FilasCoincidentes(const platform::dbase::Table& t, std::string_view campo,
                                                         const OpcionesBusqueda& o);

// The field's text in a row, without the padding blanks.
std::string TextoCelda(const platform::dbase::RecordView& fila, std::string_view campo);

}  // namespace dataentry

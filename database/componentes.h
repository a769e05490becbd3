#pragma once
// The table components of the data module as data: which file each opens,
// through which database, on which index, and the persistent fields its grid
// shows (order, captions, hidden fields, input masks, look-up fields).
//
// Guarantees: one row per component, 41 rows, in the order in which the
// working tables are closed before they are re-created; built once, never
// changed. Captions and masks are CP1252, '~' starting a caption's second
// line; a field without a caption shows its name, and a field without a
// display width of its own shows as wide as its type (ColumnaDe). Masks use the picture
// syntax of the original grids ('#' digit, '[...]' optional, '{a,b}' one of,
// '*n' up to n of) and are checked by the grids, not here. Expects nothing.

#include <span>
#include <string>
#include <vector>

#include "database/datamod.h"
#include "platform/dbase/schema.h"

namespace database {

enum class Base { Palvex, PalvexPl };

struct Columna {
  std::string campo;
  std::string titulo;  // empty: the field's name
  bool visible = true;
  int ancho = 0;       // display width in characters; 0: the field's own
  int grupo = 0;       // the numbered group of columns it belongs to; 0: none
};

struct Mascara {
  std::string campo;
  std::string mascara;
};

// A calculated field that shows the value of another table's row: the row of
// componente whose campoClave equals this row's campoPropio.
struct CampoBusqueda {
  std::string campo;
  std::string componente;
  std::string campoClave;
  std::string campoPropio;
  std::string resultado;
};

struct DefComponente {
  const char* nombre;
  platform::dbase::Table TDataMod::*tabla;
  const char* archivo;
  Base base;
  const char* indice;  // "" for record order
  // Persistent fields: the visible ones in grid order, then the hidden ones.
  // Empty when the component declares none (every field shows, named).
  std::vector<Columna> columnas;
  std::vector<Mascara> mascaras;
  std::vector<CampoBusqueda> busquedas;
};

const std::vector<DefComponente>& Componentes();

// The display width a field has by its type: a text its length, a small
// integer 6, an integer 11, a number with decimals 10, a flag 5.
int AnchoPropio(const platform::dbase::FieldDef& campo);

// A field of the component's table as the grids and listings show it: the
// component's column with the field's name for a missing caption and the
// field's own width for a missing one; a field the component does not
// declare shows, visible, under its name at its own width.
Columna ColumnaDe(const DefComponente& def, const platform::dbase::FieldDef& campo);

// Every field of the component's table (campos, in the file's order) in the
// order the component presents them: the ones it declares in its order,
// then the others in the file's, each as ColumnaDe gives it.
std::vector<Columna> ColumnasDeTabla(const DefComponente& def, std::span<const platform::dbase::FieldDef> campos);

}  // namespace database

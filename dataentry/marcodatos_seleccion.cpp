// The marked rows of the data frame's grids, the input of Cut, Copy, Delete
// and Send to departments, and the colours of their cells.
//
// The marks are the grid's own list of bookmarks, kept apart from Qt's
// selection (which is only the current cell): Ctrl+click toggles a row,
// Shift+click walks from the marked block to the clicked row by the display
// numbers N, which every sort and filter renumbers in display order.

#include <QColor>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "database/datamod.h"
#include "dataentry/marcodatos.h"
#include "dataentry/pagina_asig.h"
#include "engine/busqueda.h"
#include "engine/modelo.h"
#include "engine/validacion_comun.h"
#include "platform/qt/color_qt.h"
#include "platform/widgets/wwdbgrid.h"

using platform::dbase::Bookmark;
using platform::dbase::RecordView;
using platform::dbase::Table;

namespace {

// An empty N reads as 0.
int NumeroDeFila(const Table& tabla) { return tabla.record().asInteger("N"); }

// The marked rows in the order the table shows them.
std::vector<Bookmark> EnOrdenDeTabla(const Table& tabla, std::vector<Bookmark> marcadas) {
  std::sort(marcadas.begin(), marcadas.end());
  std::vector<Bookmark> enOrden;
  for (int i = 0; i < tabla.recordCount() && enOrden.size() < marcadas.size(); ++i) {
    const Bookmark b = tabla.bookmarkAt(i);
    if (std::binary_search(marcadas.begin(), marcadas.end(), b)) enOrden.push_back(b);
  }
  return enOrden;
}

// Marks rows from the current one on, one step at a time, up to and
// including the first whose N has reached n, or to the end of the table.
void MarcaHasta(wwDBGrid& rejilla, Table& tabla, int n, bool haciaDelante) {
  for (;;) {
    rejilla.selectRecord();
    const int actual = NumeroDeFila(tabla);
    if (haciaDelante ? actual >= n : actual <= n) return;
    if (haciaDelante) {
      tabla.next();
      if (tabla.eof()) return;
    } else {
      tabla.prior();
      if (tabla.bof()) return;
    }
  }
}

QColor ColorDe(std::int32_t guardado) { return ColorDelphi(static_cast<std::uint32_t>(guardado)); }

bool EsNumeroDeConexion(int n) { return n >= 1 && n < gMaxConexiones; }

}  // namespace

void TMarcoDatos::DBGridMouseDown(wwDBGrid& rejilla, Qt::MouseButton boton, Qt::KeyboardModifiers teclas) {
  if (TablaActual == &datos_.TablaAsigEstruct) {
    HabilitaSeleccion(false);
    return;
  }
  const bool ctrl = teclas & Qt::ControlModifier;
  const bool shift = teclas & Qt::ShiftModifier;
  if (boton == Qt::LeftButton && ctrl) {
    if (rejilla.isSelected(rejilla.tableModel()->table().bookmark())) {
      rejilla.unselectRecord();
    } else {
      rejilla.selectRecord();
    }
  } else if (boton == Qt::LeftButton && shift) {
    ExtiendeSeleccion(rejilla);
  } else if (boton == Qt::LeftButton) {
    rejilla.unselectAll();
  }
  OcultarColumnas();
  HabilitaSeleccion(!rejilla.selectedList().empty());
}

// Shift+click: below the block, from its first row down to the clicked one;
// above it, from its last row up. Nothing marked, nothing to extend.
void TMarcoDatos::ExtiendeSeleccion(wwDBGrid& rejilla) {
  Table* tabla = rejilla.tableModel() ? &rejilla.tableModel()->table() : nullptr;
  if (!tabla || !tabla->active()) return;
  const std::vector<Bookmark> marcadas = EnOrdenDeTabla(*tabla, rejilla.selectedList());
  if (marcadas.empty()) return;
  const int n = NumeroDeFila(*tabla);
  tabla->goToBookmark(marcadas.front());
  if (n >= NumeroDeFila(*tabla)) {
    MarcaHasta(rejilla, *tabla, n, true);
    return;
  }
  tabla->goToBookmark(marcadas.back());
  if (NumeroDeFila(*tabla) >= n) MarcaHasta(rejilla, *tabla, n, false);
}

void TMarcoDatos::DBGridKeyUp(wwDBGrid& rejilla) { HabilitaSeleccion(!rejilla.selectedList().empty()); }

// Only assignment lines can be sent to a department: the IDs of other rows
// name no line.
void TMarcoDatos::HabilitaSeleccion(bool habilitado) {
  HabilitaEdicion({"MCortar", "MCopiar", "MBorrar"}, habilitado);
  HabilitaEdicion({"MEnviaraDepart"}, habilitado && GridActual == paginaAsig_->Rejilla());
}

void TMarcoDatos::DBGridCalcCellColors(const wwDBGrid& rejilla, const RecordView& fila, const std::string& campo,
                                       QColor& fuente, QColor& fondo) const {
  if (!GridActual) return;
  if (rejilla.calcRowSelected() && !rejilla.calcCellIsCurrent() && campo != "N") {
    fondo = Qt::blue;
    fuente = Qt::white;
    return;
  }
  if (campo == "ASIG") {
    const int asig = BuscaAsig(fila.asString("ASIG"));
    if (!EsRegistro(asig) || asig >= gNumNomAsig) return;
    fondo = ColorDe(gNomAsig[asig].COLORFONDO);
    fuente = ColorDe(gNomAsig[asig].COLORFUENT);
    return;
  }
  if (campo == "NCON" || campo == "NCONFLEX") {
    const int conexion = fila.asInteger(campo);  // empty: 0, no connection
    if (!EsNumeroDeConexion(conexion) || !gConexiones) return;
    fondo = ColorDe(gConexiones[conexion].COLORFONDO);
    fuente = ColorDe(gConexiones[conexion].COLORFUENT);
  }
}

// The data frame keeps the engine model and the side windows in step while
// the planner types: an edited line copied into its record, the connections
// it left or joined arranged again; and what the pages share to follow a
// row (the subject names, entity and allocation pages carry their own
// changes). None of these handlers shows a message.

#include <QCheckBox>
#include <QListWidget>
#include <QPointer>

#include "database/datamod.h"
#include "database/estado.h"
#include "database/filas_modelo.h"
#include "database/marcodatos_hooks.h"
#include "dataentry/datos/filtros.h"
#include "dataentry/datos/ordenes.h"
#include "dataentry/datos/propagacion.h"
#include "dataentry/marcodatos.h"
#include "dataentry/marcodatos_interno.h"
#include "engine/cadenas.h"
#include "engine/claves.h"
#include "engine/modelo.h"
#include "platform/qt/texto_qt.h"
#include "platform/ui/uihooks.h"
#include "platform/widgets/wwdbgrid.h"
#include "platform/widgets/wwdbnavigator.h"
#include "shell/config/configuracion.h"
#include "shell/mainform.h"
#include "shell/paneles.h"

using platform::dbase::DataSource;
using platform::dbase::Table;

namespace {

bool Editando(const Table& t) { return t.state() == Table::State::Edit || t.state() == Table::State::Insert; }

}  // namespace

// A blank abbreviation names nothing: carried into the lines it would cut
// them off from their entity, so the rename waits for a real one (the
// check of the table reports the blank).
bool marcodatos::Vacia(const Table& t) { return !t.active() || t.isEmpty(); }

bool marcodatos::ConAbreviatura(const Table& t) {
  return t.record().asString("ABREV").find_first_not_of(' ') != std::string::npos;
}

bool marcodatos::ConCambios(const Table& t) { return Editando(t) && t.modified(); }

int marcodatos::IdDeFila(const Table& t) {
  if (!t.active() || t.findField("ID") == std::nullopt) return -1;
  const platform::dbase::RecordView fila = t.record();
  const int campo = fila.fieldIndex("ID");
  return fila.isNull(campo) ? -1 : fila.asInteger(campo);
}

void marcodatos::RaiseCambios(bool tambienTablas) {
  if (tambienTablas)
    gEstadoDocumento.CambioDeTablas();
  else
    gEstadoDocumento.CambioDeDatosPorComprobar();
}

using marcodatos::ConCambios;
using marcodatos::IdDeFila;
using marcodatos::RaiseCambios;

// Every data source of the frame reaches its handler here.
void TMarcoDatos::EnlazaPropagacion() {
  DataSourceAsigEstruct.onDataChange = [this](Table& t, int) { DataSourceAsigEstructDataChange(t); };
}

// A bulk load, a routine walking a table, or a new-record rule filling a
// row: the frame's own writes are under way and nothing must follow them.
bool TMarcoDatos::GuardaEstandar() const {
  return datos_.CargaMasiva || datos_.Validando || datos_.RegistroNuevo >= 0;
}

// Nothing follows a row that is being inserted, except the one a new-record
// rule fills.
bool TMarcoDatos::InsertandoOtra(const Table& tabla, int id) const {
  return tabla.state() == Table::State::Insert && datos_.RegistroNuevo != id;
}

// The preferences window reloads what the page points at.
void TMarcoDatos::RefrescaVentanaPref() {
  if (database::DataFrameHooks* hooks = datos_.MarcoDatos()) hooks->ActualizarVentanaPref();
}

// ---- lines and allocations ----

void TMarcoDatos::DataSourceAsigEstructDataChange(Table& tabla) {
  LineaCambiada(tabla, {RejillaLineas(kProfes), RejillaLineas(kGrupos), RejillaLineas(kAulas), DBGridConex});
  if (GridActual == DBGridConex && FormDistriConex) FormDistriConex->update();
}

// An edited line reaches its record at once; the connections it left or
// joined are arranged again, and only those.
void TMarcoDatos::LineaCambiada(Table& tabla, std::initializer_list<wwDBGrid*> rejillas) {
  if (GuardaEstandar()) return;
  const int id = IdDeFila(tabla);
  if (id < 0 || InsertandoOtra(tabla, id)) return;
  if (std::find(rejillas.begin(), rejillas.end(), GridActual) == rejillas.end()) return;
  if (tabla.isEmpty() || !ConCambios(tabla)) return;
  RaiseCambios(true);
  std::vector<int> conexiones = dataentry::ConexionesDeLinea(id);
  LeerRegistroAsig(tabla.record(), id);
  for (int n : dataentry::ConexionesDeLinea(id)) conexiones.push_back(n);
  if (tabla.state() == Table::State::Edit) GridActual->setFocus();
  dataentry::RehaceConexiones(conexiones);
}

// ---- connections and departments ----

void TMarcoDatos::DataSourceEstructUpdateData(Table&) {
  gEstadoDocumento.CambioDeDatosPorComprobar();
}

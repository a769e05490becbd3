// The cell-change rules of the grids of assignment-like rows: a row left
// half-typed is finished as the cursor moves on (the placeholder subject "."
// becomes "-", known hours without sessions get the default pattern). The
// rules are shared; the lines and allocation pages apply them to their own grids.

#include "database/datamod.h"
#include "dataentry/datos/lineas.h"
#include "dataentry/marcodatos.h"
#include "dataentry/marcodatos_enlaces.h"
#include "dataentry/marcodatos_interno.h"
#include "dataentry/pagina_depart.h"
#include "platform/widgets/wwdbgrid.h"

using platform::dbase::Table;

namespace {

constexpr char kAsigNueva[] = ".";
constexpr char kAsigNinguna[] = "-";


}  // namespace

// Rule 3: the placeholder subject of a new row becomes "-". True when it did.
bool marcodatos::ReglaMarcador(Table& t) {
  if (marcodatos::Vacia(t) || t.record().asString("ASIG") != kAsigNueva || !t.edit()) return false;
  t.field("ASIG").setString(kAsigNinguna);
  return true;
}

// Rule 4: known hours and no sessions give the default pattern. True when set.
bool marcodatos::ReglaSesiones(Table& t) {
  if (marcodatos::Vacia(t)) return false;
  const platform::dbase::RecordView fila = t.record();
  if (fila.isNull("NHORAS") || !fila.isNull("SESI")) return false;
  const std::string sesiones = dataentry::SesionesPorDefecto(fila.asString("NHORAS"));
  if (sesiones.empty() || !t.edit()) return false;  // 28½ hours or more: no default
  t.field("SESI").setString(sesiones);
  return true;
}

namespace {

// A table that refuses an edit or a post is reported; the row stays as the
// user left it.
using marcodatos::SinFallos;
using marcodatos::ReglaMarcador;
using marcodatos::ReglaSesiones;

}  // namespace

// The rules run from the event loop: a commit or a walk of the tables that
// shows a message meanwhile must not find its rows changed under it.
bool TMarcoDatos::ReglasCeldaCalladas() const { return datos_.CargaMasiva || datos_.Validando || enCommit_; }

void TMarcoDatos::DBGridAsigEstructCellChanged() {
  if (ReglasCeldaCalladas() || TablaActual != &datos_.TablaAsigEstruct) return;
  SinFallos([&] {
    enlaces_->ActualizarVentanaPref();
    if (ReglaMarcador(*TablaActual)) return;
    ReglaSesiones(*TablaActual);
  });
}

void TMarcoDatos::ConectaReglasCelda() {
  for (wwDBGrid* rejilla : {RejillaLineas(kProfes), RejillaLineas(kGrupos), RejillaLineas(kAulas), DBGridConex})
    rejilla->onCellChanged = [this] { DBGridAsigEstructCellChanged(); };
}

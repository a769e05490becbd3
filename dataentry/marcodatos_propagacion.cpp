// The data frame keeps its pages, the engine model and the side windows in
// step while the planner types: the lines of the entity under the cursor,
// a new abbreviation carried everywhere it is named, an edited line or
// allocation row copied into its record, the solution frame following.
// None of these handlers shows a message.

#include <QCheckBox>
#include <QListWidget>
#include <QPointer>

#include "database/datamod.h"
#include "database/estado.h"
#include "database/filas_modelo.h"
#include "database/marcodatos_hooks.h"
#include "dataentry/filtros.h"
#include "dataentry/marcodatos.h"
#include "dataentry/marcodatos_interno.h"
#include "dataentry/ordenes.h"
#include "dataentry/propagacion.h"
#include "engine/cadenas.h"
#include "engine/claves.h"
#include "engine/modelo.h"
#include "platform/qt/texto_qt.h"
#include "platform/ui/uihooks.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/dbnavigator.h"
#include "shell/configuracion.h"
#include "shell/mainform.h"
#include "shell/paneles.h"

using platform::dbase::DataSource;
using platform::dbase::Table;

namespace {

constexpr char kComodin[] = "*";

// What differs between the three entity pages once their lines are shown.
struct SeguimientoEntidad {
  TMarcoDatos::Pagina pagina;
  int* ultimoRegistro;            // the record the refresh last ran for
  const char* paginaSoluc;        // the solution frame's page of the entity
  EntidadSincro entidad;
  bool comodinSinSincro;          // the '*' row moves no solution frame
  bool conEdiciones;              // the '*' row hides the side window and locks the edits
  bool abrevBloqueable;           // the abbreviation edit follows gNoNuevosNomasgProfGrupAula
};

constexpr SeguimientoEntidad kSeguimientos[] = {
    {TMarcoDatos::kProfes, &gUltimoRegProf, "TabProfe", EntidadSincro::Profe, true, true, true},
    {TMarcoDatos::kGrupos, &gUltimoRegGrup, "TabGrupo", EntidadSincro::Grupo, false, false, false},
    {TMarcoDatos::kAulas, &gUltimoRegAula, "TabAula", EntidadSincro::Aula, true, true, false},
};

const SeguimientoEntidad& SeguimientoDe(TMarcoDatos::Pagina pagina) {
  for (const SeguimientoEntidad& s : kSeguimientos)
    if (s.pagina == pagina) return s;
  return kSeguimientos[0];
}

bool Editando(const Table& t) { return t.state() == Table::State::Edit || t.state() == Table::State::Insert; }

// The row holds what the planner changed and has not posted yet.
bool ConCambios(const Table& t) { return Editando(t) && t.modified(); }

// -1 for a row without an ID.
int IdDeFila(const Table& t) {
  if (!t.active() || t.findField("ID") == std::nullopt) return -1;
  const platform::dbase::RecordView fila = t.record();
  const int campo = fila.fieldIndex("ID");
  return fila.isNull(campo) ? -1 : fila.asInteger(campo);
}

// A blank abbreviation names nothing: carried into the lines it would cut
// them off from their entity, so the rename waits for a real one (the
// check of the table reports the blank).
bool ConAbreviatura(const Table& t) {
  return t.record().asString("ABREV").find_first_not_of(' ') != std::string::npos;
}

bool HayMarcoFlotante() {
  if (!MainForm) return false;
  for (int slot = 1; slot < kMaxMarcosSoluc; ++slot)
    if (MainForm->MarcoSolucAbierto[slot]) return true;
  return false;
}

bool SincroMarcado() {
  if (!MainForm) return false;
  const QCheckBox* sincro = MainForm->Paneles().CBSincro;
  return sincro && sincro->isChecked();
}

void RaiseCambios(bool tambienTablas) {
  gDatosModificados = 1;
  gDatosSinComprobar = 1;
  if (tambienTablas) gTablasModificadas = 1;  // "gDatosCambiados"
}

}  // namespace

// Every data source of the frame reaches its handler here.
void TMarcoDatos::EnlazaPropagacion() {
  DataSourceNomAsg.onDataChange = [this](Table& t, int campo) {
    DataSourceNomAsgDataChange(t);
    if (campo >= 0) DBGridNomAsgFieldChanged(t, campo);
  };
  for (DataSource* fuente : {&DataSourceProf, &DataSourceGrup, &DataSourceAula})
    fuente->onDataChange = [this](Table& t, int) { DataSourceEntidadDataChange(t); };
  DataSourceAsig.onDataChange = [this](Table& t, int) { DataSourceAsigDataChange(t); };
  DataSourceAsigEstruct.onDataChange = [this](Table& t, int) { DataSourceAsigEstructDataChange(t); };
  DataSourceAsigProf.onDataChange = [this](Table& t, int) { DataSourceAsigProfDataChange(t); };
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

// ---- subject names ----

void TMarcoDatos::DataSourceNomAsgDataChange(Table& tabla) {
  if (GuardaEstandar()) return;
  if (ConCambios(tabla) && ConAbreviatura(tabla)) {
    RaiseCambios(false);
    const int id = IdDeFila(tabla);
    if (id >= 0) {
      LeerRegistroNomAsg(tabla.record(), id);
      const dataentry::CambiosNombre cambios = dataentry::RenombraNomAsig(id);
      dataentry::GrabaCambios(datos_, cambios);
      // The lines keep their resolved subject; only the allocation rows
      // are matched by abbreviation again.
      if (!cambios.asignaciones.empty()) {
        AsignaClav();
        GrabarTablaAsigDepart();
      }
    }
  }
  // The colour window follows the subject name when it comes with its work.
}

// A subject name that lines use as their activity stays one. The flag is
// put back once the table has told everyone of the change.
void TMarcoDatos::DBGridNomAsgFieldChanged(Table& tabla, int campo) {
  if (tabla.fieldDef(campo).name != "ACTIV" || tabla.record().asInteger(campo) != 0) return;
  const int id = IdDeFila(tabla);
  if (id < 0 || !dataentry::UsadaComoActividad(id)) return;
  QMetaObject::invokeMethod(
      this,
      [this] {
        Table& nombres = datos_.TablaNomAsg;
        if (nombres.state() == Table::State::Browse) nombres.edit();
        if (nombres.state() != Table::State::Browse) nombres.field("ACTIV").setInteger(1);
        platform::ui().messageBox(marcodatos::TextoCp1252("SAtencion", "Atención"),
                                  marcodatos::TextoCp1252("SActividadUsada", "Actividad usada, no se puede desactivar"),
                                  platform::Icon::Warning, platform::Buttons::Ok);
      },
      Qt::QueuedConnection);
}

// ---- teachers, groups, rooms ----

void TMarcoDatos::DataSourceEntidadDataChange(Table& tabla) {
  const PaginaEntidad* p = EntidadDeTabla(tabla);
  if (!p || !EntidadesVista || EntidadesVista != *p->vista || TablaEntidad != &tabla) return;
  if (GuardaEstandar()) return;
  const int id = IdDeFila(tabla);
  if (InsertandoOtra(tabla, id)) return;
  FiltraLineas(*p);
  if (datos_.Sincronizando) return;
  const SeguimientoEntidad& s = SeguimientoDe(p->pagina);
  SincronizaSolucion(s.paginaSoluc, s.entidad, s.comodinSinSincro);
  AsignaClav();
  if (ConCambios(tabla) && id >= 0 && ConAbreviatura(tabla)) PropagaNombre(*p, tabla, id);
  RefrescaRegistro(*p, tabla);
}

void TMarcoDatos::SincronizaSolucion(const char* paginaSoluc, EntidadSincro entidad, bool comodinSinSincro) {
  if (!MarcoSoluc || MarcoSoluc->PaginaActual() != QLatin1String(paginaSoluc)) return;
  if (!SincroMarcado() || HayMarcoFlotante()) return;
  const std::string abrev = AbrevActual(entidad);
  if (comodinSinSincro && abrev == kComodin) return;
  datos_.Sincronizando = 1;
  MarcoSoluc->LocalizaEntidad(entidad, abrev);
  datos_.Sincronizando = 0;
}

// The new abbreviation reaches every line, allocation and department row
// that names the entity, before the row is posted.
void TMarcoDatos::PropagaNombre(const PaginaEntidad& p, Table& tabla, int id) {
  std::optional<CargaMasiva> carga(std::in_place, datos_);
  RaiseCambios(false);
  const platform::dbase::RecordView fila = tabla.record();
  dataentry::CambiosNombre cambios;
  switch (p.tipo) {
    case dataentry::TipoEntidad::Profe:
      LeerRegistroProf(fila, id);
      cambios = dataentry::RenombraProfe(id);
      break;
    case dataentry::TipoEntidad::Grupo:
      LeerRegistroGrup(fila, id);
      cambios = dataentry::RenombraGrupo(id);
      break;
    case dataentry::TipoEntidad::Aula: {
      const std::string viejo = gAulas && id < gMaxAulas ? std::string(TextoCampo(gAulas[id].ABREV)) : std::string();
      LeerRegistroAula(fila, id);
      cambios = dataentry::RenombraAula(id, viejo);
      break;
    }
  }
  dataentry::GrabaCambios(datos_, cambios);
  if (!cambios.asignaciones.empty() || !cambios.departamentos.empty()) GrabarTablaAsigDepart();
  if (!cambios.Vacio()) AsignaClav();
  carga.reset();
  Renumerar();
}

// Once per record: the side window and the header's edits follow the row,
// the lines grid lets go of its line, the teacher's allocations are listed.
void TMarcoDatos::RefrescaRegistro(const PaginaEntidad& p, Table& tabla) {
  const SeguimientoEntidad& s = SeguimientoDe(p.pagina);
  const int registro = static_cast<int>(tabla.recordNumber());
  if (registro == *s.ultimoRegistro) return;
  *s.ultimoRegistro = registro;
  if (s.conEdiciones) MuestraEdicionesEntidad(p, tabla.record().asString("ABREV") != kComodin, s.abrevBloqueable);
  SueltaLinea();
  RefrescaVentanaPref();
  if (p.pagina == kProfes) ListarAsigProf();
  if (auto* navegador = findChild<QWidget*>(QString::fromLatin1(p.navegador))) navegador->update();
}

// The '*' row is no entity of its own: its header cannot be edited and it
// has no preferences.
void TMarcoDatos::MuestraEdicionesEntidad(const PaginaEntidad& p, bool entidadPropia, bool abrevBloqueable) {
  if (!FormPref) return;
  FormPref->setVisible(entidadPropia);
  for (const EdicionEntidad& e : p.ediciones) {
    auto* control = findChild<QWidget*>(QString::fromLatin1(e.nombre));
    if (!control) continue;
    const bool esAbrev = std::string_view(e.campo) == "ABREV";
    control->setEnabled(entidadPropia && !(esAbrev && abrevBloqueable && gNoNuevosNomasgProfGrupAula));
  }
}

void TMarcoDatos::ListarAsigProf() {
  if (!LBAsigProf) return;
  LBAsigProf->clear();
  const Table& profes = datos_.TablaProf;
  if (!profes.active() || profes.isEmpty()) return;
  for (const std::string& item : dataentry::ResumenAsigProf(profes.record().asString("ABREV")))
    LBAsigProf->addItem(DeCp1252(item));
}

// ---- lines and allocations ----

void TMarcoDatos::DataSourceAsigDataChange(Table& tabla) { LineaCambiada(tabla, {DBGridAsig}); }

void TMarcoDatos::DataSourceAsigEstructDataChange(Table& tabla) {
  LineaCambiada(tabla, {DBGridAsigProf, DBGridAsigGrup, DBGridAsigAula, DBGridConex});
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

void TMarcoDatos::DataSourceAsigProfDataChange(Table& tabla) {
  if (datos_.CargaMasiva || datos_.Validando) return;
  if (GridActual != DBGridAsigDeProf || !ConCambios(tabla)) return;
  RaiseCambios(true);
  const int id = TablaActual ? IdDeFila(*TablaActual) : -1;
  if (id >= 0) LeerRegistroAsigProf(TablaActual->record(), id);
  if (tabla.state() == Table::State::Edit) GridActual->setFocus();
}

// ---- connections and departments ----

void TMarcoDatos::DataSourceEstructUpdateData(Table&) {
  gDatosModificados = 1;
  gDatosSinComprobar = 1;
}

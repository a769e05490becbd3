// The data frame's small services: the jump from a row of the errors list
// to the row and column it is about, the entity navigators' focus rules and
// the focus of the lines grids.

#include <QAction>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>
#include <QTabWidget>
#include <QComboBox>

#include "database/componentes.h"
#include "database/datamod.h"
#include "dataentry/datos/departamentos_lineas.h"
#include "dataentry/datos/ordenes.h"
#include "dataentry/datos/propagacion.h"
#include "dataentry/marcodatos.h"
#include "dataentry/marcodatos_interno.h"
#include "dialogs/formparagen.h"
#include "engine/claves.h"
#include "engine/modelo.h"
#include "engine/validacion.h"
#include "platform/widgets/wwdbgrid.h"
#include "platform/widgets/wwdbnavigator.h"
#include "shell/mainform.h"

using platform::dbase::Table;

namespace {

constexpr char kTablaMarcosHorarios[] = "MARCOSHORARIOS";

}  // namespace

// The grid column an errors row names (its table, its row LINEA and its
// ITEM); "" leaves the column as it is.
using ColumnaDeError = std::string (*)(const TDataMod& datos, const Table& t, int linea, int item);

// Where a row of the errors list takes the planner.
struct TMarcoDatos::SaltoError {
  const char* tabla;  // TABLA of the errors row
  TMarcoDatos::Pagina pagina;
  Table TDataMod::*datos;
  bool porNumero;          // the table is put in the order of its numbers N first
  ColumnaDeError columna;  // null: the column stays
};

namespace {

using SaltoError = TMarcoDatos::SaltoError;

// The field at position item + 1 of the table's grid columns (its file's
// fields when the component lists none); "" when there is none.
std::string CampoDeItem(const TDataMod& datos, const Table& t, int, int item) {
  const std::size_t posicion = static_cast<std::size_t>(item) + 1;
  if (item < -1) return {};
  const std::vector<database::Columna>& columnas = datos.Definicion(t).columnas;
  if (!columnas.empty()) return posicion < columnas.size() ? columnas[posicion].campo : std::string();
  if (!t.active() || static_cast<int>(posicion) >= t.fieldCount()) return {};
  return t.fieldDef(static_cast<int>(posicion)).name;
}

// How many rows before the current one of the errors list are about the
// same table, row and item.
int OrdenEntreIguales(const Table& errores) {
  const platform::dbase::RecordView actual = errores.record();
  int orden = 0;
  for (int i = 0; i < errores.currentRow(); ++i) {
    const platform::dbase::RecordView r = errores.recordAt(i);
    if (r.asString("TABLA") == actual.asString("TABLA") && r.asInteger("LINEA") == actual.asInteger("LINEA") &&
        r.asInteger("ITEM") == actual.asInteger("ITEM"))
      ++orden;
  }
  return orden;
}

// A department line's errors share their ITEMs among columns: the line in
// memory tells which one the row is about.
std::string CampoDeLineaDepart(const TDataMod& datos, const Table& t, int linea, int item) {
  if (linea < 0 || !t.active() || t.isEmpty()) return {};
  const int id = t.recordAt(std::min(linea, t.recordCount() - 1)).asInteger("ID");
  if (!gAsigDepart || id < 0 || id >= gMaxAsigDepart || gAsigDepart[id].ID != id) return {};
  return dataentry::CampoDeErrorDepart(gAsigDepart[id], item, OrdenEntreIguales(datos.TablaErrores));
}

constexpr SaltoError kSaltos[] = {
    {"NOMASG", TMarcoDatos::kNomAsg, &TDataMod::TablaNomAsg, false, CampoDeItem},
    {"ASIG", TMarcoDatos::kAsig, &TDataMod::TablaAsig, false, CampoDeItem},
    {"ASIGPROF", TMarcoDatos::kAsigProf, &TDataMod::TablaAsigProf, false, CampoDeItem},
    {"GRUPOS", TMarcoDatos::kGrupos, &TDataMod::TablaGrup, true, nullptr},
    {"PROFES", TMarcoDatos::kProfes, &TDataMod::TablaProf, true, nullptr},
    {"AULAS", TMarcoDatos::kAulas, &TDataMod::TablaAula, true, nullptr},
    {"DEPART", TMarcoDatos::kDepart, &TDataMod::TablaAsigDepart, false, CampoDeLineaDepart},
};

// Calls back on a double click in a view's viewport, once the view has done
// with the click (its press makes the clicked row current); the view's own
// double-click signal does not come when the press reset its model.
class AlDobleClic : public QObject {
 public:
  AlDobleClic(QWidget* vista, std::function<void()> accion) : QObject(vista), accion_(std::move(accion)) {
    vista->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* evento) override {
    if (evento->type() == QEvent::MouseButtonDblClick) QTimer::singleShot(0, this, accion_);
    return false;
  }

 private:
  std::function<void()> accion_;
};

const SaltoError* SaltoDe(const std::string& tabla) {
  for (const SaltoError& s : kSaltos)
    if (tabla == s.tabla) return &s;
  return nullptr;
}

}  // namespace

// ---- the errors list ----

// A double click on an error.
void TMarcoDatos::EnlazaErrores() { new AlDobleClic(gridErrores->viewport(), [this] { gridErroresDblClick(); }); }

void TMarcoDatos::gridErroresDblClick() {
  Table& errores = datos_.TablaErrores;
  if (!errores.active() || errores.isEmpty()) return;
  const platform::dbase::RecordView fila = errores.record();
  const std::string tabla = fila.asString("TABLA");
  const int linea = fila.asInteger("LINEA");
  const int item = fila.asInteger("ITEM");
  if (tabla == kTablaMarcosHorarios) {
    RevisaMarcosHorarios();
    return;
  }
  if (const SaltoError* salto = SaltoDe(tabla)) SaltaA(*salto, linea, item);
  RefrescaVentanaPref();
}

void TMarcoDatos::SaltaA(const SaltoError& salto, int linea, int item) {
  Table& t = datos_.*salto.datos;
  // LINEA counts in the whole table in its sort order, filtered or not.
  if (salto.pagina == kAsig) QuitaFiltrosAsig();
  MuestraPagina(salto.pagina);
  if (!t.active()) return;
  if (salto.porNumero) {
    Table* const actual = TablaActual;
    TablaActual = &t;
    OrdenaTablaActual("N");
    TablaActual = actual;
  }
  t.first();
  // The column first: the grid puts its cell on the row it shows, which
  // may not yet be the one the table moves to. The cursor stays on the
  // field at fault, scrolled into sight.
  if (salto.columna && GridActual) GridActual->setCurrentField(salto.columna(datos_, t, linea, item));
  if (linea > 0) t.moveBy(linea);
}

// The advanced filter and the quick filter both go, and the lines are put
// back in the page's order and numbered.
void TMarcoDatos::QuitaFiltrosAsig() {
  QuitaCriteriosFiltro();
  for (const auto& [nombre, etiqueta] : marcodatos::kCombosFiltro)
    if (auto* combo = findChild<QComboBox*>(QString::fromLatin1(nombre))) combo->setCurrentText(QString());
  Table& lineas = datos_.TablaAsig;
  if (!lineas.active()) return;
  lineas.clearFilter();
  Table* const actual = TablaActual;
  TablaActual = &lineas;
  OrdenaTablaActual(gOrdenAsig);
  Renumerar();
  TablaActual = actual;
}

// A time-frame error: the general parameters are edited, and the time frames
// checked again on their own.
void TMarcoDatos::RevisaMarcosHorarios() {
  auto* dialogo = new TFormParaGen(this);
  FormParaGen = dialogo;
  if (MainForm) MainForm->TraducirForm(dialogo);
  while (dialogo->exec() == TFormParaGen::kOtraVez) {
  }
  delete dialogo;
  marcodatos::LimpiarErrores();
  AsignaClav();
  CompruebaMarcosHorarios();
  gridErrores->viewport()->update();
  marcodatos::AjustarPanelSol();
}

// ---- the lines grids of the entity and connection pages ----

void TMarcoDatos::DBGridAsigEstructEnter() {
  gLineasConFoco = 1;
  DesactivarEdicion();
  if (TablaActual && TablaActual->active() && TablaActual->isEmpty()) TablaActual->insert();
  if (GridActual) GridActual->goToFirstColumn();
  HabilitaEdicion({"MSuprimirLinea", "MInsertar", "MDuplicarLinea"}, true);
}

void TMarcoDatos::DBGridAsigEstructExit() {
  RefrescaVentanaPref();
  SueltaLinea();
}

// The lines grid lets go of its line: no line clipboard, no marks.
void TMarcoDatos::SueltaLinea() {
  gLineasConFoco = 0;
  if (GridActual) {
    GridActual->goToFirstColumn();
    GridActual->unselectAll();
    GridActual->viewport()->update();
  }
  HabilitaEdicion({"MPegar", "MCortar", "MCopiar", "MRecuperarLinea", "MEnviaraDepart"}, false);
}

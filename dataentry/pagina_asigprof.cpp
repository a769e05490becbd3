// The "Asig. de prof." page: showing it writes the allocations of the model
// into TablaAsigProf, and a changed row is read back into its record.

#include "dataentry/pagina_asigprof.h"

#include <QPointer>

#include "database/datamod.h"
#include "database/estado.h"
#include "database/filas_modelo.h"
#include "dataentry/datos/nivcur.h"
#include "dataentry/datos/ordenes.h"
#include "dataentry/marcodatos.h"
#include "dataentry/marcodatos_interno.h"
#include "platform/widgets/wwdbgrid.h"
#include "shell/mainform.h"

using platform::dbase::Table;
using platform::widgets::wwDBGrid;

namespace dataentry {

// The grid pointer stays null until Construye runs, so Rejilla must not be relied on before that.
PaginaAsigProf::PaginaAsigProf(TMarcoDatos& marco, TDataMod& datos) : PaginaMarco(marco, datos) {}

QWidget* PaginaAsigProf::Construye() {
  return marcodatos::PaginaConRejilla("TabAsigProf", DBGridAsigDeProf, "DBGridAsigDeProf");
}

// Construye must have run, since the grid is dereferenced here. Both handlers capture this, so the
// page has to outlive their use.
void PaginaAsigProf::Conecta() {
  DataSourceAsigProf.onDataChange = [this](Table& t, int) { DataSourceAsigProfDataChange(t); };
  DBGridAsigDeProf->onCellChanged = [this] { DBGridAsigDeProfCellChanged(); };
}

// The allocation page: memory is the reference, so its table is written
// again every time it shows.
void PaginaAsigProf::TabAsigProfShow() {
  marco_.CrearTablaNivCur(dataentry::kSoloCursos);
  // If the page is already current, its rows are not written again; the level and course table
  // above is requested in either case.
  if (marco_.GridActual == DBGridAsigDeProf) return;
  for (QPointer<QWidget>* lateral : {&FormDistriConex, &FormColorNomAsg, &FormInfoSesion, &FormPref})
    if (*lateral) (*lateral)->hide();
  // The rows are written while GridActual is still another grid, so DataSourceAsigProfDataChange
  // ignores the changes instead of reading them back into the model.
  GrabarTablaAsigProf(datos_);
  marco_.TablaActual = &datos_.TablaAsigProf;
  marco_.TablaEntidad = nullptr;
  marco_.GridActual = DBGridAsigDeProf;
  marco_.AbreTablas({marco_.TablaActual});
  marco_.DesactivarEdicion();
  marco_.HabilitaEdicion({"MBuscar", "MSuprimirLinea", "MInsertar", "MDuplicarLinea"}, true);
  marco_.OrdenaTablaActual(gOrdenAsigProf);
}

void PaginaAsigProf::TabAsigProfEnter() {
  if (marco_.TablaActual) marco_.TablaActual->clearFilter();
  for (QPointer<QWidget>* lateral : {&FormDistriConex, &FormColorNomAsg, &FormInfoSesion, &FormPref})
    if (*lateral) (*lateral)->hide();
}

void PaginaAsigProf::DataSourceAsigProfDataChange(Table& tabla) {
  // During a mass load or a validation the changes do not come from the planner, and must neither
  // mark the document as changed nor reach the records.
  if (datos_.CargaMasiva || datos_.Validando) return;
  if (marco_.GridActual != DBGridAsigDeProf || !marcodatos::ConCambios(tabla)) return;
  marcodatos::RaiseCambios(true);
  // Without a current table the id is -1, and a negative id leaves the model untouched.
  const int id = marco_.TablaActual ? marcodatos::IdDeFila(*marco_.TablaActual) : -1;
  if (id >= 0) LeerRegistroAsigProf(marco_.TablaActual->record(), id);
  if (tabla.state() == Table::State::Edit) marco_.GridActual->setFocus();
}

void PaginaAsigProf::DBGridAsigDeProfCellChanged() {
  if (marco_.ReglasCeldaCalladas() || marco_.TablaActual != &datos_.TablaAsigProf) return;
  marcodatos::SinFallos([&] {
    // The row is posted just when the placeholder rule reports that it acted; otherwise it stays
    // in its present state.
    if (marcodatos::ReglaMarcador(*marco_.TablaActual)) marco_.TablaActual->post();
  });
}

}  // namespace dataentry

// The "Nombres de asig" page: entering it, and the subject names that reach
// their records while the planner types.

#include "dataentry/pagina_nomasg.h"

#include <QLayout>

#include "database/datamod.h"
#include "database/estado.h"
#include "database/filas_modelo.h"
#include "dataentry/controles_deseos.h"
#include "dataentry/datos/nivcur.h"
#include "dataentry/datos/ordenes.h"
#include "dataentry/datos/propagacion.h"
#include "dataentry/marcodatos.h"
#include "dataentry/marcodatos_interno.h"
#include "dataentry/regla_abrev.h"
#include "engine/claves.h"
#include "engine/modelo.h"
#include "engine/preferencias.h"
#include "platform/ui/uihooks.h"
#include "platform/widgets/wwdbgrid.h"

using marcodatos::ConAbreviatura;
using marcodatos::ConCambios;
using marcodatos::IdDeFila;
using marcodatos::RaiseCambios;
using platform::dbase::Table;

namespace dataentry {

// Shows the subject names in a grid and carries what is typed there into gNomAsig, then into the
// rows that use the name. Construye makes the grid and the day-spreading control, and Conecta has
// to follow it, since it hangs a handler on that control. From then on the data source drives the
// page: a change refreshes the control, copies the row into the model and, when it names a field,
// guards the activity flag. TabNomAsgShow points the frame's current table and grid at this page;
// TabNomAsgExit flushes the table.
PaginaNomAsg::PaginaNomAsg(TMarcoDatos& marco, TDataMod& datos) : PaginaMarco(marco, datos) {}

QWidget* PaginaNomAsg::Construye() {
  QWidget* pagina = marcodatos::PaginaConRejilla("TabNomAsg", DBGridNomAsg, "DBGridNomAsg");
  RepartoDiasAsig = new ControlRepartoDias(
      QStringLiteral("Preferir que las sesiones de esta asignatura caigan en días distintos en cada grupo"),
      "CBRepartoDiasAsig", pagina);
  RepartoDiasAsig->setObjectName(QStringLiteral("RepartoDiasAsig"));
  pagina->layout()->addWidget(RepartoDiasAsig);
  return pagina;
}

void PaginaNomAsg::Conecta() {
  reglaAbrev_.emplace(datos_.TablaNomAsg, ReglaDeAbrev(datos_, ClaseAbrev::NomAsig));
  DataSourceNomAsg.onDataChange = [this](Table& t, int campo) {
    MuestraRepartoDias(t);
    DataSourceNomAsgDataChange(t);
    // A negative campo names no field, and the handler uses campo as an index into the field
    // definitions, so such a change must not reach it.
    if (campo >= 0) DBGridNomAsgFieldChanged(t, campo);
  };
  RepartoDiasAsig->alCambiar = [this](int peso) {
    const int id = IdDeFila(datos_.TablaNomAsg);
    // The row's id doubles as the index into gNomAsig. The record must carry that same ID, or the
    // slot does not belong to this row and the weight is dropped.
    if (!gNomAsig || id < 0 || id >= gMaxNomAsig || gNomAsig[id].ID != id) return;
    PonPesoRepartoDias(gNomAsig[id], peso);
    gEstadoDocumento.CambioDeDatos();
  };
}

void PaginaNomAsg::MuestraRepartoDias(Table& tabla) {
  const int id = tabla.active() ? IdDeFila(tabla) : -1;
  const bool conAsig = gNomAsig && id >= 0 && id < gMaxNomAsig && gNomAsig[id].ID == id;
  // Without a matching record the control gets weight 0 and false, so the wish of the previous row
  // does not linger.
  RepartoDiasAsig->Muestra(conAsig ? PesoRepartoDias(gNomAsig[id]) : 0, conAsig);
}

void PaginaNomAsg::TabNomAsgShow() {
  marco_.CrearTablaNivCur(dataentry::kConNiveles);
  marco_.TablaActual = &datos_.TablaNomAsg;
  marco_.TablaEntidad = nullptr;
  marco_.GridActual = DBGridNomAsg;
  marco_.DesactivarEdicion();
  marco_.HabilitaEdicion({"MBuscar"}, true);
  if (!gNoNuevosNomasgProfGrupAula) marco_.HabilitaEdicion({"MSuprimirLinea", "MInsertar"}, true);
  marco_.AbreTablas({&datos_.TablaNomAsg});
  // An empty row to type in is added when both the model and the open table have no names at all.
  if (gNumNomAsig == 0 && datos_.TablaNomAsg.active() && datos_.TablaNomAsg.isEmpty()) datos_.TablaNomAsg.append();
  marco_.OrdenaTablaActual(gOrdenNomAsg);
  marco_.Renumerar();
}

void PaginaNomAsg::TabNomAsgExit() {
  Table& t = datos_.TablaNomAsg;
  if (t.active()) t.flushBuffers();
}

void PaginaNomAsg::DataSourceNomAsgDataChange(Table& tabla) {
  if (marco_.GuardaEstandar()) return;
  // A row still without an abbreviation is held back, so a half-typed name does not reach the
  // model.
  if (ConCambios(tabla) && ConAbreviatura(tabla)) {
    RaiseCambios(false);
    const int id = IdDeFila(tabla);
    if (id >= 0) {
      // The record takes the new text first: RenombraNomAsig is handed the id alone and finds the
      // name through it.
      LeerRegistroNomAsg(tabla.record(), id);
      const dataentry::CambiosNombre cambios = dataentry::RenombraNomAsig(id);
      dataentry::GrabaCambios(datos_, cambios);
      // The lines keep their resolved subject; only the allocation rows
      // are matched by abbreviation again.
      if (!cambios.asignaciones.empty()) {
        AsignaClav();
        marco_.GrabarTablaAsigDepart();
      }
    }
  }
  // The colour window follows the subject name when it comes with its work.
}

// A subject name that lines use as their activity stays one. The flag is
// put back once the table has told everyone of the change.
void PaginaNomAsg::DBGridNomAsgFieldChanged(Table& tabla, int campo) {
  if (tabla.fieldDef(campo).name != "ACTIV" || tabla.record().asInteger(campo) != 0) return;
  const int id = IdDeFila(tabla);
  if (id < 0 || !dataentry::UsadaComoActividad(id)) return;
  QMetaObject::invokeMethod(
      &marco_,
      [this] {
        Table& nombres = datos_.TablaNomAsg;
        if (nombres.state() == Table::State::Browse) nombres.edit();
        // Written only if edit() really left Browse. Should the write report a change in turn, the
        // value is 1 and the test for 0 at the top ends it there.
        if (nombres.state() != Table::State::Browse) nombres.field("ACTIV").setInteger(1);
        platform::ui().messageBox(marcodatos::TextoCp1252("SAtencion", "Atención"),
                                  marcodatos::TextoCp1252("SActividadUsada", "Actividad usada, no se puede desactivar"),
                                  platform::Icon::Warning, platform::Buttons::Ok);
      },
      Qt::QueuedConnection);
}

}  // namespace dataentry

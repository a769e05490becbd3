/*
 * Runs the timetable reports of the solution frame. Both entry points find the layout for the
 * current view, ask for the options, translate them into the report's own structure and start it;
 * a missing layout or a cancelled dialog ends the run. ImprimirHorario also needs a table of its
 * own and the entity now on screen. Texts cross from Qt strings to Windows-1252 on the way to the
 * report.
 */
#include "printing/orden/imprimir_horarios.h"

#include <cstdint>
#include <optional>
#include <string>

#include "database/datamod.h"
#include "database/filas_comun.h"
#include "engine/cadenas.h"
#include "platform/dbase/table.h"
#include "platform/qt/texto_qt.h"
#include "platform/ui/uihooks.h"
#include "printing/dialogos/formselecimprimir.h"
#include "printing/horarios/informe_horario.h"
#include "printing/horarios/informe_horarios.h"
#include "shell/config/centro.h"
#include "shell/mainform.h"
#include "shell/traducir.h"
#include "solutions/lista_departamentos.h"
#include "solutions/marcosoluc.h"

namespace {

QStringList Departamentos() { return DataMod ? ListaDepartamentos(DataMod->TablaDepart) : QStringList(); }

TFiltroMarcos VerMarcosAula() {
  const auto* marco = dynamic_cast<const TMarcoSoluc*>(MarcoSoluc);
  // Without a solution frame of this class the filter keeps its default values.
  return marco ? marco->EstadoVista().VerMarcosAula : TFiltroMarcos{};
}

// The options the dialog was accepted with, as the report reads them; the
// range takes a text that is not a number as 0 (no range).
TOpcionesHorarios Opciones(const TSeleccionImpresion& s) {
  TOpcionesHorarios o;
  // Surrounding blanks are dropped first: " 5 " gives 5, while "5a" gives 0.
  o.filas.desde = s.desde.trimmed().toInt();
  o.filas.hasta = s.hasta.trimmed().toInt();
  o.filas.abreviaturas = ACp1252(s.abreviaturas);
  o.filas.departamento = ACp1252(s.departamento);
  o.centro = ACp1252(s.centro);
  o.verMarcosAula = VerMarcosAula();
  return o;
}

// The print options of the layout, asked in the dialog; nothing when it is
// cancelled. A centre name typed there is kept.
std::optional<TSeleccionImpresion> PideOpciones(TFormatoHorario& formato) {
  std::optional<TSeleccionImpresion> seleccion;
  {
    // The inner block destroys the dialog before the events are processed and the report begins.
    TFormSelecImprimir dialogo(formato, MarcoSoluc->PaginaActual(), Departamentos(), MainForm);
    FormSelecImprimir = &dialogo;
    TraducirForm(&dialogo);
    dialogo.FijaCentro(DeCp1252(NombreCentro()));
    const bool aceptado = dialogo.exec() == QDialog::Accepted;
    // The global is cleared before the result is examined, so it holds no pointer to the dialog on
    // either way out.
    FormSelecImprimir = nullptr;
    if (!aceptado) return seleccion;
    seleccion = dialogo.Seleccion();
  }
  const std::string centro = ACp1252(seleccion->centro);
  // Compared in the encoding the name is kept in, and saved only when it differs, so accepting the
  // dialog unchanged writes nothing.
  if (centro != NombreCentro()) GuardaNombreCentro(centro);
  // Lets pending events, such as repainting where the dialog stood, run before the report takes
  // over.
  platform::ui().processEvents();
  return seleccion;
}

TTipoVista VistaActual() { return static_cast<TTipoVista>(MarcoSoluc->TTipoVista()); }

// The abbreviation of the entity the solution frame shows now.
std::string AbrevActual(TTipoVista vista) {
  const auto* marco = dynamic_cast<const TMarcoSoluc*>(MarcoSoluc);
  // The index is checked against the number of entities of the view: with 30 of them, 0 to 29 are
  // valid, and -1 or 30 gives an empty abbreviation.
  if (!marco || marco->EntidadActual < 0 || marco->EntidadActual >= NumEntidadesVista(vista)) return {};
  return std::string(TextoCampo(ArrayVista(vista)[marco->EntidadActual].ABREV));
}

// The data module's table of the kind: its file and its order.
platform::dbase::Table* TablaDe(TTipoVista vista) {
  // Dereferences the data module, so the caller must have checked it. A view of any other kind
  // gives null, which ends the run.
  switch (vista) {
    case kVistaProfe: return &DataMod->TablaProf;
    case kVistaGrupo: return &DataMod->TablaGrup;
    case kVistaAula: return &DataMod->TablaAula;
    default: return nullptr;
  }
}

}  // namespace

void ImprimirHorarios() {
  if (!MarcoSoluc) return;
  const TTipoVista vista = VistaActual();
  TFormatoHorario* formato = FormatoDeHorarios(vista);
  if (!formato) return;
  // Noted before the dialog receives the layout, so the report gets the value from before the
  // choice as well as the layout after it.
  const std::uint8_t enColorAntes = formato->EnColor;
  const auto seleccion = PideOpciones(*formato);
  if (!seleccion) return;
  ImprimirHorarios(vista, Opciones(*seleccion), enColorAntes, MainForm);
}

void ImprimirHorario() {
  if (!MarcoSoluc || !DataMod) return;
  const TTipoVista vista = VistaActual();
  TFormatoHorario* formato = FormatoDeHorario(vista);
  platform::dbase::Table* componente = TablaDe(vista);
  if (!formato || !componente) return;
  const std::uint8_t enColorAntes = formato->EnColor;
  const auto seleccion = PideOpciones(*formato);
  if (!seleccion) return;
  TOpcionesHorario opciones;
  // Fills the part that both reports share by assigning to the base; the two fields that only this
  // report has follow.
  static_cast<TOpcionesHorarios&>(opciones) = Opciones(*seleccion);
  opciones.soloActual = seleccion->soloActual;
  opciones.actual = AbrevActual(vista);
  // The report walks a separate table object, so the data module's own table is not the one moved
  // through the records. The index name is set before opening, so the records come in the order of
  // the data frame.
  platform::dbase::Table Tabla(DataMod->Sesion());
  Tabla.setIndexName(componente->indexName());
  database::AbreComo(Tabla, *componente);
  ImprimirHorario(vista, Tabla, opciones, enColorAntes, MainForm);
  // Closed only after ImprimirHorario returns, since the report reads from it.
  Tabla.close();
}

#include "printing/orden/imprimir_horarios.h"

#include <cstdint>
#include <memory>

#include "database/datamod.h"
#include "platform/qt/texto_qt.h"
#include "platform/ui/uihooks.h"
#include "printing/dialogos/formselecimprimir.h"
#include "printing/horarios/informe_horarios.h"
#include "shell/centro.h"
#include "shell/mainform.h"
#include "shell/traducir.h"
#include "solutions/lista_departamentos.h"
#include "solutions/marcosoluc.h"

namespace {

QStringList Departamentos() { return DataMod ? ListaDepartamentos(DataMod->TablaDepart) : QStringList(); }

TFiltroMarcos VerMarcosAula() {
  const auto* marco = dynamic_cast<const TMarcoSoluc*>(MarcoSoluc);
  return marco ? marco->EstadoVista().VerMarcosAula : TFiltroMarcos{};
}

// The options the dialog was accepted with, as the report reads them; the
// range takes a text that is not a number as 0 (no range).
TOpcionesHorarios Opciones(const TSeleccionImpresion& s) {
  TOpcionesHorarios o;
  o.filas.desde = s.desde.trimmed().toInt();
  o.filas.hasta = s.hasta.trimmed().toInt();
  o.filas.abreviaturas = ACp1252(s.abreviaturas);
  o.filas.departamento = ACp1252(s.departamento);
  o.centro = ACp1252(s.centro);
  o.verMarcosAula = VerMarcosAula();
  return o;
}

}  // namespace

void ImprimirHorarios() {
  if (!MarcoSoluc) return;
  const TTipoVista vista = static_cast<TTipoVista>(MarcoSoluc->TTipoVista());
  TFormatoHorario* formato = FormatoDeHorarios(vista);
  if (!formato) return;
  const std::uint8_t enColorAntes = formato->EnColor;
  TOpcionesHorarios opciones;
  {
    TFormSelecImprimir dialogo(*formato, MarcoSoluc->PaginaActual(), Departamentos(), MainForm);
    FormSelecImprimir = &dialogo;
    TraducirForm(&dialogo);
    dialogo.FijaCentro(DeCp1252(NombreCentro()));
    if (dialogo.exec() != QDialog::Accepted) return;
    opciones = Opciones(dialogo.Seleccion());
  }
  if (opciones.centro != NombreCentro()) GuardaNombreCentro(opciones.centro);
  platform::ui().processEvents();
  ImprimirHorarios(vista, opciones, enColorAntes, MainForm);
}

/*
 * Joins the main window and the generation dialog to the subsystems above the shell by filling
 * tables of callbacks. GanchosPalvex drives it: the Cablea functions write the global hooks or add
 * to the Ganchos being built, and the finished struct goes back by value. The lambdas read
 * MainForm, MarcoDatos, MarcoSoluc, DataMod and FormGenerar when they are called, not when they
 * are stored, so the wiring can run before the window or its frames exist. That is also why those
 * that follow such a pointer test it for null first.
 */
#include "app/cableado.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>

#include "database/datamod.h"
#include "dataentry/asistente_datos.h"
#include "dataentry/marcodatos.h"
#include "dialogs/formparagen.h"
#include "dialogs/marcoplanti.h"
#include "exchange/formconfignube.h"
#include "exchange/formfundir.h"
#include "exchange/formnube.h"
#include "exchange/formquorvestriel.h"
#include "exchange/nube/ajustes_nube.h"
#include "exchange/orden_exportar.h"
#include "exchange/orden_importar.h"
#include "generation/dialogos/formasistentegenerar.h"
#include "generation/dialogos/formgenerar.h"
#include "generation/dialogos/formincidencias.h"
#include "generation/dialogos/formpesos.h"
#include "generation/dialogos/formvercambios.h"
#include "guardias/ventana_guardias.h"
#include "platform/ini/secrets.h"
#include "platform/keychain/keychain.h"
#include "printing/asignatura/formselecasig.h"
#include "printing/dialogos/formconfcelda.h"
#include "printing/orden/imprimir_calidad.h"
#include "printing/orden/orden_imprimir.h"
#include "publishing/dialogo_publicar.h"
#include "shell/archivos/archivo_horario.h"
#include "shell/archivos/estados.h"
#include "shell/comandos_archivo.h"
#include "shell/config/centro.h"
#include "shell/config/respaldo.h"
#include "shell/formacercade.h"
#include "shell/formestados.h"
#include "shell/formrespaldo.h"
#include "shell/ganchos.h"
#include "shell/mainform.h"
#include "shell/marcos.h"
#include "shell/traducir.h"
#include "solutions/marcosoluc.h"
#include "solutions/servicios.h"
#include "solutions/servicios_edicion.h"

namespace {

// Without a main window there are no frames to count. Otherwise one nonzero entry in the array is
// enough: 0, 0, 1 gives true and 0, 0, 0 gives false.
bool HayMarcoSoluciones() {
  if (!MainForm) return false;
  return std::any_of(std::begin(MainForm->MarcoSolucAbierto), std::end(MainForm->MarcoSolucAbierto),
                     [](int abierto) { return abierto != 0; });
}

// What the generation dialog asks of the main window and its frames.
void CableaGeneracion() {
  // A reference, so each assignment below lands in the global the dialog reads; a copy would be
  // lost on return.
  GanchosGenerar& g = gGanchosGenerar;
  // With no data frame open this does nothing and reports nothing, unlike ComprobarDatos below,
  // which answers false.
  g.TablasAMemoria = [] {
    if (MarcoDatos) MarcoDatos->TablasAMemoria();
  };
  // A missing data frame counts as a failed check, so the caller cannot take "nothing to check"
  // for valid data.
  g.ComprobarDatos = [] { return MarcoDatos && MarcoDatos->ComprobarDatos() != 0; };
  g.MuestraTabNomAsg = [] {
    if (MarcoDatos) MarcoDatos->MostrarTabNomAsg();
  };
  g.TraducirForm = [](QWidget& form) { TraducirForm(&form); };
  g.HayMarcoSoluciones = HayMarcoSoluciones;
  g.NuevoMarcoSoluciones = [] {
    if (MainForm) MainForm->NuevoMarcoSoluciones();
  };
  g.ActualizarVista = [] {
    if (MarcoSoluc) MarcoSoluc->ActualizarVista();
  };
  // The same save as the menu's, with the recent files and the settings file.
  g.SalvarDatos = [] { return comandos_archivo::SalvarHorario(nullptr) == 1; };
  g.ActualizarTitulo = [] {
    if (MainForm) MainForm->ActualizarTitulo();
  };
  g.MostrarMarcoDatos = [] {
    if (MainForm) MainForm->MostrarMarcoDatos(0);
  };
  // FormGenerar is read at the moment of the call, so the function receives the generation dialog
  // that exists then, not the one at wiring time.
  g.MuestraCambios = [] { return RevisaCombinaciones(FormGenerar); };
  g.MuestraIncidencias = EjecutaIncidencias;
  g.Imprimir = [] {
    if (MainForm) MainForm->FilePrint();
  };
  g.ConfGenAv = EjecutaConfGenAv2;
  // The wizard's choice counts only while the main window runs the wizard.
  g.Asistente = []() -> std::optional<EleccionAsistente> {
    // An empty optional means that no wizard is running, which the caller can tell apart from a
    // choice the wizard did make.
    if (!MainForm || !MainForm->AsistenteGenerando) return std::nullopt;
    return EleccionAsistenteGenerar();
  };
  g.OcultaAsistente = OcultaAsistenteGenerar;
  // The end-of-run copy is the autosave copy: same name, same folder, and
  // never the open timetable's own file.
  g.EscribeCopiaFinal = [] { EscribeRespaldo(); };
  // A global of its own, outside GanchosGenerar. It goes through the main window's click method,
  // so it does nothing while there is no window.
  gSalvarEstadoActual = [] {
    if (MainForm) MainForm->MSalvarestadoactualClick();
  };
}

// State snapshots, the autosave clock and its settings, the about box.
void CableaRespaldo(Ganchos& ganchos) {
  // Fills slots of the caller's struct, so it must run before GanchosPalvex returns it; only the
  // centre's name is set outside that struct.
  ganchos.orden(Orden::MSalvarestadoactual) = [] { SalvarEstadoActual(); };
  ganchos.orden(Orden::MRecuperarEstadosAnteriores) = [] { MRecuperarEstadosAnteriores(MainForm); };
  ganchos.orden(Orden::MCopiaSeguridad) = [] { MCopiaSeguridad(MainForm); };
  ganchos.dialogo(Dialogo::Acercade) = [](QWidget* dueno) { return std::make_unique<TFormAcercade>(dueno); };
  FijaNombreCentro(NombreCentro);
  // The clock is shared because the hook that captures it may be copied along with Ganchos: every
  // copy then checks the same clock and sees the same state. It lives as long as the last copy of
  // the hook. Its environment supplies the time source and two conditions evaluated afresh on each
  // call, one of them whether a generation dialog exists.
  auto reloj = std::make_shared<TRelojRespaldo>(
      EntornoRespaldo{AhoraSistema, [] { return FormGenerar != nullptr; }, ProgramaOcupado});
  ganchos.ComprobarReloj = [reloj] { reloj->Comprobar(); };
}

// What the solution frames ask of the parts built apart from them, set once
// whatever frame opens first: the services of their own folder, then the
// cell layout dialog, which the reports own.
void CableaSoluciones() {
  InstalaServiciosSoluc();
  // Set after the general installation, so that this callback stands whatever the call above wrote
  // to the same structure.
  gServiciosSoluc.ConfigurarCelda = [](TMarcoSoluc& marco, TFormatoHorario& formato, const QString& pagina) {
    // The dialog works on the caller's formato, passed by reference, and is translated before exec
    // shows it. The result of exec is dropped, so the hook itself does not tell the caller how the
    // dialog was closed.
    TFormConfCelda dialogo(formato, pagina, &marco);
    TraducirForm(&dialogo);
    dialogo.exec();
  };
}

// The servers' passwords live in the desktop's keyring; where none runs the
// planner is asked for them once a run.
void CableaSecretos() {
  // Static because installStore is given its address: an ordinary local would leave a dangling
  // pointer once this function returned.
  static platform::keychain::Keychain llavero;
  platform::secrets::installStore(&llavero);
  platform::secrets::installPrompt(PideClaveServidor);
}

}  // namespace

// Call it before building the main window, as the start-up does, and hand the result to
// FijaGanchos; the global hooks are already in place by the time it returns.
Ganchos GanchosPalvex() {
  CableaGeneracion();
  CableaSecretos();
  Ganchos ganchos;
  ganchos.CrearMarcoDatos = [](QWidget* dueno) -> TMarcoDatosBase* {
    // Gives null without a data module, so the caller must check. The Tag is taken when the frame
    // is created, with 0 if there is no main window. Nothing here keeps the raw pointer.
    return DataMod ? new TMarcoDatos(dueno, *DataMod, MainForm ? MainForm->Tag : 0) : nullptr;
  };
  ganchos.CrearMarcoSoluc = [](QWidget* dueno) -> TMarcoSolucBase* {
    return DataMod ? new TMarcoSoluc(dueno, *DataMod) : nullptr;
  };
  // Runs before the assignments below, so where both fill the same slot the later one wins.
  comandos_archivo::Instala(ganchos);
  // modo must not be null, since a string_view built from a null pointer is undefined behaviour.
  ganchos.LanzaGeneracion = [](const char* modo) { LanzaGeneracion(std::string_view(modo), MainForm); };
  ganchos.dialogo(Dialogo::AsistenteGenerar) = CreaAsistenteGenerar;
  ganchos.dialogo(Dialogo::ParaGen) = [](QWidget* dueno) { return std::make_unique<TFormParaGen>(dueno); };
  ganchos.dialogo(Dialogo::AsistenteEntrarDatos) = [](QWidget* dueno) {
    return std::make_unique<TFormAsistenteEntrarDatos>(dueno);
  };
  CableaRespaldo(ganchos);
  CableaSoluciones();
  // The function is called now and what it returns becomes the hook, whereas names without
  // parentheses, such as ImprimirCalidadHorario, are stored to be called later.
  ganchos.orden(Orden::FilePrint) = OrdenImprimirPalvex();
  // The return type is spelled out because the two returns have different types and deduction
  // would fail. A null dialog means there is no data module.
  ganchos.dialogo(Dialogo::Planti) = [](QWidget* dueno) -> std::unique_ptr<QDialog> {
    if (!DataMod) return nullptr;
    return std::make_unique<TMarcoPlanti>(dueno);
  };
  ganchos.dialogo(Dialogo::SelecAsig) = [](QWidget* dueno) { return std::make_unique<TFormSelecAsig>(dueno); };
  ganchos.orden(Orden::MImportardatos) = exchange::OrdenImportar();
  ganchos.orden(Orden::MExportar) = exchange::OrdenExportar();
  ganchos.orden(Orden::MCalidadHorario) = ImprimirCalidadHorario;
  ganchos.dialogo(Dialogo::AsistenteFundirHorarios) = exchange::CreaAsistenteFundirHorarios;
  ganchos.dialogo(Dialogo::Nube) = [](QWidget* dueno) { return std::make_unique<TFormNube>(dueno); };
  ganchos.dialogo(Dialogo::ConfigNube) = [](QWidget* dueno) { return std::make_unique<TFormConfigNube>(dueno); };
  // The test comes first because the session is taken from DataMod as the dialog is built.
  ganchos.dialogo(Dialogo::ExportarQuorvestriel) = [](QWidget* dueno) -> std::unique_ptr<QDialog> {
    if (!DataMod) return nullptr;
    return std::make_unique<TFormExportarQuorvestriel>(dueno, DataMod->Sesion());
  };
  ganchos.dialogo(Dialogo::PublicarWeb) = CreaFormPublicarWeb;
  ganchos.dialogo(Dialogo::Guardias) = CreaFormGuardias;
  ganchos.dialogo(Dialogo::ExportarCalendario) = CreaFormExportarCalendario;
  return ganchos;
}

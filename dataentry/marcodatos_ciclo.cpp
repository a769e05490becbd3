// The commit cycle of the data frame: leaving a page puts its table back in
// order, renumbers it, resolves the keys and runs its validators; before
// generation every table is read into the model and everything is checked.

#include <QApplication>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <utility>

#include "database/avisos.h"
#include "database/datamod.h"
#include "database/estado.h"
#include "database/filas_modelo.h"
#include "dataentry/datos/ordenes.h"
#include "dataentry/datos/renumerar.h"
#include "dataentry/marcodatos.h"
#include "dataentry/marcodatos_interno.h"
#include "dataentry/pagina_asig.h"
#include "dataentry/pagina_coment.h"
#include "dataentry/pagina_conex.h"
#include "dataentry/pagina_entidad.h"
#include "engine/cambios.h"
#include "engine/claves.h"
#include "engine/modelo.h"
#include "engine/regenera.h"
#include "engine/validacion.h"
#include "platform/qt/texto_qt.h"
#include "platform/ui/uihooks.h"
#include "platform/widgets/wwdbgrid.h"
#include "shell/deshacer.h"

using platform::dbase::Table;

namespace {
constexpr char kCampoClave[] = "ABREV";  // the field that names an entity's row
}  // namespace

// What leaving each page runs, in order. The entity pages commit the lines
// grid they show: the whole of asig.dbf is renumbered in that page's order.
const std::vector<TMarcoDatos::CommitPagina>& TMarcoDatos::Commits() {
  using M = TMarcoDatos;
  static const std::vector<CommitPagina> commits = {
      {kNomAsg, &gOrdenNomAsg, {&M::PasoTablaNomAsg, &M::PasoOrdena, &M::PasoRenumera, &M::PasoAsignaClav,
                                &M::PasoCompruebaNomAsg}},
      {kProfes, &gOrdenProfes, {&M::PasoPreludioLineas, &M::PasoOrdena, &M::PasoRenumeraLineas, &M::PasoAsignaClav,
                                &M::PasoCompruebaProf, &M::PasoCompletarAsigProf, &M::PasoCompruebaAsig,
                                &M::PasoCompruebaAsigProf, &M::PasoGrabarConex}},
      {kGrupos, &gOrdenGrupos, {&M::PasoPreludioLineas, &M::PasoOrdena, &M::PasoRenumeraLineas, &M::PasoAsignaClav,
                                &M::PasoCompruebaGrup, &M::PasoCompletarAsigProf, &M::PasoCompruebaAsig,
                                &M::PasoCompruebaAsigProf, &M::PasoGrabarConex}},
      {kAulas, &gOrdenAulas, {&M::PasoPreludioLineas, &M::PasoOrdena, &M::PasoRenumeraLineas, &M::PasoAsignaClav,
                              &M::PasoCompruebaAula, &M::PasoCompletarAsigProf, &M::PasoCompruebaAsig,
                              &M::PasoCompruebaAsigProf}},
      {kPGA, &gOrdenAsig, {&M::PasoGrabarAsig, &M::PasoTablaAsig, &M::PasoOrdena, &M::PasoRenumera,
                           &M::PasoAsignaClav, &M::PasoCompletarAsigProf, &M::PasoCompruebaAsig,
                           &M::PasoCompruebaAsigProf, &M::PasoGrabarConex}},
      {kDepart, &gOrdenDepart, {&M::PasoLeerAsigDepart, &M::PasoTablaAsigDepart, &M::PasoOrdena, &M::PasoRenumera}},
      {kAsig, &gOrdenAsig, {&M::PasoTablaAsig, &M::PasoOrdena, &M::PasoRenumeraLineas, &M::PasoAsignaClav,
                            &M::PasoCompletarAsigProf, &M::PasoCompruebaAsig, &M::PasoCompruebaAsigProf,
                            &M::PasoGrabarConex}},
      {kAsigProf, &gOrdenAsigProf, {&M::PasoTablaAsigProf, &M::PasoOrdena, &M::PasoRenumera, &M::PasoAsignaClav,
                                    &M::PasoCompruebaAsigProf}},
      {kConex, &gOrdenConex, {&M::PasoPreludioLineas, &M::PasoOrdena, &M::PasoRenumeraLineas, &M::PasoAsignaClav,
                              &M::PasoCompletarAsigProf, &M::PasoCompruebaAsig, &M::PasoCompruebaAsigProf}},
      {kComent, nullptr, {&M::PasoComentario}},
  };
  return commits;
}

// Data changed since the last clean check are unsaved changes once they
// check clean; a check that finds nothing changed changes nothing, so that
// a timetable only looked at has nothing to save.
void TMarcoDatos::MarcaComprobados() {
  gEstadoDocumento.Comprobado();
}

void TMarcoDatos::PaginaAMemoria() { PaginaAMemoria(PaginaActiva()); }

void TMarcoDatos::ConfirmaPagina() {
  TerminaEdicion();
  PaginaAMemoria();
}

// The undo history looks at the model after each commit, and names what it
// finds changed after the page and the fields written there ("Departamento
// de JPR en Profes.") unless the command that made the change names it. The
// other pages commit often while one is being edited: each takes only what
// was written on it.
void TMarcoDatos::AnotaCommit(Pagina pagina) {
  AnotaCambio();
  THistoriaCambios* historia = HistoriaCambios();
  if (!historia) {
    escritos_.clear();
    return;
  }
  // A row still in edit reaches the model later, often as another page
  // commits: what was written on it names the step that change makes.
  const int escrita = EscritosDe(pagina).empty() && !escritos_.empty() ? escritos_.back().pagina : pagina;
  if (historia->RegistraCommit(PageControl->tabText(escrita), EscritosDe(escrita))) TomaEscritos(escrita);
}

// A row posted as the planner leaves an edit, or its page, may change the
// model before any commit: the history names that step after the page last
// written on, else the page shown.
QString TMarcoDatos::TomaNombreDeCambio() {
  const int pagina = escritos_.empty() ? PageControl->currentIndex() : escritos_.back().pagina;
  return NombreCambioEnPagina(PageControl->tabText(pagina), TomaEscritos(pagina));
}

std::vector<CampoEscrito> TMarcoDatos::EscritosDe(int pagina) const {
  std::vector<CampoEscrito> escritos;
  for (const EscritoEnPagina& e : escritos_)
    if (e.pagina == pagina) escritos.push_back(e.campo);
  return escritos;
}

std::vector<CampoEscrito> TMarcoDatos::TomaEscritos(int pagina) {
  std::vector<CampoEscrito> escritos = EscritosDe(pagina);
  std::erase_if(escritos_, [pagina](const EscritoEnPagina& e) { return e.pagina == pagina; });
  return escritos;
}

// Only what the planner types into this frame names its steps, not the
// edits of a window that has the focus. An edit may write its text as the
// commit posts its row.
void TMarcoDatos::AnotaEscrito(const Table& tabla, int campo, const QString& titulo) {
  const QWidget* foco = QApplication::focusWidget();
  if (titulo.isEmpty() || (foco && !isAncestorOf(foco))) return;
  escritos_.push_back({PageControl->currentIndex(), {titulo, ClaveDeFila(tabla, campo)}});
}

// The abbreviation of an entity's row (a teacher, a group, a room, a subject
// name), unless it is the field written; lines have none to show.
QString TMarcoDatos::ClaveDeFila(const Table& tabla, int campo) const {
  static constexpr Table TDataMod::*kEntidades[] = {&TDataMod::TablaProf, &TDataMod::TablaGrup, &TDataMod::TablaAula,
                                                    &TDataMod::TablaNomAsg};
  const bool entidad = std::any_of(std::begin(kEntidades), std::end(kEntidades),
                                   [&](Table TDataMod::*t) { return &(datos_.*t) == &tabla; });
  const std::optional<int> abrev = tabla.findField(kCampoClave);
  if (!entidad || !abrev || *abrev == campo) return {};
  return DeCp1252(tabla.record().asString(kCampoClave)).trimmed();
}

void TMarcoDatos::PaginaAMemoria(Pagina pagina) {
  // A commit never runs inside another: a message of the first would
  // otherwise start a second on half-read tables.
  if (modeloAjeno_ || enCommit_) return;
  enCommit_ = true;
  const int errores = gHayErrores;
  {
    const platform::BusyCursor reloj;
    for (const CommitPagina& c : Commits()) {
      if (c.pagina != pagina) continue;
      ordenPaso_ = c.orden;
      for (const Paso paso : c.pasos) (this->*paso)();
    }
  }
  if (gHayErrores == 0) MarcaComprobados();
  gEstadoDocumento.TablasEnMemoria();
  // Entered while it was empty, the list was switched off: errors listed
  // now must take the planner's double click.
  if (gHayErrores) gridErrores->setEnabled(true);
  gridErrores->viewport()->update();
  enCommit_ = false;
  AnotaCommit(pagina);
  if (gHayErrores != errores) marcodatos::AjustarPanelSol();
}

// ---- steps of the page commits ----

// A table that refuses a step is reported; the commit goes on with what the
// model has.
using marcodatos::SinFallos;

void TMarcoDatos::PasoTablaNomAsg() { TablaActual = &datos_.TablaNomAsg; }
void TMarcoDatos::PasoTablaAsig() {
  TablaActual = &datos_.TablaAsig;
  AbreTablas({TablaActual});
}
void TMarcoDatos::PasoTablaAsigProf() {
  TerminaEdicionDe(datos_.TablaAsigProf);
  TablaActual = &datos_.TablaAsigProf;
}
void TMarcoDatos::PasoTablaAsigDepart() {
  TablaActual = &datos_.TablaAsigDepart;
  TablaEntidad = &datos_.TablaDepart;
}

// The lines typed in an entity's grid are posted and the whole line table
// takes over.
void TMarcoDatos::PasoPreludioLineas() {
  TerminaEdicionDe(datos_.TablaAsigEstruct);
  PasoTablaAsig();
}

void TMarcoDatos::PasoOrdena() {
  if (!TablaActual || !TablaActual->active() || !ordenPaso_) return;
  SinFallos([&] { TablaActual->setIndexName(*ordenPaso_); });
}

void TMarcoDatos::PasoRenumera() { Renumerar(); }

// The lines grids are held quiet while asig.dbf is renumbered under them.
void TMarcoDatos::PasoRenumeraLineas() {
  Table& lineas = datos_.TablaAsigEstruct;
  const bool abierta = lineas.active();
  if (abierta) lineas.disableControls();
  Renumerar();
  if (abierta) lineas.enableControls();
}

void TMarcoDatos::PasoAsignaClav() { AsignaClav(); }
void TMarcoDatos::PasoCompruebaNomAsg() { CompruebaNomAsg(); }
void TMarcoDatos::PasoCompruebaProf() { CompruebaEntidades("Prof", -1); }
void TMarcoDatos::PasoCompruebaGrup() { CompruebaEntidades("Grup", -1); }
void TMarcoDatos::PasoCompruebaAula() { CompruebaEntidades("Aula", -1); }
void TMarcoDatos::PasoCompletarAsigProf() { CompletarAsigProf(); }
void TMarcoDatos::PasoCompruebaAsig() { CompruebaAsig(); }
void TMarcoDatos::PasoCompruebaAsigProf() { CompruebaAsigProf(); }
void TMarcoDatos::PasoGrabarConex() { conex_->GrabarTablaConex(); }
void TMarcoDatos::PasoGrabarAsig() { GrabarTablaAsig(datos_); }
void TMarcoDatos::PasoLeerAsigDepart() { LeerTablaAsigDepart(); }
void TMarcoDatos::PasoComentario() { coment_->CopiaComentario(); }

void TMarcoDatos::LeerTablaAsigProf() {
  TablaActual = &datos_.TablaAsigProf;
  ::LeerTablaAsigProf(datos_);
}

void TMarcoDatos::LeerTablaAsigDepart() {
  ::LeerTablaAsigDepart(datos_);
  marcodatos::AjustarPanelSol();
}

void TMarcoDatos::GrabarTablaAsigDepart() { ::GrabarTablaAsigDepart(datos_); }

// After it the lines table is the current one, whatever the page.
void TMarcoDatos::LeerTablaAsig() {
  TablaActual = &datos_.TablaAsig;
  ::LeerTablaAsig(datos_);
}

void TMarcoDatos::Renumerar() {
  if (!TablaActual || !TablaActual->active()) return;
  SinFallos([&] { dataentry::Renumerar(*TablaActual); });
}

// ---- all tables, all checks ----

// The subject names, then each entity table with the lines table current
// and unfiltered, as their readers expect.
void TMarcoDatos::LeeNombresYEntidades() {
  static constexpr std::pair<Table TDataMod::*, int (*)(TDataMod&)> kEntidades[] = {
      {&TDataMod::TablaProf, LeerTablaProf}, {&TDataMod::TablaGrup, LeerTablaGrup}, {&TDataMod::TablaAula, LeerTablaAula}};
  TablaActual = &datos_.TablaNomAsg;
  TablaEntidad = nullptr;
  LeerTablaNomAsg(datos_);
  datos_.TablaAsigEstruct.clearFilter();
  TablaActual = &datos_.TablaAsigEstruct;
  for (const auto& [tabla, leer] : kEntidades) {
    TablaEntidad = &(datos_.*tabla);
    leer(datos_);
  }
  TablaEntidad = nullptr;
}

void TMarcoDatos::TablasAMemoria() {
  Table* const actual = TablaActual;
  const platform::BusyCursor reloj;
  // The cross table edits the lines in memory only: they go to asig.dbf
  // before it is read back over them.
  if (PaginaActiva() == kPGA) GrabarTablaAsig(datos_);
  LeeNombresYEntidades();
  TablaActual = &datos_.TablaAsig;
  LeerTablaAsig();
  TablaActual = &datos_.TablaAsigProf;
  LeerTablaAsigProf();
  TablaActual = &datos_.TablaAsigDepart;
  TablaEntidad = &datos_.TablaDepart;
  LeerTablaAsigDepart();
  coment_->CopiaComentario();
  TablaActual = actual;
  TablaEntidad = nullptr;
  // The lines grid of the page shown filters the lines again.
  if (dataentry::PaginaDeEntidad* entidad = PaginaDe(PaginaActiva())) entidad->FiltraLineas();
}

// The sum is needed because the entity and time-frame checks clear
// gHayErrores before they work.
int TMarcoDatos::ComprobarDatos() {
  const platform::BusyCursor reloj;
  marcodatos::LimpiarErrores();
  int suma = 0;
  CompruebaNomAsg();
  suma += gHayErrores;
  for (const char* tipo : {"Prof", "Grup", "Aula"}) {
    CompruebaEntidades(tipo, -1);
    suma += gHayErrores;
  }
  CompruebaAsig();
  suma += gHayErrores;
  AsignaClav();
  CompletarAsigProf();
  CompruebaAsigProf();
  suma += gHayErrores;
  CompruebaMarcosHorarios();
  suma += gHayErrores;
  if (suma > 0) {
    gEstadoDocumento.ErrorAnotado();
    marcodatos::AjustarPanelSol();
  }
  if (gHayErrores == 0) MarcaComprobados();
  gridErrores->viewport()->update();
  return gHayErrores;
}

// ---- tab changes ----

// A tab change is: the page left commits, the new page shows, then the
// after-change handler runs. The planner's changes commit before the switch
// (DejaPagina, asked by the tab widget); the program's commit here, after it.
void TMarcoDatos::AlCambiarPagina(int nueva) {
  if (cambiandoPagina_) return;
  const auto vieja = static_cast<Pagina>(paginaAnterior_);
  paginaAnterior_ = nueva;
  const bool dejada = std::exchange(paginaDejada_, false);
  if (!dejada && !DejaPagina(vieja)) return;
  paginaAnterior_ = PaginaActiva();
  ShowDe(PaginaActiva());
  PageControlChange();
}

// A page that the commit's checks bring forward refuses the change: the
// planner stays there (usually on the page left, its faults listed), and
// the page asked for never shows.
bool TMarcoDatos::DejaPagina(Pagina dejada) {
  if (cambiandoPagina_ || saliendo_) return true;
  paginaTraida_.reset();
  saliendo_ = true;
  PageControlChanging(dejada);
  saliendo_ = false;
  const std::optional<Pagina> traida = std::exchange(paginaTraida_, std::nullopt);
  if (!traida) return true;
  MuestraPagina(*traida);
  PageControlChange();
  return false;
}

void TMarcoDatos::PageControlChanging(Pagina dejada) {
  marcodatos::HabilitaImprimir(*this);
  for (auto [tabla, lista] : {std::pair{&datos_.TablaNomAsg, &datos_.TablaNomAsgList},
                              std::pair{&datos_.TablaProf, &datos_.TablaProfList},
                              std::pair{&datos_.TablaGrup, &datos_.TablaGrupList},
                              std::pair{&datos_.TablaAula, &datos_.TablaAulaList}}) {
    TerminaEdicionDe(*tabla);
    if (tabla->active()) tabla->flushBuffers();
  }
  OcultarBuscar();
  marcodatos::LimpiarErrores();
  PaginaAMemoria(dejada);
  marcodatos::AjustarPanelSol();
  marcodatos::HabilitaSoloSolucion(gHayErrores == 0);
}

void TMarcoDatos::PageControlChange() {
  HabilitaEdicion({"MReplicarLinea"}, false);
  if (PaginaActiva() == kAsigProf && gNumNomAsig == 0) MuestraPagina(kNomAsg);
  if (PaginaActiva() == kAsigProf && gNumProfes == 0) MuestraPagina(kProfes);
  AsignaClav();
  if (PaginaActiva() == kAsig) paginaAsig_->MuestraFiltroAsig();
  TitulosLineas();
  if (PaginaActiva() != kDepart) datos_.TablaProfList.clearFilter();
  marcodatos::ActualizarTitulo();
  PageControl->currentWidget()->setFocus();
  marcodatos::SincronizarMarcos();
}

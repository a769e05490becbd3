// How a solution frame becomes the current one: activation, its pages
// taking the focus, the regeneration of an out-of-date session list, the
// main window's tools it takes over, and which frame a refresh repaints.

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTabWidget>
#include <initializer_list>

#include "database/datamod.h"
#include "database/filas_modelo.h"
#include "engine/cambios.h"
#include "engine/modelo.h"
#include "engine/regenera.h"
#include "platform/qt/texto_qt.h"
#include "shell/mainform.h"
#include "shell/paneles.h"
#include "solutions/datos/resumen_vista.h"
#include "solutions/datos/vista.h"
#include "solutions/drawgrid.h"
#include "solutions/marcosoluc.h"
#include "solutions/marcosoluc_interno.h"
#include "solutions/pagina_coment.h"
#include "solutions/servicios.h"

using platform::dbase::Table;

namespace {

// The generation commands a solution frame offers.
constexpr const char* kOrdenesGeneracion[] = {
    "MAsistenteGenerar", "MPonerTodas",    "MMover",         "MPonerNoColocadas",   "MPonerEditada",
    "MMoverNoCondic",    "MMoverMarcadas", "MMoverEditada",  "MReorganizarSistema", "MPonerActual"};

bool Contiene(const QWidget* contenedor, const QWidget* w) {
  return w != nullptr && (w == contenedor || contenedor->isAncestorOf(w));
}

// The windows between which the focus enters and leaves the frames: the
// main window and the floating solution frames. A message box or a dialog
// taking the focus, or giving it back, neither leaves nor enters a frame.
bool VentanaDelPrograma(const QWidget* w) {
  const QWidget* ventana = w->window();
  return ventana == MainForm || qobject_cast<const TMarcoSolucBase*>(ventana) != nullptr;
}

// Regenerates the session list, never inside another regeneration: a
// message it shows gives the activation of a frame back before the list is
// up to date.
void Regenerar() {
  static bool regenerando = false;
  if (regenerando || ReconstruccionCambios::Sobra()) return;
  regenerando = true;
  {
    const ReconstruccionCambios reconstruccion;  // the list follows the data: no change of the planner's
    Regenera();
  }
  regenerando = false;
}

bool ListaDesfasada() { return gReorganizarAutomat && !gSesionesAlDia; }

}  // namespace

// ---- activation ----

// A docked frame follows the focus instead (AlCambiarFoco). Nothing of the
// frame is touched after an event other than these: the frame may be gone.
bool TMarcoSoluc::event(QEvent* evento) {
  const QEvent::Type tipo = evento->type();
  const bool flotante = isWindow();
  const bool resultado = TMarcoSolucBase::event(evento);
  if (flotante && tipo == QEvent::WindowActivate) FormActivate();
  if (flotante && tipo == QEvent::WindowDeactivate) FormDeactivate();
  return resultado;
}

void TMarcoSoluc::AlCambiarFoco(QWidget* antes, QWidget* ahora) {
  if (!antes || !ahora || !VentanaDelPrograma(antes) || !VentanaDelPrograma(ahora)) return;
  if (!isWindow()) {
    if (Contiene(this, ahora) && !Contiene(this, antes)) FormActivate();
    if (Contiene(this, antes) && !Contiene(this, ahora)) FormDeactivate();
  }
  if (Contiene(PageControl, ahora) && !Contiene(PageControl, antes)) PageControlEnter();
  if (Contiene(PageControl, antes) && !Contiene(PageControl, ahora)) PageControlExit();
}

void TMarcoSoluc::FormActivate() {
  if (ListaDesfasada()) Regenerar();
  TomaVentanaPrincipal();
  EstadoRaton = 0;
  PageControlChange();
  marcosoluc::MuestraSesion(gSesionActual);
}

void TMarcoSoluc::FormDeactivate() {
  update();
  if (MainForm) MainForm->ActualizarTitulo();
  if (MarcoDatos) MarcoDatos->OlvidarGridActual();
}

void TMarcoSoluc::PageControlEnter() {
  if (gHayErrores) {
    DevuelveFocoADatos();
    return;
  }
  for (Table* t : {&datos_.TablaProf, &datos_.TablaGrup, &datos_.TablaAula, &datos_.TablaAsig}) TerminaEdicion(*t);
  CopiaOrdenDeDatos();
  if (ListaDesfasada()) RegeneraConMarcador();
  TomaVentanaPrincipal();
  EstadoRaton = 0;
  PageControlChange();
  marcosoluc::MuestraSesion(gSesionActual);
  if (PaginaHorarioActual() && Rejilla && Rejilla->isVisible() && Rejilla->isEnabled()) Rejilla->setFocus();
}

// The focus leaving the pages leaves the comment page too.
void TMarcoSoluc::PageControlExit() {
  coment_->TabComentExit();
  update();
}

// The errors keep the planner in the data frame, which takes over the main
// window again.
void TMarcoSoluc::DevuelveFocoADatos() {
  if (!MarcoDatos) return;
  MarcoDatos->activateWindow();
  MarcoDatos->setFocus();
  MarcoDatos->PageControlEnter();
}

// The rows of the all-entities views follow the order the data frame gives
// its teachers, groups and rooms.
void TMarcoSoluc::CopiaOrdenDeDatos() {
  const std::pair<Table*, const Table*> pares[] = {
      {&TablaProf, &datos_.TablaProf}, {&TablaGrup, &datos_.TablaGrup}, {&TablaAula, &datos_.TablaAula}};
  for (auto [propia, deDatos] : pares)
    if (propia->active()) marcosoluc::OrdenaComo(*propia, *deDatos);
}

// The lines grid of the data frame stays quiet while the session list is
// rebuilt, and keeps its row.
void TMarcoSoluc::RegeneraConMarcador() {
  Table& lineas = datos_.TablaAsig;
  const bool abierta = lineas.active();
  const platform::dbase::Bookmark marca = abierta ? lineas.bookmark() : 0;
  if (abierta) lineas.disableControls();
  Regenerar();
  if (MarcoDatos) {
    MarcoDatos->Renumerar();
    if (!gAulasAlter) MarcoDatos->OcultarColumnas();
  }
  if (!abierta) return;
  if (!lineas.isEmpty() && marca != 0) lineas.goToBookmark(marca);
  lineas.enableControls();
}

// The main window shows the solution tools and the generation commands of
// this frame, and the copy of its rows is the one the reports read.
void TMarcoSoluc::TomaVentanaPrincipal() {
  MarcoSoluc = this;
  PublicaEntidadesVista(entidadesVista_);
  if (!MainForm) return;
  TPaneles& paneles = MainForm->Paneles();
  paneles.PanelSBGuardar->show();
  paneles.PanelSBSoluc->show();
  paneles.PanelSBDatos->hide();
  MainForm->PonerMenuDatos();
  MainForm->MostrarMEditar(false);
  Ofrece(kOrdenesGeneracion, true);
  MainForm->PonerMarcoAlMando(*this);
  MainForm->OcultarBuscar();
}

// ---- refresh ----

// The frame on screen is the docked one, or the floating one whose window
// is active.
void TMarcoSoluc::ActualizarVista() {
  TMarcoSolucBase* marco = ListaMarcoSoluc[0];
  for (int slot = 1; slot < kMaxMarcosSoluc; ++slot) {
    TMarcoSolucBase* flotante = ListaMarcoSoluc[slot];
    if (flotante && flotante->isActiveWindow()) marco = flotante;
  }
  if (auto* soluciones = qobject_cast<TMarcoSoluc*>(marco)) soluciones->RepintaVista();
}

// Only a grid page with entities of its kind has something to repaint.
void TMarcoSoluc::RepintaVista() {
  const PaginaHorario* p = PaginaHorarioActual();
  if (!p || *p->cuenta <= 0 || !Rejilla) return;
  Rejilla->viewport()->update();
  EscribeResumen();
}

// The summary line of the entity shown.
void TMarcoSoluc::EscribeResumen() {
  if (!FormInfoSesion) return;
  auto* horas = FormInfoSesion->findChild<QLabel*>(QStringLiteral("labHoras"));
  const PaginaHorario* p = PaginaHorarioActual();
  if (!horas || !p) return;
  horas->setText(DeCp1252(ResumenVista(p->vista, EntidadActual)));
}

void marcosoluc::MuestraSesion(int sesion) {
  if (gServiciosSoluc.MostrarSesion) gServiciosSoluc.MostrarSesion(sesion);
}

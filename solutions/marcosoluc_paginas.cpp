// The pages of the solution frame: what the page shown decides (view kind,
// layout, grid, entities), the rows of the all-entities views, the entity
// of the single views, and the main window's tools each page allows.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <initializer_list>
#include <string_view>

#include "database/datamod.h"
#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "shell/archivos/estado_archivo.h"
#include "shell/config/configuracion.h"
#include "shell/mainform.h"
#include "solutions/datos/vista.h"
#include "solutions/drawgrid.h"
#include "solutions/edicion/permutar.h"
#include "solutions/marcosoluc.h"
#include "solutions/marcosoluc_interno.h"
#include "solutions/pagina_coment.h"
#include "solutions/servicios.h"

using platform::dbase::RecordView;
using platform::dbase::Table;

namespace {

constexpr std::string_view kComodin = "*";
constexpr char kPaginaAula[] = "TabAula";
constexpr char kPaginaComent[] = "TabComent";
constexpr char kPaginaOtros[] = "TabOtros";
// The further lists that show no sessions: the teacher information and
// availability.
constexpr const char* kOtrosSinSesiones[] = {"TabInfHorProf", "TabProfDisp"};

// A tool button of the main window by name. (The names stand one to a
// braced row: the language scanner reads two names in a row as a key and
// its text.)
struct BotonPagina {
  const char* nombre;
};
// The main window's solution buttons that act on a timetable cell.
constexpr BotonPagina kBotonesPaginaHorario[] = {
    {"SpeedButtonQuitar"},       {"SpeedButtonPoner"},      {"SpeedButtonFijar"},      {"SpeedButtonfijartodo"},
    {"SpeedButtonFijarhorario"}, {"SpeedButtonMarcar"},     {"SpeedButtonMarcartodo"}, {"SpeedButtonPermutar"},
    {"SpeedButtonIntercambiar"}, {"SpeedButtonConfCelda"},  {"SpeedButtonCopiaClip"}};
// The buttons that act on a session of a grid or of a list.
constexpr BotonPagina kBotonesPaginaSesion[] = {{"SpeedButtonEditar"}, {"SpeedButtonCopiar"}};
// The grids' display command that fits the cells to the window.
constexpr char kItemAjustarVentana[] = "MAjustarVentana";
// The print command; its button follows it.
constexpr char kItemImprimir[] = "MImprimir";
// The items the grids' popup menu enables only with a solution and no
// errors in the data; "C&opiar" and the wizard always stay.
constexpr const char* kItemsSolEditables[] = {"MQuitar",    "MPoner",        "MEditar",          "MFijar",
                                              "MFijarTodo", "MFijarHorario", "MMarcar",          "MMarcarTodo",
                                              "MPermutar",  "MIntercambiar", "MConfigurarcelda", "MMoverGenerar"};
using marcosoluc::Habilita;
using marcosoluc::Oculta;
using marcosoluc::SolucionEditable;

// The first entity of the array with that abbreviation; 0 when none.
int EntidadDeAbrev(const TEntidad* array, int cuenta, std::string_view abrev) {
  for (int i = 0; array && i < cuenta; ++i)
    if (TextoCampo(array[i].ABREV) == abrev) return i;
  return 0;
}

bool TieneFoco(const QWidget* marco) {
  const QWidget* foco = QApplication::focusWidget();
  return foco == nullptr || marco->isAncestorOf(foco) || foco == marco;
}

}  // namespace

// ---- which page ----

const TMarcoSoluc::PaginaHorario* TMarcoSoluc::PaginaHorarioActual() const {
  const QString pagina = PaginaActual();
  for (const PaginaHorario& p : PaginasHorario())
    if (pagina == QLatin1String(p.tab)) return &p;
  return nullptr;
}

bool TMarcoSoluc::PaginaSinSesiones() const {
  const QString pagina = PaginaActual();
  if (pagina == QLatin1String(kPaginaComent)) return true;
  if (pagina != QLatin1String(kPaginaOtros)) return false;
  const QString otra = PaginaOtros();
  for (const char* nombre : kOtrosSinSesiones)
    if (otra == QLatin1String(nombre)) return true;
  return false;
}

// ---- page change ----

// What the comment page holds is stored first, with the entity it was
// shown for; showing it again reads back what was stored.
void TMarcoSoluc::PageControlChange() {
  coment_->TabComentExit();
  PageControl->setFocus();
  if (MainForm) {
    MainForm->OcultarBuscar();
    MainForm->ActualizarTitulo();
  }
  if (const PaginaHorario* p = PaginaHorarioActual()) MuestraHorario(*p);
  if (PaginaActual() == QLatin1String(kPaginaComent)) coment_->TabComentShow();
  MostrarPanelSesion(-1, -1);
  BotonesDePagina();
}

// A grid page sets the view; its table, refreshed, shows its entity.
void TMarcoSoluc::MuestraHorario(const PaginaHorario& p) {
  if (p.todas) {
    ListaEntidades(p);
    ArrayEntidades = *p.entidades;
    if (EntidadActual >= *p.cuenta) EntidadActual = 0;
  }
  Formato = &gFormatosHorario[p.formato];
  Rejilla = PageControl->currentWidget()->findChild<TDrawGrid*>(QString::fromLatin1(p.rejilla));
  Vista = p.vista;
  if (Rejilla) Rejilla->Disponer(*Formato, Vista, p.todas ? entidadesVista_ : std::vector<int>{});
  if (p.todas) PageControl->currentWidget()->setFocus();
  (this->*p.cambio)();
}

// The frame's own tables of every kind move its current entity (the data
// frame posts rows to the same files): the page takes the kind of the view
// again, with the entity of that kind's row.
void TMarcoSoluc::TomaEntidadDeVista() {
  for (const PaginaHorario& p : PaginasHorario())
    if (p.vista == Vista && ArrayEntidades != *p.entidades) (this->*p.cambio)();
}

// The layout is the page's own (its grid lays out from it), whatever the
// dialog did; the grid takes it again, and the view with it.
void TMarcoSoluc::ConfigurarCelda() {
  const PaginaHorario* p = PaginaHorarioActual();
  if (!p || !gServiciosSoluc.ConfigurarCelda) return;
  gServiciosSoluc.ConfigurarCelda(*this, gFormatosHorario[p->formato], QString::fromLatin1(p->tab));
  MuestraHorario(*p);
}

void TMarcoSoluc::MConfCeldaClick(QObject*) { ConfigurarCelda(); }

// A display setting, not an edit of the timetable: it takes no step of the
// undo history and is allowed on any grid page.
void TMarcoSoluc::ConstruyeMenuVista() {
  auto* accion = new QAction(QStringLiteral("Ajustar a la &ventana"), this);
  accion->setObjectName(QString::fromLatin1(kItemAjustarVentana));
  accion->setCheckable(true);
  connect(accion, &QAction::triggered, this, &TMarcoSoluc::MAjustarVentanaClick);
  PopupMenuSol->addAction(accion);
}

void TMarcoSoluc::MAjustarVentanaClick(bool ajustar) {
  const PaginaHorario* p = PaginaHorarioActual();
  if (!p) return;
  TFormatoHorario& formato = gFormatosHorario[p->formato];
  formato.AjustarVentana = ajustar ? 1 : 0;
  MuestraHorario(*p);
  // Another frame showing the same view lays its grid out again too.
  for (TMarcoSolucBase* marco : ListaMarcoSoluc)
    if (marco && marco != this)
      for (TDrawGrid* rejilla : marco->findChildren<TDrawGrid*>())
        if (rejilla->Formato() == &formato) rejilla->Redispone();
  if (MainForm && gHorarioCargado) MainForm->SalvarConfiguracion(kConfigHorario);
}

void TMarcoSoluc::PopupMenuSolPopup() {
  for (const char* nombre : kItemsSolEditables) Habilita(PopupMenuSol, {nombre}, SolucionEditable());
  // Without the dialog wired in, the command has nothing to open.
  if (!gServiciosSoluc.ConfigurarCelda) Habilita(PopupMenuSol, {"MConfigurarcelda"}, false);
  const PaginaHorario* p = PaginaHorarioActual();
  if (auto* ajustar = findChild<QAction*>(QString::fromLatin1(kItemAjustarVentana)))
    ajustar->setChecked(p && gFormatosHorario[p->formato].AjustarVentana);
}

// The rows of an all-entities view: the frame's own table of the kind, in
// its order, every record of a real entity but the "*" one.
void TMarcoSoluc::ListaEntidades(const PaginaHorario& p) {
  entidadesVista_.clear();
  const Table& tabla = this->*p.tabla;
  for (int fila = 0; tabla.active() && fila < tabla.recordCount(); ++fila) {
    const RecordView registro = tabla.recordAt(fila);
    const int campoId = registro.fieldIndex("ID");
    if (registro.isNull(campoId)) continue;
    const int id = registro.asInteger(campoId);
    if (id < 0 || id >= p.capacidad) continue;
    if (p.sinComodin && registro.asString("ABREV") == kComodin) continue;
    entidadesVista_.push_back(id);
  }
  if (MarcoSoluc == this) PublicaEntidadesVista(entidadesVista_);
}

void TMarcoSoluc::BotonesDePagina() {
  const bool horario = PaginaHorarioActual() != nullptr;
  for (const BotonPagina& b : kBotonesPaginaHorario)
    if (QAbstractButton* boton = marcosoluc::BotonPrincipal(b.nombre)) boton->setVisible(horario);
  const bool conSesiones = !PaginaSinSesiones();
  for (const BotonPagina& b : kBotonesPaginaSesion)
    if (QAbstractButton* boton = marcosoluc::BotonPrincipal(b.nombre)) boton->setVisible(conSesiones);
  // The print button follows its item.
  Ofrece({kItemImprimir}, PaginaActual() != QLatin1String(kPaginaComent));
  const bool verMarcos = PaginaActual() == QLatin1String(kPaginaAula) && gDosMarcos;
  for (QWidget* w : std::initializer_list<QWidget*>{LVerMarcosAula, CBVerMarco0Aula, CBVerMarco1Aula})
    w->setVisible(verMarcos);
}

// ---- the session panel and the side windows ----

void TMarcoSoluc::MostrarPanelSesion(int sesion, int texto) {
  for (QPointer<QWidget>* lateral : {&FormDistriConex, &FormColorNomAsg, &FormPref}) Oculta(*lateral);
  const int vista = TTipoVista();
  const bool unaEntidad = vista >= kVistaProfe && vista <= kVistaAula;
  const bool querido = !PaginaSinSesiones() && (sesion != -1 || unaEntidad);
  if (!querido) {
    Oculta(FormInfoSesion);
    return;
  }
  if (gServiciosSoluc.MuestraPanelSesion) gServiciosSoluc.MuestraPanelSesion(*this, sesion, texto);
  ActualizarVista();
}

void marcosoluc::Oculta(QPointer<QWidget>& ventana) {
  if (ventana) ventana->hide();
}

void marcosoluc::OcultaLaterales() {
  for (QPointer<QWidget>* lateral : {&FormDistriConex, &FormColorNomAsg, &FormInfoSesion, &FormPref})
    Oculta(*lateral);
}

// ---- repaints ----

// The entity of a single view, the time frames the room views show, and the
// sessions marked for a permutation.
TEstadoVista TMarcoSoluc::EstadoVista() const {
  TEstadoVista estado;
  estado.EntidadActual = EntidadActual;
  estado.VerMarcosAula.Ver = {CBVerMarco0Aula->isChecked(), CBVerMarco1Aula->isChecked()};
  estado.Permutacion = SesionesPermutacion();
  return estado;
}

void TMarcoSoluc::DrawGridsTopLeftChanged() {
  if (Rejilla) Rejilla->viewport()->update();
}

void TMarcoSoluc::CBVerMarcoAulaClick() { ActualizarVista(); }

// ---- the entity of the single views ----

void TMarcoSoluc::DataSourceProfDataChange() { EntidadCambiada(PaginasHorario()[0]); }
void TMarcoSoluc::DataSourceGrupDataChange() { EntidadCambiada(PaginasHorario()[1]); }
void TMarcoSoluc::DataSourceAulaDataChange() { EntidadCambiada(PaginasHorario()[2]); }

// The frame's own table of the kind moved: the view shows the entity of
// its row. The focus follows to the kind's page only when the frame holds
// it: the table also hears the rows the data frame posts to the same file.
void TMarcoSoluc::EntidadCambiada(const PaginaHorario& p) {
  Table& tabla = this->*p.tabla;
  if (!tabla.active()) return;
  // The handler of the row it moved to has done the rest.
  if (p.sinComodin && SaltaComodin(tabla)) return;
  ArrayEntidades = *p.entidades;
  EntidadActual = EntidadDeAbrev(ArrayEntidades, *p.cuenta, tabla.record().asString("ABREV"));
  ActualizarVista();
  if (datos_.Sincronizando || !Rejilla || !TieneFoco(this)) return;
  for (const PaginaHorario& otra : PaginasHorario()) {
    if (otra.tabla != p.tabla || PaginaActual() != QLatin1String(otra.tab)) continue;
    PageControl->currentWidget()->setFocus();
  }
}

// The "*" row is passed over: on to the next row, or back when it is the
// last. True when the table moved.
bool TMarcoSoluc::SaltaComodin(Table& tabla) {
  if (saltandoComodin_ || tabla.recordCount() <= 1 || tabla.record().asString("ABREV") != kComodin) return false;
  const platform::dbase::Bookmark antes = tabla.bookmark();
  saltandoComodin_ = true;
  tabla.next();
  if (tabla.eof()) tabla.prior();
  saltandoComodin_ = false;
  return tabla.bookmark() != antes;
}

// The data frame: its layout, its creation with the first transfer between
// the tables and the model, and its activation, closing and destruction.

#include "dataentry/marcodatos.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "database/avisos.h"
#include "database/datamod.h"
#include "database/estado.h"
#include "database/filas_modelo.h"
#include "database/marcodatos_hooks.h"
#include "dataentry/datos/departamentos.h"
#include "dataentry/datos/ordenes.h"
#include "dataentry/marcodatos_enlaces.h"
#include "dataentry/marcodatos_interno.h"
#include "dataentry/pagina_asig.h"
#include "dataentry/pagina_asigprof.h"
#include "dataentry/pagina_coment.h"
#include "dataentry/pagina_conex.h"
#include "dataentry/pagina_depart.h"
#include "dataentry/pagina_entidad.h"
#include "dataentry/pagina_nomasg.h"
#include "dataentry/pagina_pga.h"
#include "dataentry/pagina_respref.h"
#include "dataentry/ventanas_laterales.h"
#include "engine/claves.h"
#include "engine/modelo.h"
#include "engine/validacion.h"
#include "platform/files/files.h"
#include "platform/ui/uihooks.h"
#include "platform/widgets/nombrado.h"
#include "platform/widgets/pestanas_permiso.h"
#include "platform/widgets/tdraw3d.h"
#include "platform/widgets/wwdbedits.h"
#include "platform/widgets/wwdbgrid.h"
#include "platform/widgets/wwdbnavigator.h"
#include "shell/config/configuracion.h"
#include "shell/mainform.h"
#include "shell/paneles.h"
#include "shell/traducir.h"

using platform::dbase::Table;
using platform::widgets::Column;
using platform::widgets::TDraw3D;
using platform::widgets::wwDBNavigator;

namespace {

constexpr char kArchivoMatIB[] = "MatIB.dbf";
constexpr char kIndiceMatIB[] = "ABREV";

using platform::widgets::Nombrado;

}  // namespace

bool marcodatos::HayMarcoFlotante() {
  if (!MainForm) return false;
  for (int slot = 1; slot < kMaxMarcosSoluc; ++slot)
    if (MainForm->MarcoSolucAbierto[slot]) return true;
  return false;
}

// A navigator's buttons show glyphs, which no language file translates.
wwDBNavigator* marcodatos::Navegador(QWidget* padre, const char* nombre) {
  auto* navegador = Nombrado(new wwDBNavigator(padre), nombre);
  for (QToolButton* boton : navegador->findChildren<QToolButton*>()) MarcaTextoPropio(boton);
  return navegador;
}

// Walks up through parentWidget(), so a dialog the frame owns counts as
// inside it (QWidget::isAncestorOf stops at window boundaries).
bool Contiene(const QWidget* contenedor, const QWidget* w) {
  if (!contenedor) return false;
  for (; w != nullptr; w = w->parentWidget())
    if (w == contenedor) return true;
  return false;
}

TMarcoDatos::TMarcoDatos(QWidget* owner, TDataMod& datos, int tag)
    : TMarcoDatosBase(owner),
      datos_(datos),
      enlaces_(std::make_unique<Enlaces>(*this, datos)),
      paginaNomAsg_(std::make_unique<dataentry::PaginaNomAsg>(*this, datos)),
      paginaAsig_(std::make_unique<dataentry::PaginaAsig>(*this, datos)),
      paginaAsigProf_(std::make_unique<dataentry::PaginaAsigProf>(*this, datos)) {
  setObjectName(QStringLiteral("MarcoDatos"));
  setWindowTitle(QStringLiteral("Datos"));
  for (const PaginaEntidad& p : PaginasEntidad())
    paginasEntidad_.push_back(std::make_unique<dataentry::PaginaDeEntidad>(*this, datos_, p));
  Construye();
  EnlazaFuentes();
  ConectaSenales();
  datos_.FijaMarcoDatos(enlaces_.get());
  FijaMarcoDatosValidacion(enlaces_.get());
  ConectaVentanasLaterales();
  FormCreate(tag);
}

// FormDestroy: the side windows and the catalogue go with the frame, and the
// data module and the validators stop asking it.
TMarcoDatos::~TMarcoDatos() {
  disconnect(qApp, nullptr, this, nullptr);  // no focus news while the children go
  disconnect(PageControl, nullptr, this, nullptr);  // nor news of the pages as they go
  for (QPointer<QWidget>* lateral : {&FormPref, &FormColorNomAsg, &FormDistriConex, &FormInfoSesion}) {
    delete lateral->data();
    *lateral = nullptr;
  }
  laterales_.reset();  // what the side windows reached of the frame
  gTablaMatIB.reset();
  if (datos_.MarcoDatos() == enlaces_.get()) datos_.FijaMarcoDatos(nullptr);
  if (MarcoDatosActual() == enlaces_.get()) FijaMarcoDatosValidacion(nullptr);
}

// ---- layout ----

void TMarcoDatos::Construye() {
  auto* capa = new QVBoxLayout(this);
  capa->setContentsMargins(0, 0, 0, 0);
  SplitErrores = Nombrado(new QSplitter(Qt::Vertical, this), "SplitErrores");
  capa->addWidget(SplitErrores);
  auto* paginas = Nombrado(new platform::widgets::PestanasConPermiso(SplitErrores), "PageControl");
  // The planner's changes commit the page left before anything of the new
  // one shows; the switch that follows does not commit it again.
  paginas->PermiteCambio = [this](int) {
    paginaDejada_ = DejaPagina(PaginaActiva());
    return paginaDejada_;
  };
  PageControl = paginas;
  ConstruyePaginas();
  gridErrores = Nombrado(new wwDBGrid(SplitErrores), "gridErrores");
  SplitErrores->addWidget(PageControl);
  SplitErrores->addWidget(gridErrores);
  SplitErrores->setChildrenCollapsible(true);
  // Either side may be squeezed as far as the planner drags the handle.
  PageControl->setMinimumHeight(1);
  gridErrores->setMinimumHeight(1);
  ConstruyeMenuEdicion();
}

void TMarcoDatos::ConstruyePaginas() {
  PageControl->addTab(paginaNomAsg_->Construye(), QStringLiteral("Nombres de asig"));
  for (const auto& entidad : paginasEntidad_)
    PageControl->addTab(entidad->Construye(), QString::fromUtf8(entidad->Pagina().titulo));
  depart_ = std::make_unique<dataentry::PaginaDepart>(*this, datos_);
  DBGridAsigDepart = depart_->DBGridAsigDepart;
  PageControl->addTab(depart_.get(), QStringLiteral("Depart."));
  PaginaPGA = std::make_unique<dataentry::PaginaPGA>(*this, datos_);
  PageControl->addTab(PaginaPGA.get(), QStringLiteral("Pr/Gr/As"));
  PageControl->addTab(paginaAsig_->Construye(), QStringLiteral("Asignaturas"));
  PageControl->addTab(paginaAsigProf_->Construye(), QStringLiteral("Asig. de prof."));
  conex_ = std::make_unique<dataentry::PaginaConex>(*this, datos_);
  DBGridConex = conex_->DBGridConex;
  PageControl->addTab(conex_.get(), QStringLiteral("Conex."));
  respref_ = std::make_unique<dataentry::PaginaResPref>(*this, datos_);
  PageControl->addTab(respref_.get(), QStringLiteral("Resumen de pref."));
  coment_ = std::make_unique<dataentry::PaginaComent>(*this);
  PageControl->addTab(coment_.get(), QStringLiteral("Coment."));
}

QWidget* marcodatos::PaginaConRejilla(const char* nombrePagina, wwDBGrid*& rejilla, const char* nombreRejilla) {
  auto* pagina = Nombrado(new QWidget, nombrePagina);
  auto* capa = new QVBoxLayout(pagina);
  rejilla = Nombrado(new wwDBGrid(pagina), nombreRejilla);
  capa->addWidget(rejilla);
  return pagina;
}

// The edit commands of the grids: present in the popup menu of every data
// grid, and switched on page by page.
void TMarcoDatos::ConstruyeMenuEdicion() {
  PopupMenu1 = Nombrado(new QMenu(this), "PopupMenu1");
  for (const auto& [nombre, titulo] : OrdenesEdicion()) Nombrado(PopupMenu1->addAction(QString::fromUtf8(titulo)), nombre);
  for (wwDBGrid* rejilla : Rejillas()) {
    rejilla->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(rejilla, &QWidget::customContextMenuRequested, this,
            [this, rejilla](const QPoint& punto) { PopupMenu1->popup(rejilla->viewport()->mapToGlobal(punto)); });
  }
  ConstruyeOrdenesEdicion();
}

// ---- life ----

// The first transfer: the model into every table, or every table into the
// model after an import. Nothing is reported; the errors list starts empty.
void TMarcoDatos::FormCreate(int tag) {
  datos_.CargaMasiva = 0;
  datos_.Validando = 0;  // "RecorriendoTabla": a routine walks a table
  datos_.Sincronizando = 0;
  TablaActual = nullptr;
  {
    const platform::BusyCursor reloj;
    marcodatos::TextoEstado(marcodatos::Texto("STrabajando", " - Trabajando . . ."));
    AbreTablas({&datos_.TablaAsigProf, &datos_.TablaConex, &datos_.TablaAsig});
    // Tables and model hold the same data, as read: nothing has changed
    // yet. The first commit still brings the session list up to date.
    gEstadoDocumento.TablasAbiertas();
    datos_.TablaAsig.clearFilter();
    Transfiere(tag);
    marcodatos::LimpiarErrores();
    marcodatos::AjustarPanelSol();
    marcodatos::TextoEstado(QString());
  }
  MuestraPagina(kNomAsg);
  GridActual = paginaNomAsg_->Rejilla();
  TablaActual = &datos_.TablaNomAsg;
  TablaEntidad = nullptr;
  AplicaFuente();
  TraducirMarco();
  gValidarDatos = 1;
  marcodatos::ActualizarTitulo();
  AbreCatalogoMatIB();
}

// The department list follows the teachers and department lines of every
// timetable the frame is made for, not only of an import; before a write,
// so that the teachers' tables get the "-" of a blank department too.
void TMarcoDatos::Transfiere(int tag) {
  if (tag != 0) {
    LeeTablas();
  } else {
    dataentry::ReconstruyeDepartamentos(datos_);
    GrabaTablas();
  }
  AbreTablas({&datos_.TablaErrores, &datos_.TablaDepart});
}

// After an import the tables are the truth. The subject names are read
// again once the lines are, so that they see which of them are activities.
void TMarcoDatos::LeeTablas() {
  AbreTablas({&datos_.TablaNomAsg, &datos_.TablaNomAsgList, &datos_.TablaProf, &datos_.TablaProfList,
              &datos_.TablaGrup, &datos_.TablaGrupList, &datos_.TablaAula, &datos_.TablaAulaList,
              &datos_.TablaAsig, &datos_.TablaAsigEstruct, &datos_.TablaAsigDepart});
  gValidarDatos = 0;
  LeeNombresYEntidades();
  dataentry::ReconstruyeDepartamentos(datos_);
  TablaActual = &datos_.TablaAsig;
  LeerTablaAsig();
  AsignaClav();
  TablaActual = &datos_.TablaNomAsg;
  LeerTablaNomAsg(datos_);
  TablaActual = &datos_.TablaAsig;
  LeerTablaAsig();
  AsignaClav();
  GrabarTablaAsig(datos_);
}

// Normally the model is the truth and every table is written from it.
void TMarcoDatos::GrabaTablas() {
  GrabarTablaNomAsg(datos_);
  GrabarTablaProf(datos_);
  GrabarTablaGrup(datos_);
  GrabarTablaAula(datos_);
  conex_->GrabarTablaConex();
  GrabarTablaAsig(datos_);
  GrabarTablaAsigProf(datos_);
  GrabarTablaAsigDepart();
  AbreTablas({&datos_.TablaNomAsg, &datos_.TablaNomAsgList, &datos_.TablaProf, &datos_.TablaProfList,
              &datos_.TablaGrup, &datos_.TablaGrupList, &datos_.TablaAula, &datos_.TablaAulaList,
              &datos_.TablaAsigEstruct, &datos_.TablaAsigDepart});
}

// A table the dBASE layer refuses stays closed, and its grid empty, after
// one message; the frame goes on with the others.
void TMarcoDatos::AbreTablas(std::initializer_list<Table*> tablas) {
  for (Table* t : tablas) {
    if (t->active()) continue;
    try {
      t->open();
    } catch (const platform::dbase::Error& e) {
      database::AvisaError(e.what());
    }
  }
}

// The subject catalogue of the exchange folder, for the subject look-ups.
void TMarcoDatos::AbreCatalogoMatIB() {
  gTablaMatIB.reset();
  const std::string carpeta = platform::cp1252FromPath(platform::exchangeFolder());
  auto tabla = std::make_unique<Table>(datos_.Sesion());
  tabla->setDatabaseName(carpeta);
  tabla->setTableName(kArchivoMatIB);
  if (!tabla->exists()) return;
  try {
    datos_.Sesion().declareIndexes(carpeta, kArchivoMatIB, {platform::dbase::fieldIndex(kIndiceMatIB)});
    tabla->setIndexName(kIndiceMatIB);
    tabla->open();
    gTablaMatIB = std::move(tabla);
  } catch (const platform::dbase::Error&) {
    // A catalogue that cannot be read is as good as none: the look-ups work without it.
  }
}

void TMarcoDatos::AplicaFuente() {
  const QFont fuente = QFontDe(gFuente);
  for (QWidget* control : ControlesFuente()) control->setFont(fuente);
  for (wwDBGrid* rejilla : Rejillas()) rejilla->setTitleFont(fuente);
}

// Only a move of the focus inside the main window counts: a message box or
// a dialog taking it, or giving it back, neither leaves nor enters the frame.
void TMarcoDatos::AlCambiarFoco(QWidget* antes, QWidget* ahora) {
  if (antes == nullptr || ahora == nullptr || antes->window() != window() || ahora->window() != window()) return;
  const bool estaba = Contiene(this, antes);
  const bool esta = Contiene(this, ahora);
  if (esta && !estaba) FormActivate();
  if (estaba && !esta) FormDeactivate();
  if (Contiene(PageControl, ahora) && !Contiene(PageControl, antes)) PageControlEnter();
  if (Contiene(PageControl, antes) && !Contiene(PageControl, ahora)) PageControlExit();
  if (Contiene(gridErrores, ahora) && !Contiene(gridErrores, antes)) gridErroresEnter();
  const QWidget* asigProf = PageControl->widget(kAsigProf);
  if (Contiene(asigProf, ahora) && !Contiene(asigProf, antes)) paginaAsigProf_->TabAsigProfEnter();
  const QWidget* nomAsg = PageControl->widget(kNomAsg);
  if (Contiene(nomAsg, antes) && !Contiene(nomAsg, ahora)) paginaNomAsg_->TabNomAsgExit();
  const wwDBGrid* asig = paginaAsig_->Rejilla();
  if (Contiene(asig, ahora) && !Contiene(asig, antes)) paginaAsig_->DBGridAsigEnter();
  if (Contiene(asig, antes) && !Contiene(asig, ahora)) paginaAsig_->DBGridAsigExit();
  if (Contiene(DBGridAsigDepart, ahora) && !Contiene(DBGridAsigDepart, antes)) depart_->DBGridAsigDepartEnter();
  if (Contiene(DBGridAsigDepart, antes) && !Contiene(DBGridAsigDepart, ahora)) depart_->DBGridAsigDepartExit();
  for (const wwDBGrid* lineas : {RejillaLineas(kProfes), RejillaLineas(kGrupos), RejillaLineas(kAulas), DBGridConex}) {
    if (Contiene(lineas, ahora) && !Contiene(lineas, antes)) DBGridAsigEstructEnter();
    if (Contiene(lineas, antes) && !Contiene(lineas, ahora)) DBGridAsigEstructExit();
  }
}

void TMarcoDatos::FormActivate() {
  activo_ = true;
  EntidadesVista = gProfes;
  if (!Traducido) {
    if (MainForm) MainForm->TraducirForm(this);
    TraducirMarco();
    Traducido = 1;
  }
  MenusDeDatos(false);
  const Pagina pagina = PaginaActiva();
  if (pagina == kProfes || pagina == kGrupos || pagina == kAulas || pagina == kAsig) ShowDe(pagina);
  marcodatos::AjustarPanelSol();
}

// A solution frame that loses the focus to this frame does so after the
// frame has shown its page again; only an inactive frame forgets its grid.
void TMarcoDatos::OlvidarGridActual() {
  if (!activo_) GridActual = nullptr;
}

void TMarcoDatos::FormDeactivate() {
  // As leaving a page and closing do, the list is emptied first: a commit
  // on top of the rows already listed listed the page's findings again at
  // every move of the focus to a solution frame.
  if (!marcodatos::HayMarcoFlotante() && !modeloAjeno_) {
    marcodatos::LimpiarErrores();
    PaginaAMemoria();
    marcodatos::AjustarPanelSol();
  }
  EntidadesVista = nullptr;
  activo_ = false;
}

void TMarcoDatos::closeEvent(QCloseEvent* evento) {
  marcodatos::LimpiarErrores();
  if (!modeloAjeno_) PaginaAMemoria();
  marcodatos::AjustarPanelSol();
  evento->accept();
}

void TMarcoDatos::TerminaEdicion() {
  for (Table* t : TablasDelMarco()) TerminaEdicionDe(*t);
}

void TMarcoDatos::ModeloReemplazado() { modeloAjeno_ = true; }

// ---- the errors pane ----

// The position is measured from the frame's top to the errors pane, so
// that the frame's height puts the pane out of sight whatever the handle.
int TMarcoDatos::PosicionSplitErrores() const {
  const QList<int> tamanos = SplitErrores->sizes();
  return height() - (tamanos.size() > 1 ? tamanos[1] : 0);
}

void TMarcoDatos::FijaPosicionSplitErrores(int posicion) {
  layout()->activate();  // the splitter takes the frame's height first
  const int alto = height();
  const int panel = std::clamp(alto - posicion, 0, alto);
  SplitErrores->setSizes({std::max(alto - SplitErrores->handleWidth() - panel, 0), panel});
}

// While errors are listed the pane opens to AltoPanelErrores once it is
// narrower than kHolguraErrores; without errors it has none.
void TMarcoDatos::AplicaAlturaErrores(bool alRedimensionar) {
  const int alto = height();
  if (gHayErrores) {
    if (PosicionSplitErrores() > alto - kHolguraErrores) FijaPosicionSplitErrores(alto - AltoPanelErrores());
    return;
  }
  if (alRedimensionar) FijaPosicionSplitErrores(alto);
}

// As tall as the planner made it, leaving the pages their slack.
int TMarcoDatos::AltoPanelErrores() const {
  return std::min(altoErrores_, std::max(height() - kHolguraErrores, kHolguraErrores));
}

void TMarcoDatos::resizeEvent(QResizeEvent* evento) {
  TMarcoDatosBase::resizeEvent(evento);
  AplicaAlturaErrores(true);
}

// The planner dragged the handle: an open pane keeps that height from now on,
// also when the list is emptied and filled again.
void TMarcoDatos::SplitErroresResize() {
  const int panel = height() - PosicionSplitErrores();
  if (gHayErrores && panel >= kHolguraErrores) altoErrores_ = panel;
  AplicaAlturaErrores(false);
}

void TMarcoDatos::gridErroresEnter() {
  const Table& errores = datos_.TablaErrores;
  const bool hayFilas = errores.active() && errores.recordCount() >= 2;
  gridErrores->setEnabled(hayFilas && gHayErrores);
}

// ---- the Depart. page's commands by the names callers know ----

void TMarcoDatos::MEnviaraDepartClick(QObject*) { depart_->MEnviaraDepartClick(); }
void TMarcoDatos::BCrearAsignaturasClick() { depart_->BCrearAsignaturasClick(); }
void TMarcoDatos::BReconstruirDepartClick() { depart_->BReconstruirDepartClick(); }
void TMarcoDatos::BExportarDepartClick() { depart_->BExportarDepartClick(); }
void TMarcoDatos::BImportarDepartClick() { depart_->BImportarDepartClick(); }

// The solution frame: its layout, its creation over its own tables, closing
// and destruction, and what the main window asks of it.

#include "solutions/marcosoluc.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <initializer_list>

#include "database/avisos.h"
#include "database/datamod.h"
#include "engine/modelo.h"
#include "engine/regenera.h"
#include "platform/widgets/nombrado.h"
#include "platform/widgets/tdraw3d.h"
#include "platform/widgets/wwdbedits.h"
#include "platform/widgets/wwdbnavigator.h"
#include "shell/mainform.h"
#include "shell/paneles.h"
#include "shell/traducir.h"
#include "solutions/datos/vista.h"
#include "solutions/drawgrid.h"
#include "solutions/marcosoluc_interno.h"
#include "solutions/pagina_coment.h"
#include "solutions/pagina_otros.h"
#include "solutions/servicios.h"

using platform::dbase::Table;
using platform::widgets::TDraw3D;
using platform::widgets::wwDBEdit;
using platform::widgets::wwDBNavigator;

namespace {

using platform::widgets::Nombrado;

// The caption of the comment page, after the list pages.
constexpr char kTituloComent[] = "Comentarios";

// The files of the frame's own tables, under the alias of the working tables.
constexpr char kArchivoProf[] = "prof.dbf";
constexpr char kArchivoGrup[] = "grup.DBF";
constexpr char kArchivoAula[] = "aula.DBF";
// Sincro finds the entity by its abbreviation.
constexpr char kIndiceAbrev[] = "ABREV";

// A navigator's buttons show glyphs, which no language file translates.
wwDBNavigator* Navegador(QWidget* padre, const char* nombre) {
  auto* navegador = Nombrado(new wwDBNavigator(padre), nombre);
  for (QToolButton* boton : navegador->findChildren<QToolButton*>()) MarcaTextoPropio(boton);
  return navegador;
}

// Whether another solution frame than this one is open.
bool HayOtroMarco(const TMarcoSolucBase* este) {
  for (const TMarcoSolucBase* marco : ListaMarcoSoluc)
    if (marco && marco != este) return true;
  return false;
}

}  // namespace

std::span<const TMarcoSoluc::PaginaHorario> TMarcoSoluc::PaginasHorario() {
  using M = TMarcoSoluc;
  static const M::PaginaHorario paginas[] = {
      {"TabProfe", "Prof.", kVistaProfe, "DrawGridProf", kFormatoProfesor, &gProfes, &gNumProfes, gMaxProfes,
       &M::TablaProf, &M::DataSourceProfDataChange, &M::DataSourceProf, true, false, "PanelProfe",
       "wwDBEditAbrevProf", "NOMBRE", "wwDBEditNomProf", "wwDBNavigatorProf"},
      {"TabGrupo", "Grupo", kVistaGrupo, "DrawGridGrup", kFormatoGrupo, &gGrupos, &gNumGrupos, gMaxGrupos,
       &M::TablaGrup, &M::DataSourceGrupDataChange, &M::DataSourceGrup, false, false, "PanelGrupo",
       "wwDBEditAbrevGrup", "DESCRIP", "wwDBEditDescGrup", "wwDBNavigatorGrup"},
      {"TabAula", "Aula", kVistaAula, "DrawGridAula", kFormatoAula, &gAulas, &gNumAulas, gMaxAulas, &M::TablaAula,
       &M::DataSourceAulaDataChange, &M::DataSourceAula, true, false, "PanelAula", "wwDBEditAbrevAula", "NOMBRE",
       "wwDBEditNomAula", "wwDBNavigatorAula"},
      {"TabProfes", "Profes.", kVistaProfes, "DrawGridProfes", kFormatoProfesores, &gProfes, &gNumProfes,
       gMaxProfes, &M::TablaProf, &M::DataSourceProfDataChange, &M::DataSourceProf, true, true, nullptr, nullptr,
       nullptr, nullptr, nullptr},
      {"TabGrupos", "Grupos", kVistaGrupos, "DrawGridGrupos", kFormatoGrupos, &gGrupos, &gNumGrupos, gMaxGrupos,
       &M::TablaGrup, &M::DataSourceGrupDataChange, &M::DataSourceGrup, false, true, nullptr, nullptr, nullptr,
       nullptr, nullptr},
      {"TabAulas", "Aulas", kVistaAulas, "DrawGridAulas", kFormatoAulas, &gAulas, &gNumAulas, gMaxAulas,
       &M::TablaAula, &M::DataSourceAulaDataChange, &M::DataSourceAula, true, true, nullptr, nullptr, nullptr,
       nullptr, nullptr},
  };
  return paginas;
}

TMarcoSoluc::TMarcoSoluc(QWidget* owner, TDataMod& datos)
    : TMarcoSolucBase(owner), datos_(datos), TablaProf(datos.Sesion()), TablaGrup(datos.Sesion()),
      TablaAula(datos.Sesion()), informes_(std::make_unique<PaginasInformes>(*this)),
      coment_(std::make_unique<PaginaComent>(*this)) {
  setObjectName(QStringLiteral("MarcoSoluc"));
  setWindowTitle(QStringLiteral("Soluciones"));
  Construye();
  EnlazaTablas();
  FormCreate();
  ConectaSenales();
}

// FormDestroy. The cell texts are shared by every frame: they close with
// the last one.
TMarcoSoluc::~TMarcoSoluc() {
  disconnect(qApp, nullptr, this, nullptr);  // no focus news while the children go
  disconnect(PageControl, nullptr, this, nullptr);  // nor page changes once the pages are gone
  CierraTablas();
  if (!HayOtroMarco(this)) datos_.TablaTextosCelda.close();
}

// ---- layout ----

void TMarcoSoluc::Construye() {
  auto* capa = new QVBoxLayout(this);
  capa->setContentsMargins(0, 0, 0, 0);
  PageControl = Nombrado(new QTabWidget(this), "PageControl");
  capa->addWidget(PageControl);
  PopupMenuSol = Nombrado(new QMenu(this), "PopupMenuSol");
  for (const PaginaHorario& p : PaginasHorario())
    PageControl->addTab(ConstruyePaginaHorario(p), QString::fromUtf8(p.titulo));
  informes_->ConstruyePaginas(*PageControl);
  PageControl->addTab(coment_->ConstruyeComent(), QString::fromUtf8(kTituloComent));
  ConstruyeMenuEdicion();
  ConstruyeMenuVista();
  informes_->ConstruyeInformes();
}

QWidget* TMarcoSoluc::ConstruyePaginaHorario(const PaginaHorario& p) {
  auto* pagina = Nombrado(new QWidget, p.tab);
  auto* capa = new QVBoxLayout(pagina);
  if (p.banda) capa->addWidget(ConstruyeBanda(p, pagina));
  auto* rejilla = Nombrado(new TDrawGrid(pagina), p.rejilla);
  rejilla->FijaMenu(PopupMenuSol);
  rejilla->EstadoVista = [this] { return EstadoVista(); };
  ConectaRejillaEdicion(*rejilla);
  capa->addWidget(rejilla, 1);
  return pagina;
}

QWidget* TMarcoSoluc::ConstruyeBanda(const PaginaHorario& p, QWidget* pagina) {
  auto* banda = Nombrado(new TDraw3D(pagina), p.banda);
  auto* fila = new QHBoxLayout(banda);
  auto* abrev = Nombrado(new wwDBEdit(banda), p.editAbrev);
  auto* nombre = Nombrado(new wwDBEdit(banda), p.editNombre);
  for (wwDBEdit* edit : {abrev, nombre}) edit->setReadOnly(true);
  fila->addWidget(abrev);
  fila->addWidget(nombre, 1);
  fila->addWidget(Navegador(banda, p.navegador));
  if (p.vista != kVistaAula) return banda;
  LVerMarcosAula = Nombrado(new QLabel(QStringLiteral("Ver Marcos:"), banda), "LVerMarcosAula");
  CBVerMarco0Aula = Nombrado(new QCheckBox(QStringLiteral("0"), banda), "CBVerMarco0Aula");
  CBVerMarco1Aula = Nombrado(new QCheckBox(QStringLiteral("1"), banda), "CBVerMarco1Aula");
  for (QWidget* w : std::initializer_list<QWidget*>{LVerMarcosAula, CBVerMarco0Aula, CBVerMarco1Aula})
    fila->addWidget(w);
  return banda;
}

// The band's edits and navigator meet the frame's own tables through its
// data sources; each source tells the frame when its table moves, from the
// moment the table opens.
void TMarcoSoluc::EnlazaTablas() {
  const std::pair<Table*, const char*> archivos[] = {
      {&TablaProf, kArchivoProf}, {&TablaGrup, kArchivoGrup}, {&TablaAula, kArchivoAula}};
  for (auto [tabla, archivo] : archivos) {
    tabla->setDatabaseName(kAliasPalvex);
    tabla->setTableName(archivo);
  }
  for (const PaginaHorario& p : PaginasHorario()) {
    platform::dbase::DataSource& fuente = this->*p.fuente;
    fuente.setTable(&(this->*p.tabla));
    fuente.onDataChange = [this, cambio = p.cambio](Table&, int campo) {
      if (campo < 0) (this->*cambio)();
    };
    if (!p.banda) continue;
    QWidget* pagina = PageControl->findChild<QWidget*>(QString::fromLatin1(p.tab));
    pagina->findChild<wwDBEdit*>(QString::fromLatin1(p.editAbrev))->bind(&fuente, "ABREV");
    pagina->findChild<wwDBEdit*>(QString::fromLatin1(p.editNombre))->bind(&fuente, p.campoNombre);
    pagina->findChild<wwDBNavigator*>(QString::fromLatin1(p.navegador))->setDataSource(&fuente);
  }
}

// After creation: what the frame does at creation is no page change.
void TMarcoSoluc::ConectaSenales() {
  connect(PageControl, &QTabWidget::currentChanged, this, &TMarcoSoluc::PageControlChange);
  for (QCheckBox* caja : {CBVerMarco0Aula, CBVerMarco1Aula})
    connect(caja, &QCheckBox::clicked, this, &TMarcoSoluc::CBVerMarcoAulaClick);
  for (TDrawGrid* rejilla : findChildren<TDrawGrid*>())
    connect(rejilla, &TDrawGrid::TopLeftChanged, this, &TMarcoSoluc::DrawGridsTopLeftChanged);
  connect(qApp, &QApplication::focusChanged, this, &TMarcoSoluc::AlCambiarFoco);
  connect(PopupMenuSol, &QMenu::aboutToShow, this, &TMarcoSoluc::PopupMenuSolPopup);
  informes_->ConectaInformes(*PageControl);
}

// ---- life ----

void TMarcoSoluc::FormCreate() {
  ClaveInforme.clear();
  AbreTablas();
  const PaginaHorario& profe = PaginasHorario()[0];
  PageControl->setCurrentIndex(0);
  Vista = profe.vista;
  Formato = &gFormatosHorario[profe.formato];
  // The teachers' first row, whether or not the table moves to it.
  if (TablaProf.active()) TablaProf.first();
  DataSourceProfDataChange();
  Rejilla = findChild<TDrawGrid*>(QString::fromLatin1(profe.rejilla));
  DisponeRejillasIndividuales();
  if (gServiciosSoluc.LimpiaPermutacion) gServiciosSoluc.LimpiaPermutacion();
  gSesionPoner = -1;
  gSesionEditada = -1;
  gSesionActual = -1;
  if (gServiciosSoluc.MostrarSesion) gServiciosSoluc.MostrarSesion(-1);
  ::TraducirForm(this);
  TitulosInformes();
  gMarcoVisto = 0;
  EstadoRaton = 0;
  for (QCheckBox* caja : {CBVerMarco0Aula, CBVerMarco1Aula}) caja->setChecked(true);
}

// The grids of one teacher, group and room are laid out from the start: the
// first page shows one of them before any page change.
void TMarcoSoluc::DisponeRejillasIndividuales() {
  for (const PaginaHorario& p : PaginasHorario()) {
    if (p.todas) continue;
    if (auto* rejilla = findChild<TDrawGrid*>(QString::fromLatin1(p.rejilla)))
      rejilla->Disponer(gFormatosHorario[p.formato], p.vista, {});
  }
}

// The frame's own tables take the order of the data module's at first too.
void TMarcoSoluc::AbreTablas() {
  for (Table* t : {&TablaProf, &TablaGrup, &TablaAula, &datos_.TablaProfList, &datos_.TablaGrupList,
                   &datos_.TablaAulaList, &datos_.TablaTextosCelda})
    marcosoluc::Abre(*t);
  CopiaOrdenDeDatos();
}

void TMarcoSoluc::CierraTablas() {
  for (Table* t : {&TablaProf, &TablaGrup, &TablaAula}) t->close();
}

void TMarcoSoluc::GuardarComentarios() { coment_->GuardarComentarios(); }

void TMarcoSoluc::closeEvent(QCloseEvent* evento) {
  GuardarComentarios();
  if (gServiciosSoluc.MostrarSesion) gServiciosSoluc.MostrarSesion(-1);
  evento->accept();
}

// ---- what the shell asks ----

QString TMarcoSoluc::PaginaActual() const {
  const QWidget* pagina = PageControl->currentWidget();
  return pagina ? pagina->objectName() : QString();
}

QString TMarcoSoluc::PaginaOtros() const { return informes_->PaginaOtros(); }

// A list or comment page shows no grid.
constexpr int kSinVistaHorario = 0;

int TMarcoSoluc::TTipoVista() const {
  const PaginaHorario* p = PaginaHorarioActual();
  return p ? p->vista : kSinVistaHorario;
}

QList<QWidget*> TMarcoSoluc::ControlesFuente() const { return informes_->ControlesFuente(); }

// ---- the list pages' commands ----

void TMarcoSoluc::TitulosInformes() { informes_->TitulosInformes(); }
void TMarcoSoluc::PopupMenuSinColocarPopup() { informes_->PopupMenuSinColocarPopup(); }
void TMarcoSoluc::PopupMenuOtrosInformesPopup() { informes_->PopupMenuOtrosInformesPopup(); }
void TMarcoSoluc::MCopiar1Click(QObject* Sender) { informes_->MCopiar1Click(Sender); }
void TMarcoSoluc::MEditar2Click(QObject* Sender) { informes_->MEditar2Click(Sender); }
void TMarcoSoluc::MPonerGenerarClick(QObject* sender) { informes_->MPonerGenerarClick(sender); }
void TMarcoSoluc::MMoverGenerarClick(QObject* sender) { informes_->MMoverGenerarClick(sender); }

// Sincro: the table of the kind moves to the entity given, its list staying
// in the order the planner chose for it; its row-change handler shows that
// entity.
void TMarcoSoluc::LocalizaEntidad(EntidadSincro entidad, const std::string& abrev) {
  Table* tablas[] = {&TablaProf, &TablaGrup, &TablaAula};
  Table& t = *tablas[static_cast<int>(entidad)];
  if (!t.active()) return;
  const std::string buscada = abrev.substr(0, abrev.find_last_not_of(' ') + 1);
  try {
    if (t.indexName() == kIndiceAbrev) {
      t.findKey(buscada);
      return;
    }
    t.locate([&buscada](const platform::dbase::RecordView& fila) { return fila.asString(kIndiceAbrev) == buscada; });
  } catch (const platform::dbase::Error& e) {
    database::AvisaError(e.what());
  }
}

// The lists of the frame follow the data frame's order; a closed table takes
// it when it opens.
void TMarcoSoluc::OrdenaTablaEntidad(EntidadSincro entidad, const std::string& indice) {
  Table* tablas[] = {&TablaProf, &TablaGrup, &TablaAula};
  try {
    tablas[static_cast<int>(entidad)]->setIndexName(indice);
  } catch (const platform::dbase::Error& e) {
    database::AvisaError(e.what());
  }
}

namespace marcosoluc {

void Abre(Table& t) {
  if (t.active()) return;
  try {
    t.open();
  } catch (const platform::dbase::Error& e) {
    database::AvisaError(e.what());
  }
}

void OrdenaComo(Table& t, const Table& modelo) {
  try {
    t.setIndexName(modelo.indexName());
  } catch (const platform::dbase::Error&) {
    // The order the table has stays.
  }
}

QAbstractButton* BotonPrincipal(const char* nombre) {
  return MainForm ? MainForm->Paneles().Boton(QString::fromLatin1(nombre)) : nullptr;
}

void Habilita(QMenu* menu, std::initializer_list<const char*> nombres, bool habilitado) {
  const QList<QAction*> acciones = menu->actions();
  for (const char* nombre : nombres)
    for (QAction* accion : acciones)
      if (accion->objectName() == QLatin1String(nombre)) accion->setEnabled(habilitado);
}

bool SolucionEditable() { return gHaySolucion && !gHayErrores; }

}  // namespace marcosoluc

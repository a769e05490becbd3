// The list pages of the solution frame: the eight session lists and the
// three information pages, each refilled into its table of the data module
// when it shows; their titles and sorting, the row change that shows the
// row's session, and the commands of their popup menus.

#include "solutions/pagina_otros.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <span>

#include "database/avisos.h"
#include "database/componentes.h"
#include "database/datamod.h"
#include "engine/modelo.h"
#include "engine/regenera.h"
#include "platform/qt/texto_qt.h"
#include "platform/ui/uihooks.h"
#include "platform/widgets/atajos_propios.h"
#include "platform/widgets/wwdbgrid.h"
#include "shell/ganchos.h"
#include "shell/mainform.h"
#include "solutions/datos/listas_sesiones.h"
#include "solutions/datos/titulos_informes.h"
#include "solutions/datos/totales_entidad.h"
#include "solutions/edicion/celda_sesion.h"
#include "solutions/editarsesion.h"
#include "solutions/marcosoluc.h"
#include "solutions/marcosoluc_interno.h"
#include "solutions/servicios.h"

using platform::dbase::Table;
using platform::widgets::Column;
using platform::widgets::wwDBGrid;
using marcosoluc::Habilita;
using marcosoluc::Oculta;
using marcosoluc::SolucionEditable;

struct PaginasInformes::PaginaInforme {
  const char* tab;
  const char* clave;       // the frame's ClaveInforme
  const char* rejilla;     // its grid's objectName
  const char* componente;  // its table component's name
  Table TDataMod::*tabla;
  ClaseInforme clase;
  void (PaginasInformes::*mostrar)();  // its OnShow handler
  bool ocultaLaterales;                // the side windows hide first
  // Its popup menu: PopupMenuSinColocar, PopupMenuOtrosInformes or none.
  QMenu* PaginasInformes::*menu;
};

namespace {

using M = PaginasInformes;
constexpr ClaseInforme kSesiones = ClaseInforme::Sesiones;

// The pages of the main page control among them; the others are on
// "Otros informes".
constexpr const char* kInformesPrincipales[] = {"TabSinColocar", "TabColocadas"};
constexpr char kPaginaSinColocar[] = "TabSinColocar";
constexpr char kIndiceNum[] = "NUM";

// The pages of the main page control after the six grid pages.
struct PaginaSimple {
  const char* tab;
  const char* titulo;
};
constexpr PaginaSimple kPaginasListas[] = {{"TabSinColocar", "Sin colocar"}, {"TabColocadas", "Colocadas"}};
constexpr PaginaSimple kPaginaOtrosInformes{"TabOtros", "Otros informes"};
// The pages of the further lists.
constexpr PaginaSimple kPaginasOtros[] = {
    {"TabFijas", "Fijas"},
    {"TabMarcadas", "Marcadas"},
    {"TabLibres", "Reasignadas"},
    {"TabNoProhib", "No cumplen prohib."},
    {"TabNoPrefer", "No cumplen prefer."},
    {"TabNoAlter", "No cumplen alter."},
    {"TabInfHorProf", "Info. prof"},
    {"TabProfDisp", "Prof. disp"},
    {"TabAulasDisp", "Aulas disp."},
};

// The grids of the session lists, which take the grid font.
constexpr const char* kRejillasListas[] = {"DBGridSinColocar", "DBGridColocadas", "DBGridFijas",
                                           "DBGridMarcadas",   "DBGridReasig",    "DBGridNoProhib",
                                           "DBGridNoPref",     "DBGridNoAlter"};

QWidget* PaginaVacia(const char* nombre) {
  auto* pagina = new QWidget;
  pagina->setObjectName(QString::fromLatin1(nombre));
  new QVBoxLayout(pagina);
  return pagina;
}

// A popup menu item of the list grids.
struct Item {
  const char* nombre;
  const char* texto;
  QKeyCombination atajo;
  void (PaginasInformes::*orden)(QObject* sender);
};

std::vector<Column> ColumnasDe(const database::DefComponente& def) {
  std::vector<Column> columnas;
  for (const database::Columna& c : def.columnas)
    if (c.visible) columnas.push_back({.field = c.campo, .title = c.titulo});
  return columnas;
}

// ---- rows ----

void EscribeTextos(Table& t, std::initializer_list<std::pair<const char*, const std::string*>> textos) {
  for (auto [campo, texto] : textos) t.field(campo).setString(*texto);
}

void EscribeFila(Table& t, const TFilaListaSesiones& f) {
  t.append();
  t.field("POSICION").setInteger(f.POSICION);
  t.field("NUM").setInteger(f.NUM);
  EscribeTextos(t, {{"ASIG", &f.ASIG},
                    {"ASIGL", &f.ASIGL},
                    {"PROF", &f.PROF},
                    {"PROFR", &f.PROFR},
                    {"GRUP", &f.GRUP},
                    {"GRUPR", &f.GRUPR},
                    {"AULA", &f.AULA},
                    {"AULAR", &f.AULAR},
                    {"SESION", &f.SESION},
                    {"TIPO", &f.TIPO},
                    {"CON", &f.CON},
                    {"CONFLEX", &f.CONFLEX},
                    {"NIVELCON", &f.NIVELCON},
                    {"DIAHORA", &f.DIAHORA}});
  t.post();
}

void EscribeFila(Table& t, const TFilaInfoProf& f) {
  t.append();
  t.field("NUM").setInteger(f.NUM);
  EscribeTextos(t, {{"PROF", &f.PROF}, {"NOMPROF", &f.NOMPROF}, {"MAXMIN", &f.MAXMIN}});
  const std::pair<const char*, double> numeros[] = {{"PUESTAS", f.PUESTAS},
                                                    {"SINPONER", f.SINPONER},
                                                    {"HUECOS", f.HUECOS},
                                                    {"PERMANEN", f.PERMANEN},
                                                    {"HDISPEXT", f.HDISPEXT}};
  for (auto [campo, valor] : numeros) t.field(campo).setFloat(valor);
  t.post();
}

constexpr char kLibre[] = "D";

void EscribeFila(Table& t, const TFilaDisp& f, const char* campoAbrev, const char* campoNombre) {
  t.append();
  t.field("NUM").setInteger(f.NUM);
  EscribeTextos(t, {{campoAbrev, &f.ABREV}, {campoNombre, &f.NOMBRE}});
  for (int dia = 0; dia < kDiasDisp; ++dia)
    for (int h = 0; h < kHorasDisp; ++h)
      if (f.libre[dia][h]) t.field(CampoDiaHora(dia, h + 1)).setString(kLibre);
  t.post();
}

// AnadirFilaInforme: one row of the list of clave; nothing for a key that
// names no session list.
void AnadirFilaInforme(Table& t, std::string_view clave, int sesion, int filas) {
  if (!ListaDeClave(clave)) return;
  EscribeFila(t, FilaListaSesiones(sesion, filas));
}

// The grid's right button opens the menu, whose shortcuts act while the
// grid has the focus.
void PonMenu(wwDBGrid& rejilla, QMenu* menu) {
  rejilla.setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(&rejilla, &QWidget::customContextMenuRequested, menu,
                   [menu, &rejilla](const QPoint& punto) { menu->exec(rejilla.viewport()->mapToGlobal(punto)); });
  rejilla.addActions(menu->actions());
  // Ctrl+C and Ctrl+G mean the list's own commands there, not the menu's.
  platform::widgets::DaPrioridadASusAtajos(rejilla);
}

// Every teacher or room slot whose record is in use, in index order.
template <typename Escribe>
void PorEntidad(const TEntidad* array, int cuenta, Escribe escribe) {
  for (int i = 0; array && i < cuenta; ++i)
    if (array[i].ID != kVacio) escribe(i);
}

}  // namespace

std::span<const PaginasInformes::PaginaInforme> PaginasInformes::PaginasInforme() {
  using D = TDataMod;
  QMenu* M::*const otros = &M::PopupMenuOtrosInformes;
  static const PaginaInforme paginas[] = {
      {"TabSinColocar", "sincolocar", "DBGridSinColocar", "TablaSinColocar", &D::TablaSinColocar, kSesiones,
       &M::TabSinColocarShow, false, &M::PopupMenuSinColocar},
      {"TabColocadas", "colocadas", "DBGridColocadas", "TablaColocadas", &D::TablaColocadas, kSesiones,
       &M::TabColocadasShow, false, otros},
      {"TabFijas", "fijas", "DBGridFijas", "TablaFijas", &D::TablaFijas, kSesiones, &M::TabFijasShow, false, otros},
      {"TabMarcadas", "marcadas", "DBGridMarcadas", "TablaMarcadas", &D::TablaMarcadas, kSesiones, &M::TabMarcadasShow,
       false, otros},
      {"TabLibres", "libres", "DBGridReasig", "TablaReasig", &D::TablaReasig, kSesiones, &M::TabLibresShow, false,
       otros},
      {"TabNoProhib", "noprohib", "DBGridNoProhib", "TablaNoProhib", &D::TablaNoProhib, kSesiones, &M::TabNoProhibShow,
       true, otros},
      {"TabNoPrefer", "nopref", "DBGridNoPref", "TablaNoPref", &D::TablaNoPref, kSesiones, &M::TabNoPreferShow, false,
       otros},
      {"TabNoAlter", "noalter", "DBGridNoAlter", "TablaNoAlter", &D::TablaNoAlter, kSesiones, &M::TabNoAlterShow, false,
       otros},
      {"TabInfHorProf", "infoprof", "DBGridInfoProf", "TablaInfoProf", &D::TablaInfoProf, ClaseInforme::InfoProf,
       &M::TabInfHorProfShow, true, nullptr},
      {"TabProfDisp", "profdisp", "DBGridProfDisp", "TablaProfDisp", &D::TablaProfDisp, ClaseInforme::ProfDisp,
       &M::TabProfDispShow, true, otros},
      {"TabAulasDisp", "aulasdisp", "DBGridAulasDisp", "TablaAulasDisp", &D::TablaAulasDisp, ClaseInforme::AulasDisp,
       &M::TabAulasDispShow, true, otros},
  };
  return paginas;
}

PaginasInformes::PaginasInformes(TMarcoSoluc& marco) : marco_(marco), datos_(marco.Datos()) {}

PaginasInformes::~PaginasInformes() = default;

// ---- construction ----

void PaginasInformes::ConstruyePaginas(QTabWidget& PageControl) {
  for (const PaginaSimple& p : kPaginasListas) PageControl.addTab(PaginaVacia(p.tab), QString::fromUtf8(p.titulo));
  PageControl.addTab(ConstruyeOtros(), QString::fromUtf8(kPaginaOtrosInformes.titulo));
}

QWidget* PaginasInformes::ConstruyeOtros() {
  QWidget* pagina = PaginaVacia(kPaginaOtrosInformes.tab);
  PageControlOtros = new QTabWidget(pagina);
  PageControlOtros->setObjectName(QStringLiteral("PageControlOtros"));
  for (const PaginaSimple& p : kPaginasOtros) PageControlOtros->addTab(PaginaVacia(p.tab), QString::fromUtf8(p.titulo));
  pagina->layout()->addWidget(PageControlOtros);
  return pagina;
}

// Each list page holds its grid over its data-module table.
void PaginasInformes::ConstruyeInformes() {
  ConstruyeMenusInformes();
  for (const PaginaInforme& p : PaginasInforme()) {
    QWidget* pagina = marco_.findChild<QWidget*>(QString::fromLatin1(p.tab));
    auto* rejilla = new wwDBGrid(pagina);
    rejilla->setObjectName(QString::fromLatin1(p.rejilla));
    rejilla->setReadOnly(true);
    pagina->layout()->addWidget(rejilla);
    auto& fuente = fuentesInformes_.emplace_back(std::make_unique<platform::dbase::DataSource>(&(datos_.*p.tabla)));
    rejilla->setDataSource(fuente.get(), ColumnasDe(datos_.Definicion(datos_.*p.tabla)));
    rejilla->onTitleButtonClick = [this, &p](const std::string& campo) { DBGridSinColocarTitleButtonClick(p, campo); };
    rejilla->onCalcTitleColor = [this, &p](const std::string& campo, QColor& color) {
      DBGridSinColocarCalcTitleAttributes(p, campo, color);
    };
    if (p.clase == kSesiones) {
      fuente->onDataChange = [this](Table&, int campo) {
        if (campo < 0) DataSourceInformesDataChange();
      };
      connect(rejilla, &QAbstractItemView::doubleClicked, this, [this] { MEditar2Click(&marco_); });
    }
    if (p.menu) PonMenu(*rejilla, this->*p.menu);
  }
}

void PaginasInformes::ConstruyeMenusInformes() {
  const Item sinColocar[] = {
      {"MCopiar1", "&Copiar", Qt::CTRL | Qt::Key_C, &M::MCopiar1Click},
      {"MEditar2", "&Editar", Qt::CTRL | Qt::Key_E, &M::MEditar2Click},
      {"MPonerGenerar", "&Poner (Generar)", Qt::CTRL | Qt::Key_G, &M::MPonerGenerarClick},
      {"MAsistentePonerGenerar", "&Asistente (Generar)", Qt::CTRL | Qt::Key_A, &M::MAsistentePonerGenerarClick},
  };
  const Item otros[] = {
      {"MCopiar2", "&Copiar", Qt::CTRL | Qt::Key_C, &M::MCopiar1Click},
      {"MEditar1", "&Editar", Qt::CTRL | Qt::Key_E, &M::MEditar2Click},
      {"MMoverGenerar1", "&Mover (Generar)", Qt::CTRL | Qt::Key_G, &M::MMoverGenerarClick},
      {"MAsistenteMoverGenerar", "&Asistente (Generar)", Qt::CTRL | Qt::Key_A, &M::MAsistenteMoverGenerarClick},
  };
  auto construye = [this](const char* nombre, std::span<const Item> items) {
    auto* menu = new QMenu(&marco_);
    menu->setObjectName(QString::fromLatin1(nombre));
    for (const Item& item : items) {
      QAction* accion = menu->addAction(QString::fromUtf8(item.texto));
      accion->setObjectName(QString::fromLatin1(item.nombre));
      accion->setShortcut(item.atajo);
      accion->setShortcutContext(Qt::WidgetWithChildrenShortcut);
      connect(accion, &QAction::triggered, this, [this, orden = item.orden, accion] { (this->*orden)(accion); });
    }
    return menu;
  };
  PopupMenuSinColocar = construye("PopupMenuSinColocar", sinColocar);
  PopupMenuOtrosInformes = construye("PopupMenuOtrosInformes", otros);
  connect(PopupMenuSinColocar, &QMenu::aboutToShow, this, &M::PopupMenuSinColocarPopup);
  connect(PopupMenuOtrosInformes, &QMenu::aboutToShow, this, &M::PopupMenuOtrosInformesPopup);
}

// After the frame's own page handlers: a list page refills once the page
// change has been handled.
void PaginasInformes::ConectaInformes(QTabWidget& PageControl) {
  connect(PageControlOtros, &QTabWidget::currentChanged, this, &M::PageControlOtrosChange);
  connect(&PageControl, &QTabWidget::currentChanged, this, &M::MuestraInforme);
  connect(PageControlOtros, &QTabWidget::currentChanged, this, &M::MuestraInforme);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* ahora) {
    auto dentro = [](const QWidget* contenedor, const QWidget* w) {
      return w && (w == contenedor || contenedor->isAncestorOf(w));
    };
    if (dentro(PageControlOtros, ahora) && !dentro(PageControlOtros, antes)) PageControlOtrosEnter();
    for (const PaginaInforme& p : PaginasInforme()) {
      if (p.clase != kSesiones) continue;
      const QWidget* rejilla = marco_.findChild<QWidget*>(QString::fromLatin1(p.rejilla));
      if (dentro(rejilla, ahora) && !dentro(rejilla, antes)) DBGridInformesEnter();
    }
  });
}

// ---- which list ----

QString PaginasInformes::PaginaOtros() const {
  const QWidget* pagina = PageControlOtros->currentWidget();
  return pagina ? pagina->objectName() : QString();
}

QList<QWidget*> PaginasInformes::ControlesFuente() const {
  QList<QWidget*> controles;
  for (const char* nombre : kRejillasListas)
    if (auto* rejilla = marco_.findChild<QWidget*>(QString::fromLatin1(nombre))) controles.append(rejilla);
  return controles;
}

const PaginasInformes::PaginaInforme* PaginasInformes::PaginaInformeMostrada() const {
  QString pagina = marco_.PaginaActual();
  if (pagina == QLatin1String(kPaginaOtrosInformes.tab))
    pagina = PaginaOtros();
  else if (std::none_of(std::begin(kInformesPrincipales), std::end(kInformesPrincipales),
                        [&pagina](const char* p) { return pagina == QLatin1String(p); }))
    return nullptr;
  for (const PaginaInforme& p : PaginasInforme())
    if (pagina == QLatin1String(p.tab)) return &p;
  return nullptr;
}

void PaginasInformes::MuestraInforme() {
  if (const PaginaInforme* p = PaginaInformeMostrada()) (this->*p->mostrar)();
}

void PaginasInformes::PageControlOtrosChange() { marcosoluc::OcultaLaterales(); }

void PaginasInformes::TabSinColocarShow() { RellenaInforme(PaginasInforme()[0]); }
void PaginasInformes::TabColocadasShow() { RellenaInforme(PaginasInforme()[1]); }
void PaginasInformes::TabFijasShow() { RellenaInforme(PaginasInforme()[2]); }
void PaginasInformes::TabMarcadasShow() { RellenaInforme(PaginasInforme()[3]); }
void PaginasInformes::TabLibresShow() { RellenaInforme(PaginasInforme()[4]); }
void PaginasInformes::TabNoProhibShow() { RellenaInforme(PaginasInforme()[5]); }
void PaginasInformes::TabNoPreferShow() { RellenaInforme(PaginasInforme()[6]); }
void PaginasInformes::TabNoAlterShow() { RellenaInforme(PaginasInforme()[7]); }
void PaginasInformes::TabInfHorProfShow() { RellenaInforme(PaginasInforme()[8]); }
void PaginasInformes::TabProfDispShow() { RellenaInforme(PaginasInforme()[9]); }
void PaginasInformes::TabAulasDispShow() { RellenaInforme(PaginasInforme()[10]); }

// The key of the further lists' page, except "Aulas disp.", whose own
// handler sets it.
void PaginasInformes::PageControlOtrosEnter() {
  const QString pagina = PaginaOtros();
  for (const PaginaInforme& p : PaginasInforme())
    if (pagina == QLatin1String(p.tab) && p.clase != ClaseInforme::AulasDisp) marco_.ClaveInforme = p.clave;
}

// ---- refill ----

// The table is emptied and written again from the model, in "NUM" order;
// its grid hears of it once, at the end.
void PaginasInformes::RellenaInforme(const PaginaInforme& p) {
  if (p.ocultaLaterales)
    for (QPointer<QWidget>* lateral : {&FormDistriConex, &FormColorNomAsg, &FormInfoSesion, &FormPref})
      Oculta(*lateral);
  const platform::BusyCursor reloj;
  marco_.ClaveInforme = p.clave;
  Table& t = datos_.*p.tabla;
  t.disableControls();
  gRellenandoInforme = 1;
  try {
    t.close();
    if (datos_.VaciaTabla(t)) {
      t.setIndexName(kIndiceNum);
      t.open();
      RellenaFilas(p);
      t.close();
    }
  } catch (const platform::dbase::Error& e) {
    if (t.active()) t.cancel();
    database::AvisaError(e.what());
  }
  t.enableControls();
  marcosoluc::Abre(t);
  TitulosInformes();
  // The columns take the width of what they show, so that a row reads
  // across without scrolling.
  if (auto* rejilla = marco_.findChild<wwDBGrid*>(QString::fromLatin1(p.rejilla))) rejilla->resizeColumnsToContents();
  gRellenandoInforme = 0;
  if (p.clase == kSesiones) DataSourceInformesDataChange();
  PopupMenuSinColocarPopup();
  PopupMenuOtrosInformesPopup();
}

void PaginasInformes::RellenaFilas(const PaginaInforme& p) {
  Table& t = datos_.*p.tabla;
  switch (p.clase) {
    case ClaseInforme::Sesiones: {
      const std::optional<ListaSesiones> lista = ListaDeClave(marco_.ClaveInforme);
      if (!lista) return;
      int filas = 0;
      for (int sesion : SesionesDeLista(*lista)) AnadirFilaInforme(t, marco_.ClaveInforme, sesion, filas++);
      return;
    }
    case ClaseInforme::InfoProf:
      PorEntidad(gProfes, NumEntidadesVista(kVistaProfe), [&t](int i) { EscribeFila(t, FilaInfoProf(i)); });
      return;
    case ClaseInforme::ProfDisp:
      PorEntidad(gProfes, NumEntidadesVista(kVistaProfe),
                 [&t](int i) { EscribeFila(t, FilaDisp(gProfes, i), "PROF", "NOMPROF"); });
      return;
    case ClaseInforme::AulasDisp:
      PorEntidad(gAulas, NumEntidadesVista(kVistaAula),
                 [&t](int i) { EscribeFila(t, FilaDisp(gAulas, i), "AULA", "NOMAULA"); });
      return;
  }
}

// ---- titles and sorting ----

void PaginasInformes::TitulosInformes() {
  for (const PaginaInforme& p : PaginasInforme()) {
    auto* rejilla = marco_.findChild<wwDBGrid*>(QString::fromLatin1(p.rejilla));
    platform::widgets::TableModel* modelo = rejilla ? rejilla->tableModel() : nullptr;
    if (!modelo) continue;
    for (const Column& c : std::vector<Column>(modelo->columns())) {
      const std::string titulo = TituloInforme(p.clase, c.field);
      if (!titulo.empty()) modelo->setTitle(c.field, titulo);
      modelo->setColumnVisible(c.field, CampoInformeVisible(p.clase, c.field));
    }
  }
}

void PaginasInformes::DBGridSinColocarTitleButtonClick(const PaginaInforme& p, const std::string& campo) {
  if (!CampoInformeOrdenable(p.clase, campo)) return;
  Table& t = datos_.*p.tabla;
  if (!t.active()) return;
  try {
    t.setIndexName(campo);
  } catch (const platform::dbase::Error&) {
    return;  // a field without a tag keeps the order
  }
  gOrdenInforme = std::string(p.componente) + campo;
  for (const PaginaInforme& otra : PaginasInforme())
    if (auto* rejilla = marco_.findChild<wwDBGrid*>(QString::fromLatin1(otra.rejilla)); rejilla && rejilla->tableModel())
      rejilla->tableModel()->titlesChanged();
}

namespace {
std::string Mayusculas(std::string texto) {
  for (char& c : texto) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return texto;
}
}  // namespace

// Red while the table is in the order of that title's last click; a refill,
// which goes back to "NUM", takes the red away.
void PaginasInformes::DBGridSinColocarCalcTitleAttributes(const PaginaInforme& p, const std::string& campo, QColor& color) {
  const Table& t = datos_.*p.tabla;
  const bool ordenada =
      Mayusculas(p.componente + campo) == Mayusculas(gOrdenInforme) && Mayusculas(t.indexName()) == Mayusculas(campo);
  color = ordenada ? QColor(Qt::red) : QColor(Qt::black);
}

// ---- the row's session ----

int PaginasInformes::SesionDeFila() const {
  const PaginaInforme* p = PaginaInformeMostrada();
  if (!p || p->clase != kSesiones) return -1;
  const Table& t = datos_.*p->tabla;
  if (!t.active() || t.isEmpty()) return -1;
  try {
    return t.record().asInteger("POSICION");
  } catch (const platform::dbase::Error&) {
    return -1;
  }
}

void PaginasInformes::SeleccionarFilaInforme() {
  if (FormInfoSesion)
    if (auto* horas = FormInfoSesion->findChild<QLabel*>(QStringLiteral("labHoras"))) horas->clear();
  const int sesion = SesionDeFila();
  if (sesion >= 0) marco_.MostrarPanelSesion(sesion, -1);
}

void PaginasInformes::DataSourceInformesDataChange() {
  if (!gRellenandoInforme) SeleccionarFilaInforme();
}

void PaginasInformes::DBGridInformesEnter() { SeleccionarFilaInforme(); }

// ---- commands ----

namespace {
// The generation run of that mode, as the main window's commands start it.
void Generar(const char* modo) {
  if (const auto& lanza = GanchosVentana().LanzaGeneracion) lanza(modo);
}
}  // namespace

void PaginasInformes::MCopiar1Click(QObject*) {
  const int sesion = SesionDeFila();
  if (sesion < 0) return;
  gSesionActual = sesion;
  gTextoActual = -1;
  marcosoluc::MuestraSesion(sesion);
  for (const PaginaInforme& p : PaginasInforme())
    if (marco_.ClaveInforme == p.clave)
      if (auto* rejilla = marco_.findChild<wwDBGrid*>(QString::fromLatin1(p.rejilla))) rejilla->viewport()->update();
}

// From a list there is no cell: the editor opens on day 0, slot 0, with
// its text page disabled.
void PaginasInformes::MEditar2Click(QObject* sender) {
  const PaginaInforme* p = PaginaInformeMostrada();
  if (!p || p->clase != kSesiones) return;
  const int sesion = SesionDeFila();
  if (sesion < 0) return;
  {
    TFormEditarSesion1 editor(&marco_);
    if (MainForm) MainForm->TraducirForm(&editor);
    gSesionActual = sesion;
    gTextoActual = -1;
    editor.FijaSinCelda(marco_.ArrayEntidades, marco_.EntidadActual);
    editor.exec();
  }
  MCopiar1Click(sender);
}

void PaginasInformes::MPonerGenerarClick(QObject*) {
  if (marco_.PaginaActual() != QLatin1String(kPaginaSinColocar)) return;
  const int sesion = SesionAlDia(SesionDeFila());
  if (sesion < 0) return;
  gSesionActual = sesion;
  marcosoluc::MuestraSesion(sesion);
  Generar("PonerEditada");
}

// From "Colocadas" and the six further session lists, the row's session;
// from a grid page, the session of the selected cell (in a room, the first
// of its layers in the time frame shown).
void PaginasInformes::MMoverGenerarClick(QObject*) {
  const PaginaInforme* p = PaginaInformeMostrada();
  int sesion = -1;
  if (p && p->clase == kSesiones && marco_.PaginaActual() != QLatin1String(kPaginaSinColocar)) {
    sesion = SesionDeFila();
  } else if (const std::optional<TCeldaVista> c = marco_.CeldaSeleccionada()) {
    sesion = SesionDeCelda(marco_.ArrayEntidades, c->Entidad, c->Dia, c->Franja);
  } else {
    return;
  }
  sesion = SesionAlDia(sesion);
  gSesionActual = sesion;
  if (sesion < 0) return;
  gSesionEditada = sesion;
  marcosoluc::MuestraSesion(sesion);
  Generar("MoverEditada");
}

// A session list read from a file keeps the file's order until it is
// regenerated, and a run that places or moves one session regenerates it
// first, which would leave the row's index on another session. The list is
// regenerated here instead, and the row's session found again by its line
// and its slot (for an unplaced one: the first unplaced session of its
// line, which the run would take as the same); the page then shows the new
// list. -1 when it cannot be found.
int PaginasInformes::SesionAlDia(int sesion) {
  const TSesion* s = DameSesion(sesion);
  // With errors in the data the run refuses before it regenerates.
  if (!s || gSesionesAlDia || gHayErrores) return s ? sesion : -1;
  const int linea = s->linea;
  const int posicion = s->posicion;
  if (MarcoDatos) MarcoDatos->TablasAMemoria();
  if (!Regenera()) return -1;
  MuestraInforme();
  for (int i = 0; i <= gUltimaSesion; ++i)
    if (EsCandidataLista(i) && gSesiones[i].linea == linea && gSesiones[i].posicion == posicion) return i;
  return -1;
}

void PaginasInformes::MAsistentePonerGenerarClick(QObject* sender) {
  if (MainForm) MainForm->MAsistenteGenerarClick(sender);
}

void PaginasInformes::MAsistenteMoverGenerarClick(QObject* sender) {
  if (MainForm) MainForm->MAsistenteGenerarClick(sender);
}

void PaginasInformes::PopupMenuSinColocarPopup() {
  Habilita(PopupMenuSinColocar, {"MPonerGenerar", "MEditar2"}, SolucionEditable());
}

void PaginasInformes::PopupMenuOtrosInformesPopup() {
  Habilita(PopupMenuOtrosInformes, {"MMoverGenerar1", "MEditar1"}, SolucionEditable());
}

// The pages of the data frame: what each shows when it comes up, the lines
// of the entity under the cursor, the rows that reach their records, the
// column titles and the commands each page allows.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QSignalBlocker>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <algorithm>
#include <array>
#include <string_view>

#include "database/componentes.h"
#include "database/datamod.h"
#include "database/estado.h"
#include "database/filas_modelo.h"
#include "database/tablas.h"
#include "dataentry/datos/departamentos.h"
#include "dataentry/datos/lineas.h"
#include "dataentry/datos/nivcur.h"
#include "dataentry/datos/ordenes.h"
#include "dataentry/datos/renumerar.h"
#include "dataentry/filtro_teclas.h"
#include "dataentry/marcodatos.h"
#include "dataentry/marcodatos_interno.h"
#include "dataentry/pagina_asig.h"
#include "dataentry/pagina_asigprof.h"
#include "dataentry/pagina_coment.h"
#include "dataentry/pagina_conex.h"
#include "dataentry/pagina_depart.h"
#include "dataentry/pagina_entidad.h"
#include "dataentry/pagina_nomasg.h"
#include "dataentry/pagina_pga.h"
#include "engine/claves.h"
#include "engine/modelo.h"
#include "engine/regenera.h"
#include "engine/validacion.h"
#include "platform/qt/texto_qt.h"
#include "platform/widgets/wwdbedits.h"
#include "platform/widgets/wwdbgrid.h"
#include "platform/widgets/wwdbnavigator.h"
#include "shell/mainform.h"
#include "shell/paneles.h"

using platform::dbase::DataSource;
using platform::dbase::RecordView;
using platform::dbase::Table;
using platform::widgets::Column;
using platform::widgets::wwDBComboBox;
using platform::widgets::wwDBEdit;
using platform::widgets::wwDBLookupCombo;
using platform::widgets::wwDBNavigator;

namespace {

using E = EdicionEntidad;
using T = EdicionEntidad::Tipo;

constexpr EdicionEntidad kEdicionesProf[] = {
    {T::Texto, "wwDBEditAbrevProf", "ABREV", "Abrev."},
    {T::Texto, "wwDBEditNumProf", "N", "Nº"},
    {T::Texto, "wwDBEditNomProf", "NOMBRE", "Nombre"},
    {T::Texto, "wwDBEditMaxHProf", "MAXHDIA", "Máx. horas día"},
    {T::Texto, "wwDBEditMinHProf", "MINHDIA", "Mín. horas día"},
    {T::Busqueda, "wwDBLookupDepartProf", "DEPART", "Departamento", &TDataMod::TablaDepart, "DEP"},
};

constexpr EdicionEntidad kEdicionesGrup[] = {
    {T::Texto, "wwDBEditAbrevGrup", "ABREV", "Abrev."},
    {T::Texto, "wwDBEditNumGrup", "N", "Nº"},
    {T::Texto, "wwDBEditTurnoGrup", "TURNO", "Turno"},
    {T::Texto, "wwDBEditMaxAGrup", "MAXALUM", "Máx. alumnos"},
    {T::Texto, "wwDBEditNivelGrup", "NIVEL", "Nivel"},
    {T::Texto, "wwDBEditCursoGrup", "CURSO", "Curso"},
    {T::Texto, "wwDBEditGrupoGrup", "GRUPO", "Grupo"},
    {T::Texto, "wwDBEditDescGrup", "DESCRIP", "Descripción"},
    {T::Busqueda, "wwDBLookupTutorGrup", "TUTOR", "Tutor", &TDataMod::TablaProfList, "ABREV"},
    {T::Lista, "wwDBComboBoxBandaH", "BANDAH", "Marco horario"},
};

constexpr EdicionEntidad kEdicionesAula[] = {
    {T::Texto, "wwDBEditAbrevAula", "ABREV", "Abrev."},
    {T::Texto, "wwDBEditNumAula", "N", "Nº"},
    {T::Texto, "wwDBEditNomAula", "NOMBRE", "Nombre"},
    {T::Texto, "wwDBEditMaxAAula", "MAXALUM", "Máx. alumnos"},
    {T::Texto, "wwDBEditEdif", "EDIFICIO", "Edificio"},
};

// Fields a grid never shows: the scratch number and the record index.
bool CampoInterno(const std::string& campo) { return campo == "N2" || campo == "ID"; }

const database::DefComponente& Definicion(const TDataMod& datos, const Table& tabla) {
  return datos.Definicion(tabla);
}

std::string MascaraDe(const database::DefComponente& def, const std::string& campo) {
  for (const database::Mascara& m : def.mascaras)
    if (m.campo == campo) return m.mascara;
  return {};
}

// The lines columns edited from a fixed list: the hour type (none, group or
// block) may be typed too; the level of a flexible connection only picked.
struct ListaFija {
  const char* campo;
  std::vector<std::string> elementos;
  bool soloLista;
};

std::vector<std::string> NivelesConexFlex() {
  std::vector<std::string> niveles{""};
  for (int nivel = 1; nivel <= kMaxNivelConexion; ++nivel) niveles.push_back(std::to_string(nivel));
  return niveles;
}

const std::vector<ListaFija>& ListasFijas() {
  static const std::vector<ListaFija> listas = {
      {"TIPO", {" ", "G", "B"}, false},
      {"NIVELCON", NivelesConexFlex(), true},
  };
  return listas;
}

void PonListaFija(Column& columna) {
  for (const ListaFija& l : ListasFijas()) {
    if (columna.field != l.campo) continue;
    columna.pickList = l.elementos;
    columna.pickListOnly = l.soloLista;
  }
}

// The grid columns of a component: its visible persistent fields with their
// captions, masks and fixed lists.
std::vector<Column> ColumnasDe(const database::DefComponente& def) {
  std::vector<Column> columnas;
  for (const database::Columna& c : def.columnas) {
    if (!c.visible) continue;
    columnas.push_back({c.campo, c.titulo, true, MascaraDe(def, c.campo), false, nullptr});
    PonListaFija(columnas.back());
  }
  return columnas;
}

// Every field of a table layout but the internal ones, named by itself.
std::vector<Column> ColumnasDeTabla(database::Tabla tabla) {
  std::vector<Column> columnas;
  for (const platform::dbase::FieldDef& f : database::Definicion(tabla).campos) {
    if (!CampoInterno(f.name)) columnas.push_back({f.name, "", true, {}, false, nullptr});
  }
  return columnas;
}

// The department lines: widths and column groups as the component gives
// them, the flags as check boxes, the hour type from its list and the total
// hours computed by the page, never typed.
std::vector<Column> ColumnasDepart(const database::DefComponente& def) {
  std::vector<Column> columnas;
  for (const database::Columna& c : def.columnas) {
    Column columna{.field = c.campo, .title = c.titulo, .visible = c.visible, .width = c.ancho};
    columna.checkBox = c.campo == "MARCA" || c.campo == "PROFINDET";
    if (c.grupo > 0) columna.group = std::to_string(c.grupo);
    if (c.campo == "THORAS") columna.lookup = [](const RecordView& fila) { return fila.asString("THORAS"); };
    PonListaFija(columna);
    columnas.push_back(std::move(columna));
  }
  return columnas;
}

// The subject-names grid edits the activity flag as a check box.
std::vector<Column> ColumnasNomAsg(const database::DefComponente& def) {
  std::vector<Column> columnas = ColumnasDe(def);
  for (Column& c : columnas) c.checkBox = c.field == "ACTIV";
  return columnas;
}

// The level and course look-ups over the level-course list (the close-ups
// of wwDBLookupComboDlgNivCurNiv, ...Cur, ...Niv2 and ...Cur2): the pick
// writes its level or course, and the other of the pair goes with it.
struct CierreNivCur {
  const char* campo;
  const char* campoLista;
  const char* otro;
  const char* otroLista;
};
constexpr CierreNivCur kCierresNomAsg[] = {{"DENIVEL", "NIVEL", "DECURSO", "CURSO"},
                                           {"DECURSO", "CURSO", "DENIVEL", "NIVEL"}};
constexpr CierreNivCur kCierresAsigProf[] = {{"NIVEL", "NIVEL", "CURSO", "CURSO"}, {"CURSO", "CURSO", "NIVEL", "NIVEL"}};

std::vector<Column> ConCierresNivCur(std::vector<Column> columnas, std::span<const CierreNivCur> cierres,
                                     Table* nivcur) {
  for (Column& c : columnas) {
    for (const CierreNivCur& k : cierres) {
      if (c.field != k.campo) continue;
      c.lookupTable = nivcur;
      c.lookupField = k.campoLista;
      c.onCloseUp = [otro = k.otro, otroLista = k.otroLista](Table& t, const platform::dbase::RecordView& elegida) {
        t.field(otro).setString(elegida.asString(otroLista));
      };
    }
  }
  return columnas;
}

// The commands of the grids' popup menu, with their captions.
constexpr std::pair<const char*, const char*> kOrdenes[] = {
    {"MCortar", "Cor&tar"},
    {"MCopiar", "&Copiar"},
    {"MPegar", "&Pegar"},
    {"MFiltro", "&Filtro"},
    {"MBorrar", "&Borrar"},
    {"MSuprimirLinea", "&Suprimir línea"},
    {"MInsertar", "&Insertar línea"},
    {"MDuplicarLinea", "Duplicar línea"},
    {"MRecuperarLinea", "&Recuperar línea"},
    {"MBuscar", "B&uscar"},
    {"MEnviaraDepart", "&Enviar selección a Departamentos"},
    {"MReplicarLinea", "Replicar línea"},
};

// The main window's own edit items.
constexpr const char* kOrdenesPrincipales[] = {"MCortar",         "MCopiar",   "MPegar",       "MFiltro",
                                               "MBorrar",         "MSuprimirLinea", "MInsertar", "MDuplicarLinea",
                                               "MRecuperarLinea", "MBuscar",   "MEnviaraDepart"};
// The edit commands the frame carries out today. A page switches on only
// these, rather than offer a command that does nothing.
constexpr std::array<std::string_view, 12> kOrdenesDisponibles{
    "MCortar",        "MCopiar",        "MPegar",         "MBorrar",
    "MSuprimirLinea", "MInsertar",      "MDuplicarLinea", "MRecuperarLinea",
    "MReplicarLinea", "MBuscar",        "MFiltro",        "MEnviaraDepart"};

bool Disponible(const char* nombre) {
  return std::find(kOrdenesDisponibles.begin(), kOrdenesDisponibles.end(), nombre) != kOrdenesDisponibles.end();
}

// The generation commands that need a solution.
constexpr const char* kOrdenesConSolucion[] = {"MMover",         "MPonerNoColocadas", "MPonerEditada",
                                               "MMoverNoCondic", "MMoverMarcadas",    "MMoverEditada",
                                               "MReorganizarSistema", "MPonerActual"};

}  // namespace

std::span<const TMarcoDatos::PaginaEntidad> TMarcoDatos::PaginasEntidad() {
  using M = TMarcoDatos;
  using dataentry::TipoEntidad;
  static const M::PaginaEntidad paginas[] = {
      {M::kProfes, "TabProfes", "Profes.", &TDataMod::TablaProf,
       "DBGridAsigProf", &gProfes, &gOrdenProfes, TipoEntidad::Profe, "Draw3D1", "wwDBNavigator1", "BAnadirProfes",
       kEdicionesProf},
      {M::kGrupos, "TabGrupos", "Grupos", &TDataMod::TablaGrup,
       "DBGridAsigGrup", &gGrupos, &gOrdenGrupos, TipoEntidad::Grupo, "Draw3D2", "wwDBNavigator2", "BAnadirGrupo",
       kEdicionesGrup},
      {M::kAulas, "TabAulas", "Aulas", &TDataMod::TablaAula,
       "DBGridAsigAula", &gAulas, &gOrdenAulas, TipoEntidad::Aula, "Draw3D3", "wwDBNavigator3", "BAnadirAulas",
       kEdicionesAula},
  };
  return paginas;
}

// ---- construction helpers ----

std::span<const std::pair<const char*, const char*>> TMarcoDatos::OrdenesEdicion() { return kOrdenes; }

std::vector<wwDBGrid*> TMarcoDatos::Rejillas() const {
  return {paginaNomAsg_->Rejilla(), RejillaLineas(kProfes),   RejillaLineas(kGrupos), RejillaLineas(kAulas),
          paginaAsig_->Rejilla(),   paginaAsigProf_->Rejilla(), DBGridConex,    DBGridAsigDepart};
}

std::vector<Table*> TMarcoDatos::TablasDelMarco() const {
  TDataMod& d = datos_;
  return {&d.TablaNomAsg, &d.TablaProf,     &d.TablaGrup,  &d.TablaAula,   &d.TablaAsig,
          &d.TablaAsigEstruct, &d.TablaAsigProf, &d.TablaConex, &d.TablaDepart, &d.TablaAsigDepart};
}

// Each grid and bound control meets its table through the frame's data
// sources; the lines grids of the entity and connection pages share one.
void TMarcoDatos::EnlazaFuentes() {
  const std::pair<DataSource*, Table*> fuentes[] = {
      {&paginaNomAsg_->Fuente(), &datos_.TablaNomAsg},
      {&paginaAsig_->Fuente(), &datos_.TablaAsig},           {&DataSourceAsigEstruct, &datos_.TablaAsigEstruct},
      {&paginaAsigProf_->Fuente(), &datos_.TablaAsigProf},
      {&DataSourceErrores, &datos_.TablaErrores},
  };
  for (auto [fuente, tabla] : fuentes) fuente->setTable(tabla);

  paginaNomAsg_->Rejilla()->setDataSource(&paginaNomAsg_->Fuente(), ConCierresNivCur(ColumnasNomAsg(Definicion(datos_, datos_.TablaNomAsg)),
                                                                   kCierresNomAsg, &datos_.TablaNivCur));
  const std::vector<Column> lineas = ColumnasDe(Definicion(datos_, datos_.TablaAsigEstruct));
  for (wwDBGrid* rejilla : {RejillaLineas(kProfes), RejillaLineas(kGrupos), RejillaLineas(kAulas), DBGridConex})
    rejilla->setDataSource(&DataSourceAsigEstruct, lineas);
  paginaAsig_->Rejilla()->setDataSource(&paginaAsig_->Fuente(), ColumnasDe(Definicion(datos_, datos_.TablaAsig)));
  paginaAsigProf_->Rejilla()->setDataSource(
      &paginaAsigProf_->Fuente(),
      ConCierresNivCur(ColumnasDeTabla(database::Tabla::AsigProf), kCierresAsigProf, &datos_.TablaNivCur));
  depart_->Enlaza(ColumnasDepart(Definicion(datos_, datos_.TablaAsigDepart)));
  gridErrores->setDataSource(&DataSourceErrores, {{"TEXTO", ".", true, {}, false, nullptr}});
  gridErrores->tableModel()->setReadOnly(true);
  // One message a line, as wide as the pane.
  gridErrores->setWordWrap(false);
  gridErrores->horizontalHeader()->setStretchLastSection(true);
  // Rows are inserted and deleted from the keyboard; a delete asks first.
  for (wwDBGrid* rejilla : Rejillas()) {
    rejilla->setAllowInsert(true);
    rejilla->setAllowDelete(true);
    rejilla->setDeleteQuestion(marcodatos::Texto("SwwBorrarRegistro", "¿Borrar registro actual?"));
  }

  for (const auto& entidad : paginasEntidad_) entidad->Enlaza();
}

std::vector<wwDBGrid*> TMarcoDatos::RejillasDeLineas() const {
  return {paginaAsig_->Rejilla(), RejillaLineas(kProfes), RejillaLineas(kGrupos), RejillaLineas(kAulas), DBGridConex};
}

dataentry::PaginaDeEntidad* TMarcoDatos::PaginaDe(Pagina pagina) const {
  for (const auto& entidad : paginasEntidad_)
    if (entidad->Pagina().pagina == pagina) return entidad.get();
  return nullptr;
}

wwDBGrid* TMarcoDatos::RejillaLineas(Pagina pagina) const { return PaginaDe(pagina)->Rejilla(); }

void TMarcoDatos::ConectaSenales() {
  connect(PageControl, &QTabWidget::currentChanged, this, &TMarcoDatos::AlCambiarPagina);
  connect(SplitErrores, &QSplitter::splitterMoved, this, [this] { SplitErroresResize(); });
  connect(qApp, &QApplication::focusChanged, this, &TMarcoDatos::AlCambiarFoco);
  ConectaFiltroRapido();
  ConectaReglasCelda();
  paginaAsigProf_->Conecta();
  paginaNomAsg_->Conecta();
  paginaAsig_->Conecta();
  conex_->Enlaza();
  for (DataSource* fuente : {&paginaNomAsg_->Fuente(), &PaginaDe(kProfes)->Fuente(), &PaginaDe(kGrupos)->Fuente(),
                             &PaginaDe(kAulas)->Fuente(), &paginaAsig_->Fuente(),
                             &DataSourceAsigEstruct, &paginaAsigProf_->Fuente()}) {
    fuente->onUpdateData = [this](Table& tabla) { DataSourcesUpdateData(tabla); };
  }
  for (DataSource* fuente : {&paginaNomAsg_->Fuente(), &PaginaDe(kProfes)->Fuente(), &PaginaDe(kGrupos)->Fuente(),
                             &PaginaDe(kAulas)->Fuente(), &paginaAsig_->Fuente(),
                             &DataSourceAsigEstruct, &paginaAsigProf_->Fuente()}) {
    fuente->onStateChange = [this](Table& tabla) { AlCambiarEstado(tabla); };
  }
  for (wwDBGrid* rejilla : RejillasDeLineas())
    new FiltroTeclasLinea(rejilla);
  for (wwDBGrid* rejilla : Rejillas()) {
    rejilla->onTitleButtonClick = [this, rejilla](const std::string& campo) {
      DBGridTitleButtonClick(rejilla, campo);
    };
    rejilla->onCalcTitleColor = [this](const std::string& campo, QColor& color) {
      DBGridCalcTitleAttributes(campo, color);
    };
    if (rejilla == paginaNomAsg_->Rejilla()) continue;  // subject names are not marked
    rejilla->setMultiSelect(true);
    rejilla->onMouseDown = [this, rejilla](Qt::MouseButton boton, Qt::KeyboardModifiers teclas) {
      DBGridMouseDown(*rejilla, boton, teclas);
    };
    rejilla->onKeyUp = [this, rejilla](QKeyEvent*) { DBGridKeyUp(*rejilla); };
    rejilla->onCalcCellColors = [this, rejilla](const RecordView& fila, const std::string& campo, QColor& fuente,
                                                QColor& fondo) {
      DBGridCalcCellColors(*rejilla, fila, campo, fuente, fondo);
    };
  }
  EnlazaPropagacion();
  EnlazaBusqueda();
  EnlazaErrores();
  EnlazaListas();
  depart_->Conecta();
}

// ---- which page ----

TMarcoDatos::Pagina TMarcoDatos::PaginaActiva() const { return static_cast<Pagina>(PageControl->currentIndex()); }

QString TMarcoDatos::PaginaActual() const {
  const QWidget* pagina = PageControl->currentWidget();
  return pagina ? pagina->objectName() : QString();
}

bool TMarcoDatos::ErroresConFoco() const {
  const QWidget* foco = QApplication::focusWidget();
  return foco && (foco == gridErrores || gridErrores->isAncestorOf(foco));
}

// A page brought forward by the program shows without a tab change: no
// commit, no after-change handler.
void TMarcoDatos::MuestraPagina(Pagina pagina) {
  // While the page being left commits, the page asked for waits: the
  // change is refused and this one shown after the commit.
  if (saliendo_) {
    paginaTraida_ = pagina;
    return;
  }
  PageControl->setTabVisible(pagina, true);
  cambiandoPagina_ = true;
  PageControl->setCurrentIndex(pagina);
  // A page brought forward from inside another page change leaves the tab
  // bar on it while the pages still show the one being left.
  if (auto* pila = PageControl->findChild<QStackedWidget*>(QStringLiteral("qt_tabwidget_stackedwidget"),
                                                           Qt::FindDirectChildrenOnly))
    pila->setCurrentIndex(pagina);
  cambiandoPagina_ = false;
  paginaAnterior_ = pagina;
  ShowDe(pagina);
}

void TMarcoDatos::TraePagina(Pagina pagina) {
  if (saliendo_ || PaginaActiva() != pagina) MuestraPagina(pagina);
}

void TMarcoDatos::MostrarTabNomAsg() { MuestraPagina(kNomAsg); }

void TMarcoDatos::FocoRejillaNomAsg() {
  if (wwDBGrid* nombres = paginaNomAsg_->Rejilla(); nombres->isVisible()) nombres->setFocus();
}

const TMarcoDatos::PaginaEntidad* TMarcoDatos::EntidadDePagina(Pagina pagina) const {
  for (const PaginaEntidad& p : PaginasEntidad())
    if (p.pagina == pagina) return &p;
  return nullptr;
}

const TMarcoDatos::PaginaEntidad* TMarcoDatos::EntidadDeTabla(const Table& tabla) const {
  for (const PaginaEntidad& p : PaginasEntidad())
    if (&(datos_.*p.tabla) == &tabla) return &p;
  return nullptr;
}

// The Show handler of a page.
void TMarcoDatos::ShowDe(Pagina pagina) {
  if (pagina == kNomAsg) {
    paginaNomAsg_->TabNomAsgShow();
  } else if (pagina == kAsig) {
    paginaAsig_->TabAsigShow();
  } else if (pagina == kAsigProf) {
    paginaAsigProf_->TabAsigProfShow();
  } else if (pagina == kConex) {
    conex_->TabConexShow();
  } else if (pagina == kComent) {
    coment_->TabComentShow();
  } else if (pagina == kPGA) {
    PaginaPGA->TabPGAShow();
  } else if (pagina == kDepart) {
    depart_->TabDepartShow();
  } else if (dataentry::PaginaDeEntidad* entidad = PaginaDe(pagina)) {
    entidad->MuestraEntidad();
  }
  MuestraVentanaDePagina(pagina);
}

void TMarcoDatos::CrearTablaNivCur(int modo) { dataentry::CrearTablaNivCur(datos_, modo); }

// ---- rows into records ----

void TMarcoDatos::DataSourcesUpdateData(Table& tabla) {
  if (TablaActual && TablaActual->state() != Table::State::Browse && TablaActual->modified()) {
    gEstadoDocumento.CambioDeDatosPorComprobar();
  }
  if (PaginaActiva() != kProfes || &tabla != &datos_.TablaProf) return;
  const std::string tecleado = tabla.record().asString("DEPART");
  const std::string departamento = dataentry::AnadeDepartamento(datos_, tecleado);
  if (departamento != tecleado) tabla.field("DEPART").setString(departamento);
}

// A row just posted reaches its record: its slot is then taken, so the
// next new row gets another, and the validators see what was typed.
void TMarcoDatos::AlCambiarEstado(Table& tabla) {
  const bool editando = tabla.state() == Table::State::Edit || tabla.state() == Table::State::Insert;
  bool& estaba = editando_[&tabla];
  const bool terminada = estaba && !editando;
  estaba = editando;
  if (!terminada || datos_.CargaMasiva || datos_.RegistroNuevo >= 0 || tabla.isEmpty()) return;
  LeeRegistroActual(tabla);
}

void TMarcoDatos::LeeRegistroActual(Table& tabla) {
  using Lector = void (*)(const platform::dbase::RecordView&, int);
  const std::pair<Table*, Lector> lectores[] = {
      {&datos_.TablaNomAsg, LeerRegistroNomAsg}, {&datos_.TablaProf, LeerRegistroProf},
      {&datos_.TablaGrup, LeerRegistroGrup},     {&datos_.TablaAula, LeerRegistroAula},
      {&datos_.TablaAsig, LeerRegistroAsig},     {&datos_.TablaAsigEstruct, LeerRegistroAsig},
      {&datos_.TablaAsigProf, LeerRegistroAsigProf}};
  const platform::dbase::RecordView fila = tabla.record();
  const int campo = fila.fieldIndex("ID");
  if (fila.isNull(campo)) return;
  const int id = fila.asInteger(campo);
  for (auto [t, leer] : lectores)
    if (t == &tabla) leer(fila, id);
  if (&tabla == &datos_.TablaAsig || &tabla == &datos_.TablaAsigEstruct) NormalizaDespues(tabla.bookmark(), id);
  gEstadoDocumento.CambioPorRegla();
}

// The row of a line just posted takes its normalised values once the table
// has told everyone of the post: a table is not written while it notifies.
void TMarcoDatos::NormalizaDespues(platform::dbase::Bookmark fila, int id) {
  QMetaObject::invokeMethod(
      this,
      [this, fila, id] {
        Table lineas(datos_.Sesion());
        try {
          lineas.setDatabaseName(datos_.TablaAsig.databaseName());
          lineas.setTableName(datos_.TablaAsig.tableName());
          lineas.open();
        } catch (const platform::dbase::Error&) {
          return;  // the table went with the timetable
        }
        if (!lineas.goToBookmark(fila) || lineas.record().asInteger("ID") != id) return;
        NormalizarFilaAsig(datos_, lineas, id);
      },
      Qt::QueuedConnection);
}

// ---- titles, columns and options ----

void TMarcoDatos::OrdenaTablaActual(const std::string& orden) {
  if (!TablaActual || !TablaActual->active()) return;
  try {
    TablaActual->setIndexName(orden);
  } catch (const platform::dbase::Error&) {
    // A key the table has no tag for keeps the order it has.
  }
}

std::string TMarcoDatos::OrdenDePagina() const {
  const Pagina pagina = PaginaActiva();
  if (pagina == kAsig) return gOrdenAsig;
  if (pagina == kConex) return gOrdenConex;
  if (const PaginaEntidad* p = EntidadDePagina(pagina)) return *p->orden;
  return {};
}

// The optional columns follow the options both ways: switching an option on
// brings its columns back at once.
void TMarcoDatos::OcultarColumnas() {
  for (wwDBGrid* rejilla : RejillasDeLineas()) {
    platform::widgets::TableModel* modelo = rejilla->tableModel();
    for (const char* campo : {"NCONFLEX", "NIVELCON"}) modelo->setColumnVisible(campo, gConexFlex != 0);
    for (const char* campo : {"AULA1", "AULA2", "AULA3", "AULA4"}) modelo->setColumnVisible(campo, gAulasAlter != 0);
  }
}

// The texts by key (captions, titles, labels, the platform's dialogs), and
// the general options that decide which pages, fields and editing controls
// the frame shows.
void TMarcoDatos::TraducirMarco() {
  const CargaMasiva carga(datos_);
  TraduceDialogos();
  TraduceTitulos();
  PageControl->setTabVisible(kPGA, gVistaPrGrAs != 0);
  PageControl->setTabVisible(kAsigProf, gProfIndet != 0);
  PaginaDe(kProfes)->ListaAsigProf()->setVisible(gProfIndet != 0);
  for (wwDBGrid* rejilla : RejillasDeLineas()) {
    for (const char* campo : {"NCONFLEX", "NIVELCON"}) rejilla->tableModel()->setColumnVisible(campo, gConexFlex != 0);
  }
  OcultarColumnas();
  if (gNoNuevosNomasgProfGrupAula) BloqueaNombres();
  TraduceTextosPlataforma();
}

// While names may not be added or changed: no new subject name, teacher,
// group or room, and no abbreviation typed over.
void TMarcoDatos::BloqueaNombres() {
  paginaNomAsg_->Rejilla()->setAllowInsert(false);
  paginaNomAsg_->Rejilla()->setAllowDelete(false);
  DesactivarEdicion();
  for (const char* nombre : {"wwDBEditAbrevProf", "wwDBEditAbrevGrup", "wwDBEditAbrevAula", "BAnadirProfes",
                             "BAnadirGrupo", "BAnadirAulas"}) {
    if (auto* w = findChild<QWidget*>(QString::fromLatin1(nombre))) w->setEnabled(false);
  }
  for (const PaginaEntidad& p : PaginasEntidad()) {
    if (auto* navegador = findChild<wwDBNavigator*>(QString::fromLatin1(p.navegador))) {
      navegador->setButtonVisible(wwDBNavigator::Button::Insert, false);
      navegador->setButtonVisible(wwDBNavigator::Button::Delete, false);
    }
  }
}

// ---- commands ----

void TMarcoDatos::DesactivarEdicion() {
  for (const auto& [nombre, titulo] : kOrdenes) {
    (void)titulo;
    if (QAction* a = PopupMenu1->findChild<QAction*>(QString::fromLatin1(nombre))) a->setEnabled(false);
  }
  Ofrece(kOrdenesPrincipales, false);  // the main window's items and tool buttons follow
}

void TMarcoDatos::HabilitaEdicion(std::initializer_list<const char*> nombres, bool habilitado) {
  for (const char* nombre : nombres) {
    const bool estado = habilitado && Disponible(nombre);
    if (QAction* a = PopupMenu1->findChild<QAction*>(QString::fromLatin1(nombre))) a->setEnabled(estado);
    Ofrece({nombre}, estado);
  }
}

// The main window while the frame is in use: its data tools and menu, the
// generation commands, those that need a solution only when there is one
// (and, with conErrores, no error is listed).
void TMarcoDatos::MenusDeDatos(bool conErrores) {
  if (!MainForm) return;
  TPaneles& paneles = MainForm->Paneles();
  paneles.PanelSBGuardar->show();
  paneles.PanelSBDatos->show();
  paneles.PanelSBSoluc->hide();
  MainForm->PonerMenuDatos();
  MainForm->MostrarMEditar(true);
  // On activation generating is always offered; when the pages take the
  // focus the whole group follows the solution and the errors.
  const bool conSolucion = gHaySolucion && !(conErrores && gHayErrores);
  Ofrece({"MAsistenteGenerar", "MPonerTodas"}, conErrores ? conSolucion : true);
  Ofrece(kOrdenesConSolucion, conSolucion);
  MainForm->PonerMarcoAlMando(*this);
}

void TMarcoDatos::PageControlEnter() {
  MenusDeDatos(true);
  const Pagina pagina = PaginaActiva();
  if (pagina != kNomAsg && pagina != kPGA && pagina != kResPref && pagina != kComent) ShowDe(pagina);
  TraducirMarco();
  if (PaginaActiva() == kAsigProf && gNoNuevosNomasgProfGrupAula)
    HabilitaEdicion({"MSuprimirLinea", "MInsertar", "MDuplicarLinea", "MRecuperarLinea"}, true);
  marcodatos::AjustarPanelSol();
}

void TMarcoDatos::PageControlExit() {
  OcultarBuscar();
  gEstadoDocumento.PaginasDejadas();
  marcodatos::HabilitaSoloSolucion(gHayErrores == 0);
}

// ---- what the shell reads ----

QList<QWidget*> TMarcoDatos::ControlesFuente() const {
  QList<QWidget*> controles;
  for (wwDBGrid* rejilla : Rejillas()) controles.append(rejilla);
  controles.append(depart_->DBGridProfesDepart);
  controles.append(coment_->MemoComent);
  return controles;
}

std::string TMarcoDatos::AbrevActual(EntidadSincro entidad) const {
  const Table* tablas[] = {&datos_.TablaProf, &datos_.TablaGrup, &datos_.TablaAula};
  const Table& t = *tablas[static_cast<int>(entidad)];
  if (!t.active() || t.isEmpty()) return {};
  return t.record().asString("ABREV");
}

void TMarcoDatos::TerminaEdicionDe(Table& t) { ::TerminaEdicion(t); }

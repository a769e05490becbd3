// The Depart. page of the data frame: one department at a time, its name,
// its teachers, its lines and their hours; the lines follow memory as they
// are typed. "Crear Asignaturas desde aquí" and the rebuilding of lines from
// assignment lines live in departamentos_lineas.h; this unit shows them.

#include "dataentry/pagina_depart.h"

#include <QAction>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <string>

#include "database/datamod.h"
#include "database/estado.h"
#include "database/filas_modelo.h"
#include "dataentry/datos/controles_apagados.h"
#include "dataentry/datos/departamentos.h"
#include "dataentry/datos/departamentos_lineas.h"
#include "dataentry/datos/filtros.h"
#include "dataentry/datos/ordenes.h"
#include "dataentry/marcodatos.h"
#include "dataentry/marcodatos_interno.h"
#include "engine/modelo.h"
#include "engine/patrones.h"
#include "engine/textoclave.h"
#include "platform/qt/texto_qt.h"
#include "platform/ui/uihooks.h"
#include "platform/widgets/tdraw3d.h"
#include "platform/widgets/wwdbgrid.h"
#include "platform/widgets/wwdbnavigator.h"
#include "platform/widgets/wwsearchdialog.h"
#include "shell/mainform.h"
#include "shell/traducir.h"

using platform::dbase::Bookmark;
using platform::dbase::RecordView;
using platform::dbase::Table;
using platform::widgets::TDraw3D;
using platform::widgets::wwDBGrid;
using platform::widgets::wwDBNavigator;
using platform::widgets::wwSearchDialog;

namespace dataentry {

namespace {

// The header's labels: the caption and the label that shows the value.
struct EtiquetaDepart {
  const char* nombre;
  const char* titulo;
  const char* valor;
};
constexpr EtiquetaDepart kEtiquetas[] = {
    {"LDepartDepart", "Departamento:", "LDepartDepart2"},
    {"LNumProfDepart", "Nº de profesores:", "LNumProfDepart2"},
    {"LTotalHorasDepart", "Total horas:", "LTotalHorasDepart2"},
};

struct BotonDepart {
  const char* nombre;
  const char* titulo;
  void (PaginaDepart::*pulsado)();
};
constexpr BotonDepart kBotones[] = {
    {"BMarcarDepart", "Activar todas", &PaginaDepart::BMarcarDepartClick},
    {"BDesmarcarDepart", "Desactivar todas", &PaginaDepart::BDesmarcarDepartClick},
    {"BCrearAsignaturas", "Crear Asignaturas desde aquí", &PaginaDepart::BCrearAsignaturasClick},
    {"BReconstruirDepart", "Reconstruir líneas desde Asignaturas", &PaginaDepart::BReconstruirDepartClick},
    {"BExportarDepart", "Exportar hacia PalvexDep", &PaginaDepart::BExportarDepartClick},
    {"BImportarDepart", "Importar desde PalvexDep", &PaginaDepart::BImportarDepartClick},
};

// The navigator walks the departments; it neither adds nor deletes them
// (teachers bring them) and edits nothing.
constexpr wwDBNavigator::Button kBotonesOcultos[] = {wwDBNavigator::Button::Insert, wwDBNavigator::Button::Delete,
                                                     wwDBNavigator::Button::Post, wwDBNavigator::Button::Cancel};

constexpr double kHorasPorMedia = 0.5;

// A routine walks the department tables: the frame's row handlers stay quiet.
class Recorriendo {
 public:
  explicit Recorriendo(TDataMod& datos) : datos_(datos), antes_(datos.Validando) { datos_.Validando = 1; }
  ~Recorriendo() { datos_.Validando = antes_; }
  Recorriendo(const Recorriendo&) = delete;
  Recorriendo& operator=(const Recorriendo&) = delete;

 private:
  TDataMod& datos_;
  int antes_;
};

std::string DepartamentoActual(const Table& departamentos) {
  return departamentos.active() && !departamentos.isEmpty() ? departamentos.record().asString("DEP") : std::string();
}

platform::dbase::RecordFilter FiltroDepartamento(const std::string& departamento) {
  return dataentry::FiltroY({{"DEPART", departamento}});
}

// The hours of a department line: its groups times its weekly hours.
double HorasDeLinea(const RecordView& fila) {
  return fila.asInteger("NGRUPOS") * LeeHoras(fila.asString("NHORAS")) * kHorasPorMedia;
}

QString TextoHoras(double horas) { return QString::number(horas, 'g', 10); }

// A table of its own on a component's file: it moves no grid's cursor.
void AbrePrivada(Table& privada, const Table& componente) {
  privada.setDatabaseName(componente.databaseName());
  privada.setTableName(componente.tableName());
  privada.open();
}

}  // namespace

PaginaDepart::PaginaDepart(TMarcoDatos& marco, TDataMod& datos, QWidget* padre)
    : QWidget(padre), PaginaMarco(marco, datos) {
  Construye();
}

// ---- layout ----

void PaginaDepart::Construye() {
  QWidget* pagina = this;
  pagina->setObjectName(QStringLiteral("TabDepart"));
  auto* capa = new QVBoxLayout(pagina);
  auto* cabecera = new TDraw3D(pagina);
  cabecera->setObjectName(QStringLiteral("Draw3DDepart"));
  auto* filas = new QGridLayout(cabecera);
  for (int i = 0; i < static_cast<int>(std::size(kEtiquetas)); ++i) {
    const EtiquetaDepart& e = kEtiquetas[i];
    auto* titulo = new QLabel(QString::fromUtf8(e.titulo), cabecera);
    titulo->setObjectName(QString::fromLatin1(e.nombre));
    auto* valor = new QLabel(cabecera);
    valor->setObjectName(QString::fromLatin1(e.valor));
    MarcaTextoPropio(valor);  // a name or a number, never translated
    filas->addWidget(titulo, i, 0);
    filas->addWidget(valor, i, 1);
  }
  filas->addWidget(marcodatos::Navegador(cabecera, "wwDBNavigator4"), static_cast<int>(std::size(kEtiquetas)), 0, 1, 2);
  DBGridProfesDepart = new wwDBGrid(cabecera);
  DBGridProfesDepart->setObjectName(QStringLiteral("DBGridProfesDepart"));
  DBGridProfesDepart->setMaximumHeight(DBGridProfesDepart->fontMetrics().height() * 8);
  DBGridProfesDepart->horizontalHeader()->setStretchLastSection(true);
  const int alto = static_cast<int>(std::size(kEtiquetas)) + 1;
  filas->addWidget(DBGridProfesDepart, 0, 2, alto, 1);
  filas->setColumnStretch(2, 1);
  // The commands below, three to a row, as wide as the header.
  auto* botones = new QGridLayout;
  constexpr int kBotonesPorFila = 3;
  for (int i = 0; i < static_cast<int>(std::size(kBotones)); ++i) {
    auto* boton = new QPushButton(QString::fromUtf8(kBotones[i].titulo), cabecera);
    boton->setObjectName(QString::fromLatin1(kBotones[i].nombre));
    botones->addWidget(boton, i / kBotonesPorFila, i % kBotonesPorFila);
  }
  filas->addLayout(botones, alto, 0, 1, 3);
  capa->addWidget(cabecera);
  DBGridAsigDepart = new wwDBGrid(pagina);
  DBGridAsigDepart->setObjectName(QStringLiteral("DBGridAsigDepart"));
  capa->addWidget(DBGridAsigDepart, 1);
}

// The page's data sources on their tables, the grids on them with the
// columns the frame gives, and the rows' handlers.
void PaginaDepart::Enlaza(std::vector<platform::widgets::Column> columnas) {
  DataSourceDepart.setTable(&datos_.TablaDepart);
  DataSourceAsigDepart.setTable(&datos_.TablaAsigDepart);
  DataSourceProfList.setTable(&datos_.TablaProfList);
  DBGridAsigDepart->setDataSource(&DataSourceAsigDepart, std::move(columnas));
  DBGridProfesDepart->setDataSource(&DataSourceProfList, {{.field = "NOMBRE", .title = "Profesor"}});
  DBGridProfesDepart->setReadOnly(true);
  DataSourceDepart.onUpdateData = [this](Table& t) { marco_.DataSourceEstructUpdateData(t); };
  DataSourceDepart.onDataChange = [this](Table&, int campo) {
    if (campo < 0) DataSourceDepartDataChange();
  };
  DataSourceAsigDepart.onDataChange = [this](Table& t, int) { DataSourceAsigDepartDataChange(t); };
}

// The navigator over Depart.dbf with, at its end, the department search;
// the buttons to their handlers.
// The department grid writes its own rows: the data module's new-row rules
// stand aside for the whole run. A row being changed refreshes the
// department's totals in the header first.
void PaginaDepart::DBGridAsigDepartCellChanged() {
  if (marco_.ReglasCeldaCalladas()) return;
  const CargaMasiva carga(datos_);
  Table*& tabla = marco_.TablaActual;  // as the frame holds it at each step
  marcodatos::SinFallos([&] {
    if (tabla != &datos_.TablaAsigDepart) return;
    if (tabla->state() != Table::State::Browse && tabla->modified()) TotalesDepartamento();
    if (marcodatos::ReglaMarcador(*tabla)) tabla->post();
    if (marcodatos::ReglaSesiones(*tabla) && tabla->post()) tabla->edit();
  });
}

void PaginaDepart::Conecta() {
  DBGridAsigDepart->onCellChanged = [this] { DBGridAsigDepartCellChanged(); };
  auto* navegador = findChild<wwDBNavigator*>(QStringLiteral("wwDBNavigator4"));
  navegador->setDataSource(&DataSourceDepart);
  for (const wwDBNavigator::Button boton : kBotonesOcultos) navegador->setButtonVisible(boton, false);
  auto* buscar = new QToolButton(navegador);
  buscar->setObjectName(QStringLiteral("wwNavButton4Buscar"));
  buscar->setText(QStringLiteral("?"));
  MarcaTextoPropio(buscar);
  buscar->setToolTip(QStringLiteral("Buscar departamento"));
  navegador->layout()->addWidget(buscar);
  auto* dialogo = new wwSearchDialog(this);
  dialogo->setObjectName(QStringLiteral("wwSearchDialogDepart"));
  dialogo->setWindowTitle(QStringLiteral("Buscar departamento"));
  dialogo->setDataSource(&DataSourceDepart);
  dialogo->setSearchField("DEP", QStringLiteral("Departamento"));
  connect(buscar, &QToolButton::clicked, this, [dialogo] { dialogo->execute(); });
  EligeDepartamento = [this] { return BuscaDepartamento(); };
  for (const BotonDepart& b : kBotones) {
    auto* boton = findChild<QPushButton*>(QString::fromLatin1(b.nombre));
    connect(boton, &QPushButton::clicked, this, [this, pulsado = b.pulsado] { (this->*pulsado)(); });
  }
  if (QAction* enviar = marco_.MenuEdicion()->findChild<QAction*>(QStringLiteral("MEnviaraDepart")))
    connect(enviar, &QAction::triggered, this, [this] { MEnviaraDepartClick(); });
}

// ---- showing the page ----

void PaginaDepart::TabDepartShow() {
  if (marco_.GridActual == DBGridAsigDepart) return;
  marco_.AbreTablas({&datos_.TablaDepart, &datos_.TablaAsigDepart, &datos_.TablaProfList});
  if (datos_.TablaDepart.active() && datos_.TablaDepart.isEmpty()) dataentry::AnadeDepartamento(datos_, "");
  marco_.DesactivarEdicion();
  for (QPointer<QWidget>* lateral : {&FormDistriConex, &FormColorNomAsg, &FormInfoSesion, &FormPref})
    if (*lateral) (*lateral)->hide();
  marco_.GridActual = DBGridAsigDepart;
  const Recorriendo recorriendo(datos_);
  marco_.TablaActual = &datos_.TablaAsigDepart;
  marco_.TablaEntidad = &datos_.TablaDepart;
  Table& departamentos = datos_.TablaDepart;
  if (departamentos.active()) {
    departamentos.first();
    // "-" gathers the teachers without department: another one shows first.
    if (DepartamentoActual(departamentos) == dataentry::kSinDepartamento && departamentos.recordCount() > 1)
      departamentos.next();
  }
  DBGridAsigDepart->setEnabled(true);
  FiltraDepartamento();
  DBGridAsigDepart->setCurrentField("NHORAS");
}

// The lines and the teachers of the department under the navigator's cursor.
void PaginaDepart::FiltraDepartamento() {
  const std::string departamento = DepartamentoActual(datos_.TablaDepart);
  Table& lineas = datos_.TablaAsigDepart;
  if (!lineas.active()) return;
  marcodatos::SinFallos([&] {
    lineas.setFilter(FiltroDepartamento(departamento));
    marco_.OrdenaTablaActual(gOrdenDepart);
    marco_.Renumerar();
    datos_.TablaProfList.setFilter(FiltroDepartamento(departamento));
  });
  TotalesDepartamento();
}

void PaginaDepart::DataSourceDepartDataChange() {
  if (datos_.CargaMasiva || datos_.Validando || marco_.GridActual != DBGridAsigDepart) return;
  if (!datos_.TablaDepart.active() || datos_.TablaDepart.isEmpty()) return;
  const Recorriendo recorriendo(datos_);
  FiltraDepartamento();
}

// The header's counts, and each shown line's total hours. A line being
// typed counts as typed, and its total goes into what is typed; the other
// rows are written where they stand, so that the cursor stays on the row.
void PaginaDepart::TotalesDepartamento() {
  const std::string departamento = DepartamentoActual(datos_.TablaDepart);
  if (auto* nombre = findChild<QLabel*>(QStringLiteral("LDepartDepart2"))) nombre->setText(DeCp1252(departamento));
  const Table& profesores = datos_.TablaProfList;  // filtered to the department
  if (auto* cuenta = findChild<QLabel*>(QStringLiteral("LNumProfDepart2"))) cuenta->setText(QString::number(profesores.active() ? profesores.recordCount() : 0));
  Table& lineas = datos_.TablaAsigDepart;
  double total = 0;
  marcodatos::SinFallos([&] {
    if (!lineas.active()) return;
    const bool editando = lineas.state() != Table::State::Browse;
    const Bookmark actual = lineas.bookmark();
    Table privada(datos_.Sesion());
    for (int i = 0; i < lineas.recordCount(); ++i) {
      const bool esActual = editando && lineas.bookmarkAt(i) == actual;
      const RecordView fila = esActual ? lineas.record() : lineas.recordAt(i);
      const double horas = HorasDeLinea(fila);
      total += horas;
      if (fila.asFloat("THORAS") == horas) continue;
      if (esActual) {
        lineas.field("THORAS").setFloat(horas);
        continue;
      }
      if (!privada.active()) AbrePrivada(privada, lineas);
      privada.goToBookmark(lineas.bookmarkAt(i));
      privada.edit();
      privada.field("THORAS").setFloat(horas);
      privada.post();
    }
  });
  if (auto* horas = findChild<QLabel*>(QStringLiteral("LTotalHorasDepart2"))) horas->setText(TextoHoras(total));
}

// ---- editing the lines ----

// Memory follows every change typed into a line at once.
void PaginaDepart::DataSourceAsigDepartDataChange(Table& tabla) {
  if (datos_.CargaMasiva || datos_.Validando || marco_.GridActual != DBGridAsigDepart) return;
  if (tabla.state() == Table::State::Browse || !tabla.modified() || tabla.isEmpty()) return;
  gEstadoDocumento.CambioDeTablas();
  const RecordView fila = tabla.record();
  const int campo = fila.fieldIndex("ID");
  if (!fila.isNull(campo)) LeerRegistroAsigDepart(fila, fila.asInteger(campo));
  TotalesDepartamento();  // the header follows the hours and groups typed
}

void PaginaDepart::BMarcarDepartClick() { MarcaDepartamento(true); }
void PaginaDepart::BDesmarcarDepartClick() { MarcaDepartamento(false); }

// Each shown line posted with its flag, and its record with it.
void PaginaDepart::MarcaDepartamento(bool activa) {
  Table& lineas = datos_.TablaAsigDepart;
  if (!lineas.active()) return;
  marcodatos::SinFallos([&] {
    marco_.TerminaEdicionDe(lineas);
    const Bookmark volver = lineas.bookmark();
    const dataentry::ControlesApagados apagados(lineas);
    for (lineas.first(); !lineas.eof(); lineas.next()) {
      if (lineas.record().asBoolean("MARCA") == activa) continue;
      lineas.edit();
      lineas.field("MARCA").setBoolean(activa);
      lineas.post();
      const RecordView fila = lineas.record();
      LeerRegistroAsigDepart(fila, fila.asInteger("ID"));
      gEstadoDocumento.CambioDeDatosPorComprobar();
    }
    if (volver) lineas.goToBookmark(volver);
  });
}

// The grid taken: a department without lines starts one; lines may be
// suppressed, inserted and duplicated.
void PaginaDepart::DBGridAsigDepartEnter() {
  marco_.DesactivarEdicion();
  Table& lineas = datos_.TablaAsigDepart;
  if (lineas.active() && lineas.isEmpty()) marcodatos::SinFallos([&] { lineas.append(); });
  marco_.HabilitaEdicion({"MSuprimirLinea", "MInsertar", "MDuplicarLinea", "MBuscar"}, true);
}

// Rows marked here are left behind: no command outside the grid reads them.
void PaginaDepart::DBGridAsigDepartExit() {
  if (!marco_.GridActual) return;
  DBGridAsigDepart->unselectAll();
  DBGridAsigDepart->viewport()->update();
  marco_.HabilitaEdicion({"MPegar", "MCortar", "MCopiar", "MRecuperarLinea", "MEnviaraDepart"}, false);
}

std::optional<std::string> PaginaDepart::BuscaDepartamento() {
  auto* dialogo = findChild<wwSearchDialog*>(QStringLiteral("wwSearchDialogDepart"));
  marco_.AbreTablas({&datos_.TablaDepart});
  if (!dialogo || !dialogo->execute()) return std::nullopt;
  return DepartamentoActual(datos_.TablaDepart);
}

// ---- assignment lines from department lines and back ----

namespace {

void Avisa(const std::string& texto, const char* titulo, platform::Icon icono) {
  platform::ui().messageBox(titulo, texto, icono, platform::Buttons::Ok);
}

// The shown lines are numbered 1..n in the order they are shown.
bool NumeradasEnOrden(const Table& lineas) {
  if (!lineas.active()) return true;
  for (int i = 0; i < lineas.recordCount(); ++i)
    if (lineas.recordAt(i).asInteger("N") != i + 1) return false;
  return true;
}

}  // namespace

// All or nothing: the lines and allocations change only when every active
// line of the department checks clean and finds room.
void PaginaDepart::BCrearAsignaturasClick() {
  marco_.TerminaEdicionDe(datos_.TablaAsigDepart);
  if (marco_.GridActual == DBGridAsigDepart && !NumeradasEnOrden(datos_.TablaAsigDepart)) {
    // A row added since the page was shown carries the number it was given,
    // which another row may have: the errors name each line by the number
    // the grid shows it with, and the jump finds it by that number.
    const Recorriendo recorriendo(datos_);
    FiltraDepartamento();
  }
  marco_.LeerTablaAsigDepart();
  const std::string departamento = DepartamentoActual(datos_.TablaDepart);
  marcodatos::LimpiarErrores();
  dataentry::ResultadoCreacion r;
  {
    const Recorriendo recorriendo(datos_);
    r = dataentry::CreaAsignaturasDeDepartamento(departamento);
  }
  marcodatos::AjustarPanelSol();
  if (gHayErrores) marco_.GridErrores()->setEnabled(true);
  marco_.GridErrores()->viewport()->update();
  if (r.estado == dataentry::Creacion::SinHuecos) {
    Avisa(dataentry::TextoSinHuecos(r.faltan), gTituloAtencion, platform::Icon::Warning);
    return;
  }
  if (r.estado != dataentry::Creacion::Creadas) return;
  gEstadoDocumento.CambioDeTablas();
  GrabarTablaAsig(datos_);
  GrabarTablaAsigProf(datos_);
  Avisa(marcodatos::TextoCp1252("SProcesoFin", "Proceso terminado"), gTituloInformacion, platform::Icon::Information);
}

void PaginaDepart::BReconstruirDepartClick() { CrearLineasDepart(std::string()); }

void PaginaDepart::CrearLineasDepart(const std::string& departamento) {
  marco_.TerminaEdicionDe(datos_.TablaAsigDepart);
  const std::vector<dataentry::Rechazo> rechazos = dataentry::CreaLineasDepartamento(
      departamento, DepartamentoActual(datos_.TablaDepart), lineasSeleccionadas_);
  marco_.GrabarTablaAsigDepart();
  dataentry::ReconstruyeDepartamentos(datos_);
  gEstadoDocumento.CambioDeDatosPorComprobar();
  if (marco_.GridActual == DBGridAsigDepart) {
    const Recorriendo recorriendo(datos_);
    FiltraDepartamento();
  }
  if (rechazos.empty()) return;
  std::string texto;
  for (const dataentry::Rechazo& r : rechazos) texto += dataentry::TextoRechazo(r) + "\n";
  Avisa(texto, gTituloAtencion, platform::Icon::Warning);
}

// The IDs of the rows marked in the Asignaturas grid, read without moving
// its cursor, go to the chosen department.
void PaginaDepart::MEnviaraDepartClick() {
  if (!marco_.GridActual || !marco_.TablaActual || !marco_.TablaActual->active() || !EligeDepartamento) return;
  const std::optional<std::string> departamento = EligeDepartamento();
  if (!departamento) return;
  lineasSeleccionadas_.clear();
  marcodatos::SinFallos([&] {
    Table filas(datos_.Sesion());
    AbrePrivada(filas, *marco_.TablaActual);
    for (const Bookmark marca : marco_.GridActual->selectedList())
      if (filas.goToBookmark(marca)) lineasSeleccionadas_.push_back(filas.record().asInteger("ID"));
  });
  CrearLineasDepart(*departamento);
  lineasSeleccionadas_.clear();
}

}  // namespace dataentry

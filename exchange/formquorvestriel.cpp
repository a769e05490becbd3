/*
 * Shows the teachers table in a grid with a mark for each record and sends the marked teachers,
 * with the assignments, to the Quorvestriel server. The marks live in marcas_, indexed by record
 * number, and not in the table; the grid's check column reads and writes them through callbacks.
 * The constructor names the tables, builds the widgets and then opens the tables, in that order,
 * because the grid is bound to TProfes and FormCreate uses the grid and the export button.
 * Exporting checks settings and password, gathers the data, sends it while Ocupado blocks the
 * controls, and reports the result.
 */
#include "exchange/formquorvestriel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/controles.h"
#include "engine/mensajes.h"
#include "engine/textoclave.h"
#include "exchange/nube/quorvestriel.h"
#include "exchange/progreso_eventos.h"
#include "platform/dbase/errors.h"
#include "platform/files/files.h"
#include "platform/ini/registry.h"
#include "platform/ini/secrets.h"
#include "platform/qt/texto_qt.h"
#include "platform/widgets/wwdbgrid.h"
#include "shell/formacercade.h"

namespace {

using platform::dbase::Bookmark;
using platform::dbase::RecordView;
using platform::widgets::Column;

constexpr char kAlias[] = "Palvex";
constexpr char kArchivoProf[] = "prof.dbf";
constexpr char kArchivoAsig[] = "asig.dbf";
constexpr char kValorClaveInicial[] = "ClaveInicialProfesores";
// From this month on the planner works on the school year that starts in
// September; before it, on the one under way.
constexpr int kMesCursoNuevo = 7;
// The abbreviation of the table's wildcard entry, which is not a teacher to export.
constexpr char kAbrevComodin[] = "*";
// The texts the check column's callback returns for a marked and an unmarked record.
constexpr char kMarcado[] = "1";
constexpr char kDesmarcado[] = "0";

// The grid's columns: field, title, width in characters.
struct ColumnaQv {
  const char* campo;
  const char* titulo;
  int ancho;
};
// Num and Check are worked out by callbacks in ConstruyeRejilla; the fields in kCampos are read
// from the record.
constexpr ColumnaQv kNum{"Num", "Nº", 6};
constexpr ColumnaQv kCheck{"Check", "Marca", 5};
constexpr ColumnaQv kCampos[] = {{"ABREV", "Abrev", 10}, {"NOMBRE", "Nombre", 64}, {"DEPART", "Departamento", 35}};

// The year the school year being planned starts in.
int AnioDelCurso(const QDate& hoy) { return hoy.month() >= kMesCursoNuevo ? hoy.year() : hoy.year() - 1; }

// A field's text; empty when the table lacks the field.
std::string Campo(const RecordView& fila, const char* campo) {
  // A negative index means the table has no such field, and asString must not be called with it.
  const int i = fila.fieldIndex(campo);
  return i >= 0 ? fila.asString(i) : std::string();
}

// A stored field shown read-only: the export dialog never edits a teacher.
Column DeSoloLectura(const ColumnaQv& c) {
  Column columna{.field = c.campo, .title = ACp1252(QString::fromUtf8(c.titulo)), .width = c.ancho};
  // The lambda keeps only the pointer to the field name, which stays valid because the names are
  // string literals.
  columna.lookup = [campo = c.campo](const RecordView& fila) { return Campo(fila, campo); };
  return columna;
}

// One mark for each possible teacher, so record numbers run from 1 to gMaxProfes.
constexpr Bookmark kMarcas = gMaxProfes;

// Guards each access to marcas_: record 1 is element 0, and 0 or a number above kMarcas has no
// element.
bool EnMarcas(Bookmark registro) { return registro >= 1 && registro <= kMarcas; }

// The teachers of the table that marcado accepts, in record order, "*" left
// out.
template <class Marcado>
std::vector<ProfeQv> ProfesMarcados(const platform::dbase::Table& profes, Marcado marcado) {
  std::vector<ProfeQv> elegidos;
  for (int fila = 0; fila < profes.recordCount(); ++fila) {
    const RecordView registro = profes.recordAt(fila);
    const std::string abrev = Campo(registro, "ABREV");
    // Rows count from 0, but marks are kept by record number, so the row's bookmark is what gets
    // tested, not fila.
    if (marcado(profes.bookmarkAt(fila)) && abrev != kAbrevComodin)
      elegidos.push_back({abrev, Campo(registro, "NOMBRE")});
  }
  return elegidos;
}

// Takes every row of the table, whatever teacher it names; the marks do not filter the
// assignments.
std::vector<AsignacionQv> Asignaciones(const platform::dbase::Table& asigs) {
  std::vector<AsignacionQv> filas;
  for (int fila = 0; fila < asigs.recordCount(); ++fila) {
    const RecordView registro = asigs.recordAt(fila);
    filas.push_back({Campo(registro, "PROF"), Campo(registro, "GRUP"), Campo(registro, "ASIG")});
  }
  return filas;
}

// The separator the planner's locale writes numbers with.
char SeparadorDecimal() {
  const QString punto = QLocale().decimalPoint();
  // Only a single ASCII character fits the char returned. A Spanish locale gives ','; the Arabic
  // separator U+066B lies above 0x80 and falls back to '.'.
  return punto.size() == 1 && punto.at(0).unicode() < 0x80 ? punto.at(0).toLatin1() : '.';
}

void AvisaFallo(FalloNube fallo) {
  const MensajeNube mensaje = MensajeFalloQuorvestriel(fallo);
  // A result whose message has no key is passed over in silence.
  if (mensaje.clave) Avisa(TextoDeUtf8(mensaje.clave, mensaje.defecto), gTituloAtencion, platform::Icon::Error);
}

// While the servers work: hourglass, the grid frozen, the buttons off.
class Ocupado {
 public:
  // The work is tied to the object's lifetime, so the destructor restores everything even if the
  // sending throws. The table is held by reference and must outlive the object.
  Ocupado(platform::dbase::Table& tabla, std::vector<QWidget*> botones) : tabla_(tabla), botones_(std::move(botones)) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    tabla_.disableControls();
    for (QWidget* b : botones_) b->setEnabled(false);
  }
  ~Ocupado() {
    // Undoes the constructor's steps in reverse order.
    for (QWidget* b : botones_) b->setEnabled(true);
    tabla_.enableControls();
    QGuiApplication::restoreOverrideCursor();
  }
  // A copy would enable the table and pop the cursor a second time, so copying is ruled out.
  Ocupado(const Ocupado&) = delete;
  Ocupado& operator=(const Ocupado&) = delete;

 private:
  platform::dbase::Table& tabla_;
  std::vector<QWidget*> botones_;
};

}  // namespace

TFormExportarQuorvestriel::TFormExportarQuorvestriel(QWidget* owner, platform::dbase::Session& sesion)
    : QDialog(owner), TProfes(sesion), TAsigs(sesion) {
  setObjectName(QStringLiteral("FormExportarQuorvestriel"));
  setWindowTitle(QStringLiteral("Exportar profesores a Quorvestriel"));
  TProfes.setDatabaseName(kAlias);
  TProfes.setTableName(kArchivoProf);
  TAsigs.setDatabaseName(kAlias);
  TAsigs.setTableName(kArchivoAsig);
  Construye();
  FormCreate();
}

TFormExportarQuorvestriel::~TFormExportarQuorvestriel() {
  // FormClose: the grid lets go of its table first.
  DataSourceProfList.setTable(nullptr);
  // The tables are closed only after the data source has dropped its pointer to TProfes.
  TProfes.close();
  TAsigs.close();
}

void TFormExportarQuorvestriel::Construye() {
  auto* capa = new QVBoxLayout(this);
  ConstruyeRejilla();
  capa->addWidget(gridProfes, 1);
  auto* marcas = new QHBoxLayout;
  BMarcarTodos = Boton(this, "BMarcarTodos", "Marcar todos");
  BDesmarcarTodos = Boton(this, "BDesmarcarTodos", "Desmarcar todos");
  marcas->addWidget(BMarcarTodos);
  marcas->addWidget(BDesmarcarTodos);
  marcas->addStretch(1);
  capa->addLayout(marcas);
  auto* curso = new QHBoxLayout;
  LabCurso = Nombrado(new QLabel(QStringLiteral("Curso:"), this), "LabCurso");
  // The year is only a suggestion: in March 2025 it is 2024, in July 2025 it is 2025. The export
  // sends whatever text the box then holds.
  EdCurso = Nombrado(new QLineEdit(QString::number(AnioDelCurso(QDate::currentDate())), this), "EdCurso");
  CBBorrarAntiguo = Nombrado(new QCheckBox(QStringLiteral("Borrar contenido antigüo"), this), "CBBorrarAntiguo");
  curso->addWidget(LabCurso);
  curso->addWidget(EdCurso);
  curso->addSpacing(24);
  curso->addWidget(CBBorrarAntiguo);
  curso->addStretch(1);
  capa->addLayout(curso);
  auto* botones = new QHBoxLayout;
  BExportar = Nombrado(new QPushButton(QStringLiteral("Exportar"), this), "BExportar");
  BCancelar = Boton(this, "BCancelar", "Cancelar");
  BExportar->setDefault(true);
  botones->addStretch(1);
  botones->addWidget(BExportar);
  botones->addWidget(BCancelar);
  capa->addLayout(botones);
  connect(BMarcarTodos, &QPushButton::clicked, this, &TFormExportarQuorvestriel::BMarcarTodosClick);
  connect(BDesmarcarTodos, &QPushButton::clicked, this, &TFormExportarQuorvestriel::BDesmarcarTodosClick);
  connect(BExportar, &QPushButton::clicked, this, &TFormExportarQuorvestriel::BExportarClick);
  connect(BCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Binds the grid to TProfes before the table is opened; FormCreate opens it later.
void TFormExportarQuorvestriel::ConstruyeRejilla() {
  gridProfes = Nombrado(new platform::widgets::wwDBGrid(this), "gridProfes");
  DataSourceProfList.setTable(&TProfes);
  std::vector<Column> columnas;
  columnas.push_back({.field = kNum.campo, .title = ACp1252(QString::fromUtf8(kNum.titulo)), .width = kNum.ancho});
  // The number shown is the record number itself, the same one that indexes the marks.
  columnas.back().computed = [](Bookmark registro, const RecordView&) { return std::to_string(registro); };
  columnas.push_back({.field = kCheck.campo, .title = kCheck.titulo, .checkBox = true, .width = kCheck.ancho});
  // The mark is looked up whenever the grid asks for the cell, so a change in marcas_ shows only
  // when the cell is read again; MarcaTodos signals that.
  columnas.back().computed = [this](Bookmark registro, const RecordView&) {
    return std::string(ProfeMarcado(registro) ? kMarcado : kDesmarcado);
  };
  // Ticking a box changes marcas_ alone; nothing is written to the table.
  columnas.back().onCheck = [this](Bookmark registro, bool marca) { TProfesCheckChange(registro, marca); };
  for (const ColumnaQv& c : kCampos) columnas.push_back(DeSoloLectura(c));
  gridProfes->setDataSource(&DataSourceProfList, std::move(columnas));
}

// The titles from the language file, and the table opened with every
// teacher marked.
void TFormExportarQuorvestriel::FormCreate() {
  char texto[kLongMensaje];
  if (platform::widgets::TableModel* modelo = gridProfes->tableModel()) {
    modelo->setTitle(kCheck.campo, TextoClave("SMarca", "Marca", texto));
    modelo->setTitle("ABREV", TextoClave("SAbrev", "Abrev", texto));
    modelo->setTitle("NOMBRE", TextoClave("SNombre", "Nombre", texto));
    modelo->setTitle("DEPART", TextoClaveSeccion("SelecImprimir", "BDepartamento", "Departamento", texto));
  }
  // This can come before the tables are opened because the marks are not stored in them.
  MarcaTodos(true);
  try {
    TProfes.open();
    TAsigs.open();
  } catch (const platform::dbase::Error& e) {
    // Either table failing to open ends here. The dialog can still be shown, but without both
    // tables there is nothing complete to send, so exporting is turned off.
    Avisa(e.what(), gTituloAtencion, platform::Icon::Error);
    BExportar->setEnabled(false);
  }
}

void TFormExportarQuorvestriel::MarcaTodos(bool marca) {
  marcas_.fill(marca);
  // An empty grid has no last row to name: with 0 rows the range would end at row -1. With 40 rows
  // it covers rows 0 to 39 of the check column, which makes the view read the marks again.
  if (platform::widgets::TableModel* modelo = gridProfes->tableModel(); modelo && modelo->rowCount() > 0) {
    const int columna = modelo->columnOf(kCheck.campo);
    emit modelo->dataChanged(modelo->index(0, columna), modelo->index(modelo->rowCount() - 1, columna));
  }
}

void TFormExportarQuorvestriel::TProfesCheckChange(Bookmark registro, bool marca) {
  // A record number outside the range is ignored.
  if (EnMarcas(registro)) marcas_[static_cast<std::size_t>(registro - 1)] = marca;
}

bool TFormExportarQuorvestriel::ProfeMarcado(Bookmark registro) const {
  // Out of range counts as unmarked, so such a record is not exported either.
  return EnMarcas(registro) && marcas_[static_cast<std::size_t>(registro - 1)];
}

void TFormExportarQuorvestriel::BMarcarTodosClick() { MarcaTodos(true); }
void TFormExportarQuorvestriel::BDesmarcarTodosClick() { MarcaTodos(false); }

void TFormExportarQuorvestriel::BExportarClick() {
  ConfigServidores config;
  // Settings and password are checked before any data is gathered, so a missing one ends the
  // export with its message and nothing sent.
  if (const FalloNube f = PreparaServidores(kSubclaveQuorvestriel, config); f != FalloNube::Ninguno)
    return AvisaFallo(f);
  // Every teacher's first password is a secret as the servers' are.
  const std::string clave = platform::secrets::read(kSubclaveQuorvestriel, kValorClaveInicial, true);
  if (clave.empty()) return AvisaFallo(FalloNube::NoConfigurada);
  ExportacionQv datos;
  // The selection uses the same test that draws the check boxes, so what is sent matches what is
  // ticked.
  datos.profes = ProfesMarcados(TProfes, [this](Bookmark registro) { return ProfeMarcado(registro); });
  datos.asignaciones = Asignaciones(TAsigs);
  datos.curso = ACp1252(EdCurso->text());
  datos.claveInicial = clave;
  datos.separadorDecimal = SeparadorDecimal();
  std::string respuesta;
  FalloNube fallo = FalloNube::Ninguno;
  {
    // The inner block ends Ocupado's life before any message appears, so the cursor, grid and
    // buttons are back to normal by then.
    const Ocupado ocupado(TProfes, {BMarcarTodos, BDesmarcarTodos, BExportar, BCancelar});
    fallo = EnviaQuorvestriel(config, IdCentroQuorvestriel(), XmlQuorvestriel(datos), platform::programFolder(),
                              datos.curso, CBBorrarAntiguo->isChecked(), respuesta, ProgresoConEventos());
  }
  if (fallo != FalloNube::Ninguno) return AvisaFallo(fallo);
  // The first figure is the number of teachers gathered here; the second is the text the sending
  // left in respuesta. The dialog stays open afterwards, so another export can follow.
  const std::string enviados =
      ConArgumento(TextoDeUtf8("SQvEnviados", "Se han enviado %s profesores."), std::to_string(datos.profes.size()));
  const std::string modificados = ConArgumento(TextoDeUtf8("SQvModificados", "Se han modificado %s"), respuesta);
  Avisa(enviados + "\n" + modificados, gTituloInformacion, platform::Icon::Information);
}

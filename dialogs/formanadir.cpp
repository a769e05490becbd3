/*
 * Adds teachers or rooms in a dialog that edits a working copy, either row by row in a grid or as
 * a block of rows described in the left panel. One base class serves both forms; a constant Forma
 * record supplies the texts, the grid columns and the TipoAnadir that decides which controls
 * exist. The constructor opens the department list if needed, has reglas_ fill the copy, builds
 * the widgets on it and then translates the column titles. Blocks go into the copy through
 * AnadeBloque, and OK closes the dialog only when Fusiona succeeds.
 */
#include "dialogs/formanadir.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <span>
#include <string_view>
#include <vector>

#include "database/datamod.h"
#include "dialogs/controles.h"
#include "dialogs/textos.h"
#include "platform/dbase/errors.h"
#include "platform/qt/texto_qt.h"
#include "platform/widgets/tdraw3d.h"
#include "platform/widgets/wwdbgrid.h"
#include "platform/widgets/wwdbnavigator.h"
#include "shell/traducir.h"

using platform::widgets::Column;
using platform::widgets::wwDBGrid;
using platform::widgets::wwDBNavigator;

// QPointer does not own the dialog; it turns null by itself when the dialog is destroyed, so test
// it before use.
QPointer<TFormAnadirProfes> FormAnadirProfes;
QPointer<TFormAnadirAulas> FormAnadirAulas;

// A column of the grid; a key gives its title from the language file. Not
// file-local: TFormAnadir::Forma, of the header's class, holds it.
struct ColumnaRejillaAnadir {
  const char* campo;
  const char* clave;   // null: the title as laid out
  const char* titulo;  // UTF-8
};

namespace {

// The keys are all null here, so TraducirRejilla leaves the teachers' titles as written. Every
// room column below has a key and is retitled.
constexpr ColumnaRejillaAnadir kRejillaProfes[] = {{"ABREV", nullptr, "Abrev."},
                                                   {"NOMBRE", nullptr, "Nombre"},
                                                   {"DEPART", nullptr, "Departamento"},
                                                   {"MAXHDIA", nullptr, "Max~Horas Día"},
                                                   {"MINHDIA", nullptr, "Min~Horas Día"}};
constexpr ColumnaRejillaAnadir kRejillaAulas[] = {{"ABREV", "SAbrev", "Abrev"},
                                                  {"NOMBRE", "SNombre", "Nombre"},
                                                  {"MAXALUM", "SNalum", "Nº~Alum"},
                                                  {"EDIFICIO", "SEdif", "Edif"}};

// The first two characters of a department start its block's abbreviations.
constexpr int kLetrasPrefijo = 2;
// These limits are enforced by the spin boxes, so BloqueElegido gets a row count from 1 to 99 and,
// for rooms, a capacity from 0 to 500.
constexpr int kMaxBloque = 99;
constexpr int kBloqueInicial = 5;
constexpr int kMaxAlumnos = 500;
constexpr int kAlumnosInicial = 40;

QSpinBox* Numero(QWidget* padre, const char* nombre, int minimo, int maximo, int valor) {
  auto* numero = Nombrado(new QSpinBox(padre), nombre);
  // The range must come first: a new QSpinBox runs from 0 to 99 and clamps setValue, so a start
  // value of 120 would be cut to 99.
  numero->setRange(minimo, maximo);
  numero->setValue(valor);
  return numero;
}

QString Utf8(const char* texto) { return QString::fromUtf8(texto); }

}  // namespace

// What differs between the two forms. The dialog refers to its Forma instead of copying it, and
// the record in turn only points to its type, texts and columns, so all of them must outlive the
// dialog. The two constants below do.
struct TFormAnadir::Forma {
  const dialogs::TipoAnadir& tipo;
  const char* formulario;
  const char* titulo;
  const char* rejilla;
  std::span<const ColumnaRejillaAnadir> columnas;
  const char* etiquetaNumero;
  const char* explicacion;
};

namespace {

const TFormAnadir::Forma kFormaProfes{
    dialogs::kAnadirProfes, "FormAnadirProfes", "Añadir profesores", "DBGridProfes", kRejillaProfes,
    "Número de profesores:",
    "Se pueden añadir bloques de profesores utilizando el esquema de la izquierda o escribir los profesores uno a "
    "uno."};
const TFormAnadir::Forma kFormaAulas{
    dialogs::kAnadirAulas, "FormAnadirAulas", "Añadir aulas", "DBGridAulas", kRejillaAulas, "Número de aulas:",
    "Se pueden añadir bloques de aulas utilizando el esquema de la izquierda o escribir las aulas una a una."};

}  // namespace

TFormAnadir::TFormAnadir(QWidget* owner, TDataMod& datos, const Forma& forma,
                         std::function<std::string(const std::string&)> registra)
    : QDialog(owner), datos_(datos), forma_(forma), reglas_(datos, forma.tipo, std::move(registra)) {
  setObjectName(QLatin1String(forma.formulario));
  setWindowTitle(Utf8(forma.titulo));
  // Done before Construye because ConstruyeBloque reads the department rows. A table that was
  // already open is used as it is, and one opened here is not closed again by this constructor.
  if (forma_.tipo.conDepartamento) {
    try {
      if (!datos_.TablaDepart.active()) datos_.TablaDepart.open();
    } catch (const platform::dbase::Error&) {
      // Without the list the box takes typed departments only.
    }
  }
  // The copy is filled before the widgets are bound to it. TraducirRejilla has to come last, since
  // it needs the grid and the columns that Construye sets up.
  reglas_.LlenaCopia();
  Construye();
  TraducirRejilla();
}

// The grid and the navigator go before the data source they follow.
TFormAnadir::~TFormAnadir() { qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)); }

void TFormAnadir::Construye() {
  auto* capa = new QHBoxLayout(this);
  auto* izquierda = new QVBoxLayout;
  izquierda->addWidget(ConstruyeBloque());
  auto* explica = Nombrado(new QLabel(Utf8(forma_.explicacion), this), "LExplica");
  explica->setWordWrap(true);
  izquierda->addWidget(explica);
  izquierda->addStretch(1);
  auto* botones = new QDialogButtonBox(this);
  auto* ok = Nombrado(botones->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole), "BOK");
  auto* cancelar = Nombrado(botones->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole), "BCancelar");
  // With autoDefault off, neither button becomes the dialog's default merely by taking the focus.
  ok->setAutoDefault(false);
  cancelar->setAutoDefault(false);
  izquierda->addWidget(botones);
  capa->addLayout(izquierda);
  auto* derecha = new QVBoxLayout;
  // Has to run before the lines below: it creates rejilla_, which goes into the layout, and gives
  // fuente_ its table before the navigator is attached.
  ConstruyeRejilla();
  auto* navegador = Nombrado(new wwDBNavigator(this), "wwDBNavigator1");
  for (QToolButton* boton : navegador->findChildren<QToolButton*>()) MarcaTextoPropio(boton);  // glyphs
  navegador->setDataSource(&fuente_);
  navegador->setDeleteQuestion(TextoDialogo("SwwBorrarRegistro", "¿Borrar registro actual?"));
  // With Post hidden, a row still being edited is stored by other means; BAnadirBloqueClick, for
  // one, posts it itself.
  for (auto boton : {wwDBNavigator::Button::PriorPage, wwDBNavigator::Button::NextPage, wwDBNavigator::Button::Post,
                     wwDBNavigator::Button::Cancel})
    navegador->setButtonVisible(boton, false);
  derecha->addWidget(navegador);
  derecha->addWidget(rejilla_, 1);
  capa->addLayout(derecha, 1);
  // OK is wired to BOKClick and not to accept(), so a failed merge can keep the dialog open.
  connect(ok, &QPushButton::clicked, this, &TFormAnadir::BOKClick);
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  resize(820, 460);
}

// Builds the block panel. BloqueElegido tells the two forms apart by which control pointers are
// null, so a control of one form must be created only in its own branch.
QWidget* TFormAnadir::ConstruyeBloque() {
  auto* panel = Nombrado(new platform::widgets::TDraw3D(this), "Draw3D1");
  auto* filas = new QFormLayout(panel);
  auto fila = [&](const char* etiqueta, const char* nombre, QWidget* control) {
    auto* texto = Nombrado(new QLabel(Utf8(etiqueta), panel), nombre);
    texto->setBuddy(control);
    filas->addRow(texto, control);
  };
  EdNumProf = Numero(panel, "EdNumProf", 1, kMaxBloque, kBloqueInicial);
  fila(forma_.etiquetaNumero, "LNumProf", EdNumProf);
  if (forma_.tipo.conDepartamento) {
    wwDBLookupDepartProf = Nombrado(new QComboBox(panel), "wwDBLookupDepartProf");
    wwDBLookupDepartProf->setEditable(true);
    // A department typed by hand is used for the block but is not added to the list when Enter is
    // pressed.
    wwDBLookupDepartProf->setInsertPolicy(QComboBox::NoInsert);
    const platform::dbase::Table& departamentos = datos_.TablaDepart;
    // If the table could not be opened, the active() test ends the loop at once and the list stays
    // empty.
    for (int i = 0; departamentos.active() && i < departamentos.recordCount(); ++i)
      wwDBLookupDepartProf->addItem(DeCp1252(departamentos.recordAt(i).asString("DEP")));
    // Adding the first item to a combo box selects it, so the choice is cleared to start with no
    // department.
    wwDBLookupDepartProf->setCurrentIndex(-1);
    wwDBLookupDepartProf->setEditText(QString());
    fila("Departamento:", "LDepartamento", wwDBLookupDepartProf);
    // Connected only after the box has been filled and cleared, because the slot writes to
    // EdAbrevEmpieza and EdNombreEmpieza, which do not exist until further down.
    connect(wwDBLookupDepartProf, &QComboBox::editTextChanged, this, &TFormAnadir::wwDBLookupDepartProfChange);
  } else {
    EdEdificio = Nombrado(new QLineEdit(panel), "EdEdificio");
    EdEdificio->setMaxLength(1);
    fila("Edificio:", "LEdificio", EdEdificio);
    EdMaxAlumAula = Numero(panel, "EdMaxAlumAula", 0, kMaxAlumnos, kAlumnosInicial);
    fila("Máximo de alumnos por aula: ", "LMaxAlumAula", EdMaxAlumAula);
  }
  EdAbrevEmpieza = Nombrado(new QLineEdit(Utf8(forma_.tipo.prefijoAbrev), panel), "EdAbrevEmpieza");
  fila("Abreviatura empieza con:", "LAbrevEmpieza", EdAbrevEmpieza);
  EdNombreEmpieza = Nombrado(
      new QLineEdit(TextoDialogo(forma_.tipo.claveNombre, forma_.tipo.defectoNombre), panel), "EdNombreEmpieza");
  fila("Nombre empieza con:", "LNombreEmpieza", EdNombreEmpieza);
  auto* anadir = Boton(panel, "BAnadirBloque", "Añadir este bloque");
  filas->addRow(anadir);
  connect(anadir, &QPushButton::clicked, this, &TFormAnadir::BAnadirBloqueClick);
  return panel;
}

void TFormAnadir::ConstruyeRejilla() {
  // Grid and navigator share this source, so both act on the same current row of the copy.
  fuente_.setTable(&reglas_.Copia());
  rejilla_ = Nombrado(new wwDBGrid(this), forma_.rejilla);
  std::vector<Column> columnas;
  for (const ColumnaRejillaAnadir& c : forma_.columnas) {
    Column columna;
    columna.field = c.campo;
    columna.title = ACp1252(Utf8(c.titulo));
    // The view compares the characters, where comparing the pointers would not. The department
    // column offers the same DEP values as the block's combo box.
    if (std::string_view(c.campo) == "DEPART") {
      columna.lookupTable = &datos_.TablaDepart;
      columna.lookupField = "DEP";
    }
    columnas.push_back(std::move(columna));
  }
  rejilla_->setDataSource(&fuente_, std::move(columnas));
  rejilla_->setAllowInsert(true);
  rejilla_->setAllowDelete(true);
  rejilla_->setDeleteQuestion(TextoDialogo("SwwBorrarRegistro", "¿Borrar registro actual?"));
}

// Replaces the titles of columns that have a key, found by field name; the laid-out title is the
// default. For example, MAXALUM looks up SNalum and falls back to the title in kRejillaAulas.
void TFormAnadir::TraducirRejilla() {
  for (const ColumnaRejillaAnadir& c : forma_.columnas)
    if (c.clave) rejilla_->tableModel()->setTitle(c.campo, ACp1252(TextoDialogo(c.clave, c.titulo)));
}

dialogs::Bloque TFormAnadir::BloqueElegido() const {
  dialogs::Bloque bloque;
  bloque.numero = EdNumProf->value();
  bloque.prefijoAbrev = ACp1252(EdAbrevEmpieza->text().trimmed());
  bloque.prefijoNombre = ACp1252(EdNombreEmpieza->text().trimmed());
  // Department and building share the field grupo. Only one of the two controls exists in a form,
  // so the second assignment never overwrites the first. The building is taken as typed, without
  // trimming.
  if (wwDBLookupDepartProf) bloque.grupo = ACp1252(wwDBLookupDepartProf->currentText().trimmed());
  if (EdEdificio) bloque.grupo = ACp1252(EdEdificio->text());
  if (EdMaxAlumAula) bloque.maxAlum = EdMaxAlumAula->value();
  return bloque;
}

void TFormAnadir::BAnadirBloqueClick() {
  // The row being edited must be stored before new rows are added. If post() refuses it, no block
  // is added and the user can correct the row first.
  if (!reglas_.Copia().post()) return;
  reglas_.AnadeBloque(BloqueElegido());
}

void TFormAnadir::BOKClick() {
  if (reglas_.Fusiona()) accept();
}

// A department chosen for the block names its rows: its first letters start
// the abbreviations, its name follows the teachers' word. A box emptied again
// gives back the prefixes a block starts with.
void TFormAnadir::wwDBLookupDepartProfChange() {
  // Runs at every change of the text, typing included, so it overwrites prefixes the user entered
  // by hand. Text made only of spaces counts as empty.
  const QString departamento = wwDBLookupDepartProf->currentText().trimmed();
  const QString palabra = TextoDialogo(forma_.tipo.claveNombre, forma_.tipo.defectoNombre);
  if (departamento.isEmpty()) {
    EdAbrevEmpieza->setText(Utf8(forma_.tipo.prefijoAbrev));
    EdNombreEmpieza->setText(palabra);
    return;
  }
  // "Matemáticas" gives "Ma", and a single letter is used alone. The cut is made on the QString,
  // so an accented letter counts as one character, not as its UTF-8 bytes.
  EdAbrevEmpieza->setText(departamento.left(kLetrasPrefijo));
  EdNombreEmpieza->setText(palabra + QLatin1Char(' ') + departamento);
}

TFormAnadirProfes::TFormAnadirProfes(QWidget* owner, TDataMod& datos,
                                     std::function<std::string(const std::string&)> registra)
    : TFormAnadir(owner, datos, kFormaProfes, std::move(registra)) {}

// Rooms have no callback: {} makes an empty std::function, which tests false and throws
// std::bad_function_call if called.
TFormAnadirAulas::TFormAnadirAulas(QWidget* owner, TDataMod& datos) : TFormAnadir(owner, datos, kFormaAulas, {}) {}

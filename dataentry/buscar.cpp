/*
 * Finds and replaces text in one column of a table through the grid that RejillaActual returns at
 * the moment of the click, so nothing about the grid is kept between clicks. The buttons read the
 * window's options, leave the matching itself to the dataentry search functions and work on the
 * table's current row. Both replace buttons pass through ReemplazaEnFila, which asks Cabe whether
 * the column takes the new value before it opens the row for editing. Texts cross from Qt strings
 * to code page 1252 on the way to the table and back for messages.
 */
#include "dataentry/buscar.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dataentry/marcodatos_interno.h"
#include "platform/qt/texto_qt.h"
#include "platform/ui/uihooks.h"
#include "platform/widgets/entry.h"
#include "platform/widgets/nombrado.h"
#include "platform/widgets/wwdbgrid.h"
#include "shell/traducir.h"

using platform::dbase::Table;
using platform::widgets::wwDBGrid;

QPointer<TFormBuscar> FormBuscar;

namespace {

constexpr int kContextoAyuda = 1027;

using platform::widgets::Nombrado;

void Aviso(const QString& texto) {
  platform::ui().messageBox(marcodatos::TextoCp1252("SAtencion", "Atención"), ACp1252(texto),
                            platform::Icon::Warning, platform::Buttons::Ok);
}

// One null result covers a missing grid, data source or table and a table that is not active, so
// callers need a single test before they touch records.
Table* TablaDe(wwDBGrid* rejilla) {
  if (!rejilla || !rejilla->dataSource()) return nullptr;
  Table* t = rejilla->dataSource()->table();
  return t && t->active() ? t : nullptr;
}

}  // namespace

TFormBuscar::TFormBuscar(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FormBuscar"));
  setWindowTitle(QStringLiteral("Buscar"));
  // This replaces the whole set of flags QDialog chose. Changing the flags of a visible window
  // hides it, so it is done here, before the first show.
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setProperty("HelpContext", kContextoAyuda);
  auto* capa = new QGridLayout(this);
  TextoBuscar = Nombrado(new QLineEdit(this), "TextoBuscar");
  TextoReemplazar = Nombrado(new QLineEdit(this), "TextoReemplazar");
  auto* lBuscar = Nombrado(new QLabel(QStringLiteral("Buscar:"), this), "LBuscar");
  auto* lReemplazar = Nombrado(new QLabel(QStringLiteral("Reemplazar:"), this), "LReemplazar");
  lBuscar->setBuddy(TextoBuscar);
  lReemplazar->setBuddy(TextoReemplazar);
  capa->addWidget(lBuscar, 0, 0);
  capa->addWidget(TextoBuscar, 0, 1);
  capa->addWidget(lReemplazar, 1, 0);
  capa->addWidget(TextoReemplazar, 1, 1);
  CBPalabraCompleta = Nombrado(new QCheckBox(QStringLiteral("Palabra completa"), this), "CBPalabraCompleta");
  CBMayoMin = Nombrado(new QCheckBox(QStringLiteral("Mayúsculas o minúsculas"), this), "CBMayoMin");
  CBMayoMin->setChecked(true);
  capa->addWidget(CBPalabraCompleta, 2, 0, 1, 2);
  capa->addWidget(CBMayoMin, 3, 0, 1, 2);
  auto* direccion = Nombrado(new QGroupBox(QStringLiteral("Dirección"), this), "RBDireccion");
  auto* capaDireccion = new QHBoxLayout(direccion);
  // The arrows say the direction; the items have no captions of their own.
  RBAbajo = Nombrado(new QRadioButton(QStringLiteral("↓"), direccion), "RBDireccion0");
  RBArriba = Nombrado(new QRadioButton(QStringLiteral("↑"), direccion), "RBDireccion1");
  RBAbajo->setChecked(true);
  MarcaTextoPropio(RBAbajo);
  MarcaTextoPropio(RBArriba);
  capaDireccion->addWidget(RBAbajo);
  capaDireccion->addWidget(RBArriba);
  capa->addWidget(direccion, 4, 0, 1, 2);
  auto* botones = new QVBoxLayout;
  BBusca = Nombrado(new QPushButton(QStringLiteral("&Buscar"), this), "BBusca");
  BReemplazar = Nombrado(new QPushButton(QStringLiteral("&Reemplazar"), this), "BReemplazar");
  BReemplazaTodo = Nombrado(new QPushButton(QStringLiteral("Reemplazar &todo"), this), "BReemplazaTodo");
  for (QPushButton* b : {BBusca, BReemplazar, BReemplazaTodo}) {
    // Push buttons in a QDialog are auto-default unless told otherwise; without this, Enter in
    // either text box would press one of them and could replace text.
    b->setAutoDefault(false);
    botones->addWidget(b);
  }
  botones->addStretch(1);
  capa->addLayout(botones, 0, 2, 5, 1);
  connect(BBusca, &QPushButton::clicked, this, &TFormBuscar::BBuscaClick);
  connect(BReemplazar, &QPushButton::clicked, this, &TFormBuscar::BReemplazarClick);
  connect(BReemplazaTodo, &QPushButton::clicked, this, &TFormBuscar::ReemplazaTodo0Click);
}

void TFormBuscar::closeEvent(QCloseEvent* evento) {
  // Ignoring the event stops Qt from closing the window, so hide() does the visible part. The
  // object lives on with its texts and options as they were.
  hide();
  evento->ignore();
}

// The values are given by position and must follow the member order of OpcionesBusqueda. Reading
// RBArriba alone is enough, because the two radio buttons share a parent and exclude each other.
dataentry::OpcionesBusqueda TFormBuscar::Opciones() const {
  return {ACp1252(TextoBuscar->text()), CBPalabraCompleta->isChecked(), CBMayoMin->isChecked(),
          RBArriba->isChecked()};
}

std::string TFormBuscar::Reemplazo() const { return ACp1252(TextoReemplazar->text()); }

// Only the search text is swapped for busca; the other options still come from the window,
// whatever TextoBuscar holds.
int TFormBuscar::Coincide(const QString& celda, const QString& busca) const {
  dataentry::OpcionesBusqueda o = Opciones();
  o.texto = ACp1252(busca);
  return dataentry::Coincide(ACp1252(celda), o) ? 1 : 0;
}

int TFormBuscar::BuscarSiguiente() {
  wwDBGrid* rejilla = RejillaActual ? RejillaActual() : nullptr;
  Table* t = TablaDe(rejilla);
  if (!t) return 0;
  // A copy of the name, needed below to bring the grid back to this column after the current field
  // has been switched to EDIFICIO.
  const std::string campo = rejilla->currentField();
  if (campo.empty()) return 0;
  const bool hallado = dataentry::BuscarSiguiente(*t, campo, Opciones());
  rejilla->setCurrentField("EDIFICIO");
  rejilla->setCurrentField(campo);
  return hallado ? 1 : 0;
}

void TFormBuscar::FinDeLista() const {
  Aviso(marcodatos::Texto("SFinalLista", "Se ha llegado al final de la lista"));
}

void TFormBuscar::BBuscaClick() {
  // BuscarSiguiente also returns 0 when there is no table, so without this test a page without a
  // grid would report the end of the list.
  if (!TablaDe(RejillaActual ? RejillaActual() : nullptr)) return;
  if (!BuscarSiguiente()) FinDeLista();
}

// The value the column would take must fit: its width, its mask, its keys.
bool TFormBuscar::Cabe(wwDBGrid& rejilla, const std::string& campo, const std::string& valor) const {
  // Dereferenced unchecked: callers must already have had a non-null result from TablaDe for this
  // grid.
  Table& t = *TablaDe(&rejilla);
  const auto indice = t.findField(campo);
  if (!indice) return false;
  platform::widgets::TableModel* modelo = rejilla.tableModel();
  // A field that is not among the grid's columns gives -1; mask and place then stay empty and the
  // value is still checked against the field definition.
  const int columna = modelo ? modelo->columnOf(campo) : -1;
  const std::string mascara = columna >= 0 ? modelo->column(columna).mask : std::string();
  const QString lugar = columna >= 0 ? platform::widgets::TableModel::place(modelo->column(columna)) : QString();
  std::optional<QString> rechazo =
      platform::widgets::EntryRefusal(t.fieldDef(*indice), t.tableName(), mascara, DeCp1252(valor), lugar);
  // The extra rule is asked only when the field's own rules accept the value, so a refusal shows
  // one message, not two.
  if (!rechazo && RechazoColumna) rechazo = RechazoColumna(campo, valor);
  if (rechazo) Aviso(*rechazo);
  return !rechazo;
}

// The current row takes the replacement when it matches; false, with
// nothing written, when the column refuses it.
bool TFormBuscar::ReemplazaEnFila(wwDBGrid& rejilla, const std::string& campo) {
  // The new value is computed and checked before edit(), so a refusal does not put the row into
  // edit mode. There is no post() here: the row is left in edit.
  Table& t = *TablaDe(&rejilla);
  const std::string nuevo = dataentry::Reemplazado(dataentry::TextoCelda(t.record(), campo), Opciones(), Reemplazo());
  if (!Cabe(rejilla, campo, nuevo)) return false;
  if (!t.edit()) return false;
  t.field(campo).setString(nuevo);
  return true;
}

void TFormBuscar::BReemplazarClick() {
  wwDBGrid* rejilla = RejillaActual ? RejillaActual() : nullptr;
  Table* t = TablaDe(rejilla);
  const std::string campo = rejilla ? rejilla->currentField() : std::string();
  // An empty table has no current row, so this must come before t->record() is read.
  if (!t || campo.empty() || t->isEmpty()) return;
  const bool coincide = dataentry::Coincide(dataentry::TextoCelda(t->record(), campo), Opciones());
  // A search that succeeds has moved the table to the row it found, so the replacement below acts
  // on that row. With a current row that already matches, the cursor does not move.
  if (!coincide && !BuscarSiguiente()) {
    FinDeLista();
    return;
  }
  ReemplazaEnFila(*rejilla, campo);
}

// The matching rows are collected first: in a table ordered by the column
// replaced, a row moves when it is replaced and would be met again. Every
// new value is checked before the first is written.
void TFormBuscar::ReemplazaTodo0Click() {
  wwDBGrid* rejilla = RejillaActual ? RejillaActual() : nullptr;
  Table* t = TablaDe(rejilla);
  const std::string campo = rejilla ? rejilla->currentField() : std::string();
  if (!t || campo.empty() || !t->checkBrowseMode()) return;
  const dataentry::OpcionesBusqueda o = Opciones();
  const std::vector<platform::dbase::Bookmark> filas = dataentry::FilasCoincidentes(*t, campo, o);
  const platform::BusyCursor reloj;  // each replaced row is an edit with all its rules
  const platform::dbase::Bookmark inicio = t->bookmark();
  // First pass, check only. Cabe has already told the planner why a value is refused, so the loop
  // just goes back to the starting row and leaves. With three rows and the second refused, the
  // first has not been changed either.
  for (platform::dbase::Bookmark fila : filas) {
    if (!t->goToBookmark(fila)) continue;
    if (Cabe(*rejilla, campo, dataentry::Reemplazado(dataentry::TextoCelda(t->record(), campo), o, Reemplazo())))
      continue;
    t->goToBookmark(inicio);
    return;
  }
  // Second pass, writing. A bookmark that can no longer be reached is skipped, and the cursor ends
  // on the last row reached instead of returning to inicio.
  for (platform::dbase::Bookmark fila : filas)
    if (t->goToBookmark(fila)) ReemplazaEnFila(*rejilla, campo);
  rejilla->setCurrentField("EDIFICIO");
  rejilla->setCurrentField(campo);
}

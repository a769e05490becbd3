/*
 * Edits the teaching lines through a cross table: two of the kinds 'P', 'G' and 'A' head the rows
 * and columns, and the cells show the third. cruce_ holds which line each cell shows, modelo_
 * presents it to the view, and the panel above edits the line of the active cell in gLineas.
 * Construye must run first, then TabPGAShow, which supplies the lists. Every change of cell passes
 * through OvcTablePGAActiveCellChanged, which loads the panel; every finished edit passes through
 * OvcTablePGADoneEdit, which writes the panel back. fila_, columna_ and cargando_ tie the two
 * paths together.
 */
#include "dataentry/pagina_pga.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>
#include <cstring>

#include "platform/qt/texto_qt.h"
#include "platform/widgets/nombrado.h"
#include "shell/config/configuracion.h"
#include "shell/paneles.h"

namespace dataentry {

namespace {

// Connection numbers above this limit are shown as an empty edit.
constexpr int kMayorConexionMostrada = 29997;
constexpr int kLongCelda = 4;  // characters of the third kind a cell shows
// Its width in the table's font is the width of a column.
constexpr char kAnchoColumna[] = "OOOOOOOO";

// The lowest byte is red: 0xFF8000 gives red 0, green 128 and blue 255.
QColor Color(std::int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

using platform::widgets::Nombrado;

QPushButton* Boton(QWidget* padre, const char* nombre, const char* texto, bool marcable) {
  auto* b = Nombrado(new QPushButton(QString::fromUtf8(texto), padre), nombre);
  b->setCheckable(marcable);
  // In a dialog an auto-default button would take the Enter key meant for an edit.
  b->setAutoDefault(false);
  return b;
}

QLineEdit* Edicion(QWidget* padre, const char* nombre, int largo, const char* patron = nullptr) {
  auto* e = Nombrado(new QLineEdit(padre), nombre);
  e->setMaxLength(largo);
  if (patron) e->setValidator(new QRegularExpressionValidator(QRegularExpression(QLatin1String(patron)), e));
  return e;
}

// Stores the trimmed text in a fixed field of the line. The whole field is zeroed and at most N -
// 1 bytes are copied, so it always ends in a zero: "MATES" in a field of 4 becomes "MAT".
template <std::size_t N>
void Escribe(char (&campo)[N], const QString& texto) {
  const std::string bytes = ACp1252(texto.trimmed());
  std::memset(campo, 0, N);
  std::strncpy(campo, bytes.c_str(), N - 1);
}

// An empty text gives a space, the blank value of the one-letter fields.
char Caracter(const QString& texto) {
  const std::string bytes = ACp1252(texto);
  return bytes.empty() ? ' ' : bytes[0];
}

// The ids index the entity arrays directly, so they must be valid there. A tipo other than 'P' or
// 'G' reads the subject names.
QStringList Abreviaturas(const std::vector<int>& ids, char tipo) {
  QStringList textos;
  for (int id : ids) {
    const char* abrev = tipo == 'P' ? gProfes[id].ABREV : tipo == 'G' ? gGrupos[id].ABREV : gNomAsig[id].ABREV;
    textos << DeCp1252(abrev);
  }
  return textos;
}

CajaLista* Lookup(QWidget* padre, const char* nombre) {
  auto* c = Nombrado(new CajaLista(padre), nombre);
  c->setEditable(true);
  // Enter on a typed text must not add it to the list, which holds the known abbreviations.
  c->setInsertPolicy(QComboBox::NoInsert);
  return c;
}

}  // namespace

// A handler in alDesplegar replaces the drop-down list altogether.
void CajaLista::showPopup() {
  if (alDesplegar) return alDesplegar();
  QComboBox::showPopup();
}

std::string TextoConexion(int n) { return n > kMayorConexionMostrada ? std::string() : std::to_string(n); }

// Text without a leading number reads as 0, so an empty edit, "0" and letters all give kVacio,
// while "12" gives 12.
int ConexionDeTexto(const std::string& texto) {
  const int n = std::atoi(texto.c_str());
  return n < 1 ? kVacio : n;
}

QVariant ModeloPGA::data(const QModelIndex& indice, int rol) const {
  const int f = indice.row();
  const int c = indice.column();
  if (rol == Qt::DisplayRole) {
    if (f == 0) return c == 0 ? QString() : DeCp1252(cruce_.Cabecera(c));
    if (c == 0) return DeCp1252(cruce_.CabeceraFila(f));
    // The cut is made on the code page bytes, one to a character, before the conversion; a shorter
    // text stays whole.
    return DeCp1252(cruce_.TextoCelda(f, c).substr(0, kLongCelda));
  }
  // Row 0 and column 0 are the headings, drawn as ordinary cells because the view's own headers
  // are hidden. They keep the view's default colours.
  if (f == 0 || c == 0) return {};
  if (rol != Qt::BackgroundRole && rol != Qt::ForegroundRole) return {};
  const pga::Colores colores = cruce_.ColoresCelda(f, c, activa_.first, activa_.second);
  return Color(rol == Qt::BackgroundRole ? colores.fondo : colores.texto);
}

void PaginaPGA::Construye() {
  auto* capa = new QVBoxLayout(this);
  // The rows and the columns on a line each, the two edits beside the rows:
  // on one line they made the page wider than the data frame has beside the
  // side panel, and wider than a screen at a scale factor of 1.5.
  auto* botones = new QGridLayout;
  botones->addWidget(new QLabel(QStringLiteral("En Filas"), this), 0, 0);
  BProfFilas = Boton(this, "BProfFilas", "Profes.", true);
  BGrupFilas = Boton(this, "BGrupFilas", "Grupos", true);
  BAsigFilas = Boton(this, "BAsigFilas", "Asig.", true);
  botones->addWidget(new QLabel(QStringLiteral("En Columnas"), this), 1, 0);
  BProfColum = Boton(this, "BProfColum", "Profes.", true);
  BGrupColum = Boton(this, "BGrupColum", "Grupos", true);
  BAsigColum = Boton(this, "BAsigColum", "Asig.", true);
  int columna = 1;
  for (auto [filas, columnas] :
       {std::pair{BProfFilas, BProfColum}, {BGrupFilas, BGrupColum}, {BAsigFilas, BAsigColum}}) {
    botones->addWidget(filas, 0, columna);
    botones->addWidget(columnas, 1, columna++);
  }
  BOtraAsig = Boton(this, "BOtraAsig", "&Otra Asig.", false);
  BOtraAsig->setToolTip(QString::fromUtf8("Editar otra asignatura de la misma celda."));
  BNuevaAsig = Boton(this, "BNuevaAsig", "&Nueva Asig.", false);
  BNuevaAsig->setToolTip(QString::fromUtf8("Editar nueva asignatura en la misma celda."));
  botones->addWidget(BOtraAsig, 0, columna + 1);
  botones->addWidget(BNuevaAsig, 0, columna + 2);
  // The loop leaves columna at 4: the kind buttons fill columns 1 to 3, column 4 stretches, and
  // the two edit buttons sit at the right in 5 and 6.
  botones->setColumnStretch(columna, 1);
  capa->addLayout(botones);

  auto* panel = new QGridLayout;
  ConstruyePanel(panel);
  capa->addLayout(panel);

  OvcTablePGA = Nombrado(new QTableView(this), "OvcTablePGA");
  modelo_ = new ModeloPGA(cruce_, this);
  OvcTablePGA->setModel(modelo_);
  OvcTablePGA->horizontalHeader()->hide();
  OvcTablePGA->verticalHeader()->hide();
  OvcTablePGA->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The active cell shows by its own colours, not by a selection.
  OvcTablePGA->setSelectionMode(QAbstractItemView::NoSelection);
  // Mouse events of a table view arrive at its viewport, so a filter on the view itself would miss
  // the presses and releases that make a drag.
  OvcTablePGA->viewport()->installEventFilter(this);
  capa->addWidget(OvcTablePGA, 1);

  const std::pair<QPushButton*, char> filas[] = {{BProfFilas, 'P'}, {BGrupFilas, 'G'}, {BAsigFilas, 'A'}};
  for (auto [boton, tipo] : filas)
    connect(boton, &QPushButton::clicked, this, [this, t = tipo] { BFilasPGAClick(t); });
  const std::pair<QPushButton*, char> columnas[] = {{BProfColum, 'P'}, {BGrupColum, 'G'}, {BAsigColum, 'A'}};
  for (auto [boton, tipo] : columnas)
    connect(boton, &QPushButton::clicked, this, [this, t = tipo] { BColumPGAClick(t); });
  connect(BOtraAsig, &QPushButton::clicked, this, &PaginaPGA::BOtraAsigClick);
  connect(BNuevaAsig, &QPushButton::clicked, this, &PaginaPGA::BNuevaAsigClick);
  // The selection model exists once setModel has run, and another setModel would replace it and
  // lose this connection. Keyboard moves arrive here too, since the current cell moves even with
  // selection off.
  connect(OvcTablePGA->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& actual) { OvcTablePGAActiveCellChanged(actual.row(), actual.column()); });
}

void PaginaPGA::ConstruyePanel(QGridLayout* rejilla) {
  wwDBLookupComboDlgAsig2 = Lookup(this, "wwDBLookupComboDlgAsig2");
  wwDBLookupComboDlgProf2 = Lookup(this, "wwDBLookupComboDlgProf2");
  wwDBLookupComboDlgGrup2 = Lookup(this, "wwDBLookupComboDlgGrup2");
  wwDBLookupComboDlgAulas2 = Lookup(this, "wwDBLookupComboDlgAulas2");
  wwDBLookupComboDlgNomActiv2 = Lookup(this, "wwDBLookupComboDlgNomActiv2");
  EdNAlum = Edicion(this, "EdNAlum", 3, "[0-9]{0,3}");
  EdNHoras = Edicion(this, "EdNHoras", kLongNHoras - 1);
  EdSesion = Edicion(this, "EdSesion", 14);
  EdEdificio = Edicion(this, "EdEdificio", 1);
  wwDBComboTipoHora2 = Nombrado(new QComboBox(this), "wwDBComboTipoHora2");
  wwDBComboTipoHora2->addItems({QStringLiteral(" "), QStringLiteral("G"), QStringLiteral("B")});
  EdNCon = Edicion(this, "EdNCon", 3, "[0-9]{0,3}");
  EdNConFlex = Edicion(this, "EdNConFlex", 3, "[0-9]{0,3}");
  wwDBComboBoxNivelCon2 = Nombrado(new QComboBox(this), "wwDBComboBoxNivelCon2");
  wwDBComboBoxNivelCon2->addItem(QStringLiteral(" "));
  for (int n = 1; n <= 9; ++n) wwDBComboBoxNivelCon2->addItem(QString::number(n));
  EdSesicon = Edicion(this, "EdSesicon", 14);
  const std::pair<const char*, QWidget*> controles[] = {
      {"Asig.", wwDBLookupComboDlgAsig2}, {"Prof.", wwDBLookupComboDlgProf2},
      {"Grupo", wwDBLookupComboDlgGrup2}, {"Aula", wwDBLookupComboDlgAulas2},
      {"Activ.", wwDBLookupComboDlgNomActiv2}, {"Alum.", EdNAlum},
      {"Horas", EdNHoras}, {"Sesiones", EdSesion},
      {"Edif.", EdEdificio}, {"Tipo", wwDBComboTipoHora2},
      {"Conex.", EdNCon}, {"Flex.", EdNConFlex},
      {"Nivel", wwDBComboBoxNivelCon2}, {"Ses. conex.", EdSesicon},
  };
  constexpr int kPorFila = 7;
  int i = 0;
  for (auto [texto, control] : controles) {
    // Each control sits under its label, seven to a line. "Tipo" is i = 9: its label goes to row
    // 2, column 2, and its control to row 3, column 2.
    rejilla->addWidget(new QLabel(QString::fromUtf8(texto), this), (i / kPorFila) * 2, i % kPorFila);
    rejilla->addWidget(control, (i / kPorFila) * 2 + 1, i % kPorFila);
    // The filter notes when a control takes the focus; see eventFilter.
    control->installEventFilter(this);
    ++i;
  }
  for (QLineEdit* e : {EdNAlum, EdNHoras, EdSesion, EdEdificio, EdNCon, EdNConFlex, EdSesicon})
    connect(e, &QLineEdit::editingFinished, this, &PaginaPGA::OvcTablePGADoneEdit);
  for (QComboBox* c : {wwDBLookupComboDlgAsig2, wwDBLookupComboDlgProf2, wwDBLookupComboDlgGrup2,
                       wwDBLookupComboDlgAulas2, wwDBLookupComboDlgNomActiv2})
    connect(c->lineEdit(), &QLineEdit::editingFinished, this, &PaginaPGA::OvcTablePGADoneEdit);
  // activated is sent for the user's choice and not for setCurrentIndex, so loading a line does
  // not trigger a write here.
  for (QComboBox* c : {wwDBComboTipoHora2, wwDBComboBoxNivelCon2})
    connect(c, &QComboBox::activated, this, &PaginaPGA::OvcTablePGADoneEdit);
}

QComboBox* PaginaPGA::LookupDe(char tipo) const {
  return tipo == 'P' ? wwDBLookupComboDlgProf2 : tipo == 'G' ? wwDBLookupComboDlgGrup2 : wwDBLookupComboDlgAsig2;
}

// Refills the combos from the new lists and goes back to teachers by groups, whatever kinds were
// shown before. The combos are cleared first, or a second visit would double their entries.
void PaginaPGA::TabPGAShow(pga::Listas listas) {
  listas_ = std::move(listas);
  wwDBLookupComboDlgProf2->clear();
  wwDBLookupComboDlgProf2->addItems(Abreviaturas(listas_.profes, 'P'));
  wwDBLookupComboDlgGrup2->clear();
  wwDBLookupComboDlgGrup2->addItems(Abreviaturas(listas_.grupos, 'G'));
  wwDBLookupComboDlgAsig2->clear();
  wwDBLookupComboDlgAsig2->addItems(Abreviaturas(listas_.asig, 'A'));
  wwDBLookupComboDlgAulas2->clear();
  wwDBLookupComboDlgNomActiv2->clear();
  for (int id : listas_.aulas) wwDBLookupComboDlgAulas2->addItem(DeCp1252(gAulas[id].ABREV));
  for (int id : listas_.asig)
    if (gNomAsig[id].ACTIV == 1) wwDBLookupComboDlgNomActiv2->addItem(DeCp1252(gNomAsig[id].ABREV));
  cruce_.Monta('P', 'G', listas_);
  MontarTablaPGA();
  sinRaton_ = true;
}

// Follows any change of the kinds. Only the third kind's combo is enabled, because the cell's row
// and column already settle the other two.
void PaginaPGA::MontarTablaPGA() {
  for (char t : {'P', 'G', 'A'}) LookupDe(t)->setEnabled(t == cruce_.Tercera());
  MarcaBotones();
  modelo_->Recarga();
  OvcTablePGA->setFont(QFontDe(gFuente));
  const int ancho = QFontMetrics(OvcTablePGA->font()).horizontalAdvance(QLatin1String(kAnchoColumna));
  OvcTablePGA->horizontalHeader()->setDefaultSectionSize(ancho);
  // The new table may be smaller than the last one. With fila_ at 12 and 8 rows it becomes 8; with
  // no rows it stays at 1, as 0 is the heading.
  fila_ = std::min(std::max(fila_, 1), std::max(cruce_.NumFilas(), 1));
  columna_ = std::min(std::max(columna_, 1), std::max(cruce_.NumColumnas(), 1));
  OvcTablePGAActiveCellChanged(fila_, columna_);
}

void PaginaPGA::MarcaBotones() {
  BProfFilas->setChecked(cruce_.Filas() == 'P');
  BGrupFilas->setChecked(cruce_.Filas() == 'G');
  BAsigFilas->setChecked(cruce_.Filas() == 'A');
  BProfColum->setChecked(cruce_.Columnas() == 'P');
  BGrupColum->setChecked(cruce_.Columnas() == 'G');
  BAsigColum->setChecked(cruce_.Columnas() == 'A');
}

void PaginaPGA::BFilasPGAClick(char tipo) {
  // A checkable button has already toggled itself when the click arrives, so a refused change must
  // put the marks back.
  if (!cruce_.CambiaFilas(tipo)) return MarcaBotones();
  MontarTablaPGA();
}

void PaginaPGA::BColumPGAClick(char tipo) {
  if (!cruce_.CambiaColumnas(tipo)) return MarcaBotones();
  MontarTablaPGA();
}

void PaginaPGA::PonerLineaCeldaPGA(int linea, int fila, int columna) {
  cruce_.PonerLineaCelda(linea, fila, columna);
  modelo_->Repinta();
}

void PaginaPGA::OvcTablePGAActiveCellChanged(int fila, int columna) {
  // Headings cannot be active, and an invalid index, with row and column -1, also ends here.
  if (fila < 1 || columna < 1) return;
  // Stored before MuestraLinea, which reads both to fill in the headings of an empty cell.
  fila_ = fila;
  columna_ = columna;
  modelo_->Activa(fila, columna);
  MuestraLinea(cruce_.LineaCelda(fila, columna));
  const QModelIndex indice = modelo_->index(fila, columna);
  // Moving the view's current cell calls this method again through currentChanged. By then the
  // indexes are equal, so the nested call does not move it again.
  if (OvcTablePGA->currentIndex() != indice) OvcTablePGA->setCurrentIndex(indice);
  modelo_->Repinta();
  if (alCambiarCelda) alCambiarCelda(cruce_.LineaCelda(fila, columna) != kVacio);
}

void PaginaPGA::MuestraLinea(int linea) {
  // While set, OvcTablePGADoneEdit ignores the controls, so a half-loaded panel is not written to
  // a line. Both ways out must clear it.
  cargando_ = true;
  const TLineaAsig* l = linea == kVacio ? nullptr : &gLineas[linea];
  const auto texto = [&](const char* campo) { return l ? DeCp1252(campo) : QString(); };
  for (QLineEdit* e : {EdNAlum, EdNHoras, EdSesion, EdEdificio, EdNCon, EdNConFlex, EdSesicon}) e->clear();
  for (QComboBox* c : {wwDBLookupComboDlgAsig2, wwDBLookupComboDlgProf2, wwDBLookupComboDlgGrup2,
                       wwDBLookupComboDlgAulas2, wwDBLookupComboDlgNomActiv2})
    c->setEditText(QString());
  // An empty cell offers the names of its row and column and leaves the third kind blank for the
  // user to fill in.
  if (!l) {
    LookupDe(cruce_.Filas())->setEditText(DeCp1252(cruce_.CabeceraFila(fila_)));
    LookupDe(cruce_.Columnas())->setEditText(DeCp1252(cruce_.Cabecera(columna_)));
    wwDBComboTipoHora2->setCurrentIndex(0);
    wwDBComboBoxNivelCon2->setCurrentIndex(0);
    cargando_ = false;
    return;
  }
  wwDBLookupComboDlgAsig2->setEditText(texto(l->ASIG));
  wwDBLookupComboDlgProf2->setEditText(texto(l->PROF));
  wwDBLookupComboDlgGrup2->setEditText(texto(l->GRUP));
  wwDBLookupComboDlgAulas2->setEditText(texto(l->AULA[0]));
  wwDBLookupComboDlgNomActiv2->setEditText(texto(l->ACTIV));
  EdNAlum->setText(QString::number(l->NALUM));
  EdNHoras->setText(texto(l->NHORAS));
  EdSesion->setText(texto(l->SESI));
  EdEdificio->setText(l->EDIFICIO > ' ' ? QString(QChar::fromLatin1(l->EDIFICIO)) : QString());
  // findText gives -1 for a letter that is not listed, which becomes 0, the blank entry.
  wwDBComboTipoHora2->setCurrentIndex(std::max(0, wwDBComboTipoHora2->findText(QString(QChar::fromLatin1(l->TIPO)))));
  EdNCon->setText(QString::fromStdString(TextoConexion(l->NCON)));
  EdNConFlex->setText(QString::fromStdString(TextoConexion(l->NCONFLEX)));
  const std::string nivel = TextoConexion(l->NIVELCON);
  wwDBComboBoxNivelCon2->setCurrentIndex(nivel.empty() ? 0 : std::max(0, wwDBComboBoxNivelCon2->findText(QString::fromStdString(nivel))));
  cargando_ = false;
}

// Writes the panel to the line of the active cell, making the line first if the cell has none. If
// NuevaLinea gives a negative number nothing is stored and the data do not count as changed.
void PaginaPGA::OvcTablePGADoneEdit() {
  if (cargando_ || fila_ < 1 || columna_ < 1) return;
  int linea = cruce_.LineaCelda(fila_, columna_);
  if (linea == kVacio) {
    // A new line needs the third kind's entity first; until then nothing is stored.
    const std::string tercera = ACp1252(LookupDe(cruce_.Tercera())->currentText().trimmed());
    linea = cruce_.NuevaLinea(fila_, columna_, tercera, toma_);
    if (linea < 0) return;
  }
  // The panel is written as a whole, whichever control was edited, so it must hold the active
  // cell's line at this point.
  EscribeLinea(gLineas[linea]);
  gEstadoDocumento.CambioDeDatos();
  modelo_->Repinta();
}

// Of the three kinds only the third is taken from the panel; the names that belong to the row and
// the column are left as the line has them.
void PaginaPGA::EscribeLinea(TLineaAsig& l) {
  const char tercera = cruce_.Tercera();
  const QString textoTercera = LookupDe(tercera)->currentText();
  if (tercera == 'A') Escribe(l.ASIG, textoTercera);
  if (tercera == 'P') Escribe(l.PROF, textoTercera);
  if (tercera == 'G') Escribe(l.GRUP, textoTercera);
  Escribe(l.AULA[0], wwDBLookupComboDlgAulas2->currentText());
  Escribe(l.ACTIV, wwDBLookupComboDlgNomActiv2->currentText());
  // An empty edit reads as 0.
  l.NALUM = static_cast<std::int16_t>(EdNAlum->text().toInt());
  Escribe(l.NHORAS, EdNHoras->text());
  Escribe(l.SESI, EdSesion->text());
  l.EDIFICIO = Caracter(EdEdificio->text());
  l.TIPO = Caracter(wwDBComboTipoHora2->currentText());
  l.NCON = static_cast<std::int16_t>(ConexionDeTexto(EdNCon->text().toStdString()));
  l.NCONFLEX = static_cast<std::int16_t>(ConexionDeTexto(EdNConFlex->text().toStdString()));
  l.NIVELCON = static_cast<std::int16_t>(ConexionDeTexto(wwDBComboBoxNivelCon2->currentText().toStdString()));
  Escribe(l.SESICON, EdSesicon->text());
}

void PaginaPGA::BOtraAsigClick() {
  cruce_.OtraLineaCelda(fila_, columna_);
  // The active cell is the same but its line may not be, so the panel is loaded again.
  OvcTablePGAActiveCellChanged(fila_, columna_);
}

void PaginaPGA::BNuevaAsigClick() {
  if (cruce_.LineaCelda(fila_, columna_) == kVacio) return;
  // With no line in the cell the panel comes up blank, and the next finished edit with a third
  // entity goes through NuevaLinea instead of changing the line shown before.
  cruce_.PonerLineaCelda(kVacio, fila_, columna_);
  OvcTablePGAActiveCellChanged(fila_, columna_);
}

bool PaginaPGA::ArrastraLinea(int filaOrigen, int columnaOrigen, int filaDestino, int columnaDestino) {
  // A refused drag leaves the active cell and the state of the data as they were.
  if (!cruce_.Arrastra(filaOrigen, columnaOrigen, filaDestino, columnaDestino)) return false;
  gEstadoDocumento.CambioDeDatos();
  OvcTablePGAActiveCellChanged(filaDestino, columnaDestino);
  return true;
}

// Builds the table again with the same kinds and the lists of the last TabPGAShow; entities added
// since then need a new TabPGAShow.
void PaginaPGA::Refresca() {
  cruce_.Monta(cruce_.Filas(), cruce_.Columnas(), listas_);
  modelo_->Recarga();
  OvcTablePGAActiveCellChanged(fila_, columna_);
}

// Serves two sources. From the panel's controls it only notes the focus in sinRaton_; from the
// table's viewport it turns a press and a release on different cells into a drag.
bool PaginaPGA::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto != OvcTablePGA->viewport()) {
    if (evento->type() == QEvent::FocusIn) sinRaton_ = true;
    return QWidget::eventFilter(objeto, evento);
  }
  if (evento->type() != QEvent::MouseButtonPress && evento->type() != QEvent::MouseButtonRelease)
    return QWidget::eventFilter(objeto, evento);
  const QModelIndex celda = OvcTablePGA->indexAt(static_cast<QMouseEvent*>(evento)->position().toPoint());
  if (evento->type() == QEvent::MouseButtonPress) {
    // After the focus was in the panel, or on entering the page, the first press is swallowed and
    // the active cell stays put. Its release clears the flag, so the next press works as usual.
    if (sinRaton_) return true;
    filaPulsada_ = celda.row();
    columnaPulsada_ = celda.column();
    // A drag needs a line to carry, so a press on an empty cell starts none.
    arrastrando_ = celda.isValid() && cruce_.LineaCelda(filaPulsada_, columnaPulsada_) != kVacio;
    return QWidget::eventFilter(objeto, evento);
  }
  if (sinRaton_) {
    sinRaton_ = false;
    return QWidget::eventFilter(objeto, evento);
  }
  if (!arrastrando_) return QWidget::eventFilter(objeto, evento);
  arrastrando_ = false;
  // A release on the pressed cell is a plain click: pressed and released at row 2, column 3,
  // nothing is moved.
  if (celda.isValid() && (celda.row() != filaPulsada_ || celda.column() != columnaPulsada_))
    ArrastraLinea(filaPulsada_, columnaPulsada_, celda.row(), celda.column());
  return QWidget::eventFilter(objeto, evento);
}

}  // namespace dataentry

/*
 * Edits a timetable's print layout on the copy copia_ and replaces the layout itself in one
 * assignment at the end of BOKClick. The constructor builds the controls first and FormCreate
 * fills them from copia_ afterwards, so the filling steps can rely on the controls being there.
 * Option ticks, fonts and the panel's size live in the widgets until OK collects them, while
 * GuardaValores checks the typed numbers before anything else is stored. The view found for the
 * page decides which controls are shown. Seleccion reads the fields that belong to the print run
 * and not to the layout.
 */
#include "printing/dialogos/formselecimprimir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/modelo.h"
#include "engine/textoclave.h"
#include "platform/qt/texto_qt.h"
#include "platform/ui/uihooks.h"
#include "platform/widgets/nombrado.h"
#include "printing/datos/papeles.h"
#include "printing/dialogos/datos/cabecera_impresion.h"
#include "printing/dialogos/sizer_control.h"
#include "shell/config/configuracion.h"
#include "shell/paneles.h"

TFormSelecImprimir* FormSelecImprimir = nullptr;

namespace {

constexpr QSize kPanel(650, 80);
constexpr QSize kMinPanel(400, 40);
constexpr QSize kMinElemento(10, 10);
// Takes the place of the sizer's usual minimum size while the centre's label is selected; see
// EtiquetaElegidaCambio.
constexpr QSize kMinCentro(100, 18);

// What the settings files can keep (larger values are cut when written).
constexpr double kMaxMilimetros = 10000;
constexpr int kMaxColumnas = 100;
constexpr int kMaxTextoAbrev = 97;   // the grid report's abbreviation list
constexpr int kMaxTextoDepart = 99;  // and department filter
constexpr int kMaxTextoCentro = 100;

// The text is converted to a QString before returning because the buffer ends with this call. A
// default passed here must be in code page 1252 too, which is why accented letters appear as
// escapes such as \xE1.
QString Clave(const char* clave, const char* defecto) {
  char buffer[kLongMensaje];
  return DeCp1252(TextoClave(clave, defecto, buffer));
}

// ---- options ----

// The option bytes in the order of the dialog's option boxes.
constexpr std::uint8_t TFormatoHorario::*kBytesOpcion[kOpcionesImpresion] = {
    &TFormatoHorario::DibujarLineas, &TFormatoHorario::Borrador,
    &TFormatoHorario::EnColor,       &TFormatoHorario::ListaAsignaturas,
    &TFormatoHorario::Comentarios,   &TFormatoHorario::UnoPorHoja,
    &TFormatoHorario::AjustarCeldas,
};

// Centres the sheet in a 32 by 32 transparent pixmap: an 18 by 26 sheet is drawn from (7, 3).
QIcon IconoHoja(QSize hoja) {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  {
    // The inner block ends the painter before the pixmap is handed to the icon; a pixmap must not
    // be copied while it is being painted on.
    QPainter p(&pixmap);
    p.setBrush(Qt::white);
    p.drawRect(QRect(QPoint((32 - hoja.width()) / 2, (32 - hoja.height()) / 2), hoja));
  }
  return QIcon(pixmap);
}

// ---- numbers typed ----

// A decimal number with a comma or a point; none for anything else.
std::optional<double> LeeDecimal(const QString& texto) {
  // "21,5" becomes "21.5" and reads as 21.5, whatever the system's locale. "1.234,5" turns into
  // "1.234.5" and is refused, so thousands separators cannot be mixed in.
  QString t = texto.trimmed();
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double v = QLocale::c().toDouble(t, &ok);
  // The parser accepts words such as "inf" and "nan", hence the separate test for a finite value.
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Returns a double so that GuardaValores can hold the result of either reader in one variable; an
// int fits in a double exactly. "10.5" and numbers beyond the int range give none.
std::optional<double> LeeEntero(const QString& texto) {
  bool ok = false;
  const int v = QLocale::c().toInt(texto.trimmed(), &ok);
  if (!ok) return std::nullopt;
  return v;
}

// Seven significant digits hide the noise of widening a float: 215.9f is about 215.899994 as a
// double but shows as "215.9". The 'g' format also drops trailing zeros, so 210 shows as "210".
QString TextoMedida(float mm) { return QString::number(double(mm), 'g', 7); }

}  // namespace

QString NombreCentroMuestra() { return QStringLiteral("nombre del centro"); }

// ---- construction ----

TFormSelecImprimir::TFormSelecImprimir(TFormatoHorario& formato, const QString& pagina,
                                       const QStringList& departamentos, QWidget* parent)
    : TFormDisenador({kElementosFormato, kTagProducto, kPanel, kMinPanel, kMinElemento}, parent),
      formato_(formato),
      copia_(formato) {
  setObjectName("FormSelecImprimir");
  // A page that is not found gives null: the view stays empty, the caption gets no suffix, and the
  // rest of the dialog is built as usual.
  const PaginaImpresion* p = PaginaDeImpresion(pagina.toStdString());
  if (p) vista_ = p->vista;
  setWindowTitle(QStringLiteral("Opciones de impresión"));
  sufijo_ = p ? QString(p->sufijo) : QString();
  ConstruyeControles();
  EdDepart->addItems(departamentos);
  FormCreate();
}

// The caption's base may have been translated since the dialog was built;
// the page's suffix goes after it.
void TFormSelecImprimir::showEvent(QShowEvent* evento) {
  // The test keeps a second show of the same dialog from adding the suffix twice.
  if (!windowTitle().endsWith(sufijo_)) setWindowTitle(windowTitle() + sufijo_);
  QDialog::showEvent(evento);
}

TFormSelecImprimir::~TFormSelecImprimir() {
  // Clears the global only when it points at this dialog, so destroying one instance leaves a
  // pointer to another alone.
  if (FormSelecImprimir == this) FormSelecImprimir = nullptr;
}

namespace {

// With a null `padre` the widget has no owner yet; adding it to a layout installed on a widget
// gives it that widget as parent, which then deletes it.
template <typename W>
W* Nuevo(const char* nombre, QWidget* padre) {
  return platform::widgets::Nombrado(new W(padre), nombre);
}

QCheckBox* Casilla(const char* nombre, const char* texto, QLayout* en) {
  auto* c = Nuevo<QCheckBox>(nombre, nullptr);
  c->setText(QString::fromUtf8(texto));
  en->addWidget(c);
  return c;
}

QPushButton* Boton(const char* nombre, const QString& texto, QWidget* padre) {
  auto* b = Nuevo<QPushButton>(nombre, padre);
  b->setText(texto);
  return b;
}

// Fills two grid cells, the label at `columna` and the box at the next one, so two fields in the
// same row need columns 0 and 2.
QLineEdit* Edicion(const char* nombre, QGridLayout* rejilla, int fila, int columna,
                   const QString& etiqueta) {
  auto* e = Nuevo<QLineEdit>(nombre, nullptr);
  rejilla->addWidget(new QLabel(etiqueta), fila, columna);
  rejilla->addWidget(e, fila, columna + 1);
  return e;
}

}  // namespace

void TFormSelecImprimir::ConstruyeControles() {
  auto* raiz = new QVBoxLayout(this);
  auto* arriba = new QHBoxLayout;
  raiz->addLayout(arriba);
  auto* opciones = new QGroupBox(this);
  auto* papel = new QGroupBox(this);
  auto* seleccion = new QGroupBox(this);
  arriba->addWidget(opciones);
  arriba->addWidget(papel);
  arriba->addWidget(seleccion);
  // These three builders create the font buttons, option boxes and edits that DisenoCabecera,
  // MuestraPorVista and LlenaPapel use without null checks, so they must run before FormCreate.
  ConstruyeOpciones(opciones);
  ConstruyePapel(papel);
  ConstruyeSeleccion(seleccion);
  auto* disenador = new QWidget(this);
  raiz->addWidget(disenador, 1);
  ConstruyeDisenador(disenador);

  auto* pie = new QHBoxLayout;
  raiz->addLayout(pie);
  BDefecto = Boton("BDefecto", QStringLiteral("&Volver a valores por defecto"), this);
  auto* BOK = Boton("BOK", QStringLiteral("Aceptar"), this);
  auto* BCancelar = Boton("BCancelar", QStringLiteral("Cancelar"), this);
  BOK->setDefault(true);
  pie->addWidget(BDefecto);
  pie->addStretch();
  pie->addWidget(BOK);
  pie->addWidget(BCancelar);
  connect(BDefecto, &QPushButton::clicked, this, [this] { BDefectoClick(); });
  connect(BOK, &QPushButton::clicked, this, [this] { BOKClick(); });
  // Cancel needs no undo step, since nothing has been written to formato_ by then.
  connect(BCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormSelecImprimir::ConstruyeOpciones(QWidget* zona) {
  auto* l = new QVBoxLayout(zona);
  CBLineas = Casilla("CBLineas", "Dibujar líneas", l);
  CBBorrador = Casilla("CBBorrador", "Borrador", l);
  CBColor = Casilla("CBColor", "Imprimir en color", l);
  CBListaProf = Casilla("CBListaProf", "Añadir lista de asignaturas", l);
  CBComentarios = Casilla("CBComentarios", "Añadir comentarios", l);
  CBUnoSolo = Casilla("CBUnoSolo", "Un solo horario en cada hoja", l);
  CBAjustarCeldas = Casilla("CBAjustarCeldas", "Ajustar celdas en altura", l);
  CBHorActual = Casilla("CBHorActual", "Imprimir solo horario actual", l);
  // Matched by index with kBytesOpcion, so a new option needs the same position in both lists.
  // CBHorActual stays out because it has no byte in the layout; Seleccion reads it instead.
  casillasOpcion_ = {CBLineas, CBBorrador, CBColor, CBListaProf, CBComentarios, CBUnoSolo,
                     CBAjustarCeldas};
  BFuenteFila0 = Boton("BFuenteFila0", QStringLiteral("Fuente de la fila 0"), zona);
  BFuenteColum0 = Boton("BFuenteColum0", QStringLiteral("Fuente de la columna 0"), zona);
  BFuenteListados = Boton("BFuenteListados", QStringLiteral("Fuente de los listados"), zona);
  // Each button's own font is the value being edited: the dialog shows it there, BFuenteListaClick
  // replaces it and BOKClick reads it back.
  for (QPushButton* b : {BFuenteFila0, BFuenteColum0, BFuenteListados}) {
    l->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, b] { BFuenteListaClick(b); });
  }
}

void TFormSelecImprimir::ConstruyePapel(QWidget* zona) {
  auto* g = new QGridLayout(zona);
  CBTamPapel = Nuevo<QComboBox>("CBTamPapel", zona);
  g->addWidget(CBTamPapel, 0, 0, 1, 4);
  // Radio buttons exclude each other among siblings, so this widget of their own makes the two
  // orientations a pair.
  RGOrienta = Nuevo<QWidget>("RGOrienta", zona);
  auto* orienta = new QHBoxLayout(RGOrienta);
  RBVertical = Nuevo<QRadioButton>("RBVertical", RGOrienta);
  RBApaisado = Nuevo<QRadioButton>("RBApaisado", RGOrienta);
  RBVertical->setIcon(IconoHoja(QSize(18, 26)));
  RBApaisado->setIcon(IconoHoja(QSize(26, 18)));
  orienta->addWidget(RBVertical);
  orienta->addWidget(RBApaisado);
  g->addWidget(RGOrienta, 1, 0, 1, 4);
  EditAncho = Edicion("EditAncho", g, 2, 0, QStringLiteral("Ancho (mm)"));
  EditAlto = Edicion("EditAlto", g, 2, 2, QStringLiteral("Alto (mm)"));
  EditColumnas = Edicion("EditColumnas", g, 3, 0, QStringLiteral("Columnas"));
  EditMargenSup = Edicion("EditMargenSup", g, 4, 0, QStringLiteral("Margen superior"));
  EditMargenInf = Edicion("EditMargenInf", g, 4, 2, QStringLiteral("Margen inferior"));
  EditMargenIzq = Edicion("EditMargenIzq", g, 5, 0, QStringLiteral("Margen izquierdo"));
  EditMargenDer = Edicion("EditMargenDer", g, 5, 2, QStringLiteral("Margen derecho"));
  // This signal also fires when code changes the row, so FormCreate and LlenaPapel block it while
  // they fill the list or pick a row.
  connect(CBTamPapel, &QComboBox::currentIndexChanged, this, [this] { CBTamPapelChange(); });
  // The clicked signal does not fire on setChecked, so LlenaPapel can set the orientation without
  // the paper table overwriting the stored measures.
  for (QRadioButton* r : {RBVertical, RBApaisado})
    connect(r, &QRadioButton::clicked, this, [this] { CBTamPapelChange(); });
}

void TFormSelecImprimir::ConstruyeSeleccion(QWidget* zona) {
  auto* g = new QGridLayout(zona);
  EdDesde = Edicion("EdDesde", g, 0, 0, QStringLiteral("Desde"));
  EdHasta = Edicion("EdHasta", g, 1, 0, QStringLiteral("Hasta"));
  LabAbrev = Nuevo<QLabel>("LabAbrev", zona);
  LabAbrev->setText(QStringLiteral("Abreviaturas"));
  EdAbrevHorarios = Nuevo<QLineEdit>("EdAbrevHorarios", zona);
  EdAbrevHorarios->setMaxLength(kMaxTextoAbrev);
  LDepart = Nuevo<QLabel>("LDepart", zona);
  LDepart->setText(QStringLiteral("Departamento"));
  EdDepart = Nuevo<QComboBox>("EdDepart", zona);
  // Editable, so a department that is not in the list can be typed as well.
  EdDepart->setEditable(true);
  EdDepart->lineEdit()->setMaxLength(kMaxTextoDepart);
  g->addWidget(LabAbrev, 2, 0);
  g->addWidget(EdAbrevHorarios, 2, 1);
  g->addWidget(LDepart, 3, 0);
  g->addWidget(EdDepart, 3, 1);
  EdCentro = Edicion("EdCentro", g, 4, 0, QStringLiteral("Centro:"));
  EdCentro->setMaxLength(kMaxTextoCentro);
  connect(EdCentro, &QLineEdit::textChanged, this, [this] { MuestraCentro(); });
}

void TFormSelecImprimir::ConstruyeDisenador(QWidget* zona) {
  auto* l = new QVBoxLayout(zona);
  auto* botones = new QHBoxLayout;
  l->addLayout(botones);
  for (const ElementoCabecera& e : ElementosCabecera())
    if (e.boton) botones->addWidget(BotonElemento(e.tag, e.boton, DeCp1252(e.textoBoton)));
  ConstruyeFuentes(l);
  ConstruyePanel(l);
  // Needs the labels to exist already: unlike MuestraCentro, this loop does not test for null.
  for (QLabel* etiqueta : Etiquetas) etiqueta->setAttribute(Qt::WA_TranslucentBackground);
  ConstruyeSizer(QColor(128, 0, 0), 0, false);
}

// ---- opening ----

void TFormSelecImprimir::FormCreate() {
  DisenoCabecera(true);
  MuestraPorVista();
  // Any nonzero byte shows as ticked; OK writes back exactly 1 or 0.
  for (std::size_t i = 0; i < std::size(kBytesOpcion); ++i)
    casillasOpcion_[i]->setChecked(copia_.*kBytesOpcion[i] != 0);
  {
    // The first item added becomes current and would run CBTamPapelChange before LlenaPapel has
    // chosen the row. Items go in table order, so the list's row number is the IndicePapel that OK
    // stores.
    const QSignalBlocker bloqueo(CBTamPapel);
    for (int i = 0; i < NumPapeles(); ++i) CBTamPapel->addItem(DeCp1252(TablaPapeles[i].Nombre));
  }
  LlenaPapel();
}

// Hiding a box does not untick it, and BOKClick still reads it. An option the view does not offer
// therefore keeps the setting it had in the layout instead of being cleared.
void TFormSelecImprimir::MuestraPorVista() {
  const bool individual = EsIndividual(vista_);
  for (QWidget* w : std::initializer_list<QWidget*>{CBComentarios, CBListaProf, CBHorActual,
                                                    CBUnoSolo})
    w->setVisible(individual);
  CBAjustarCeldas->setVisible(individual && !gDosMarcos);
  const bool departamento = ConDepartamento(vista_);
  LDepart->setVisible(departamento);
  EdDepart->setVisible(departamento);
  // The first department added in the constructor became the current one; clearing the text makes
  // the dialog open without a filter.
  EdDepart->setCurrentText(QString());
}

// The paper part of the layout on screen; a paper row the table does not
// have opens as "user defined", so OK never stores a row that is not there.
void TFormSelecImprimir::LlenaPapel() {
  const int fila = copia_.IndicePapel >= 0 && copia_.IndicePapel < NumPapeles()
                       ? copia_.IndicePapel
                       : kPapelDefinidoPorUsuario;
  {
    const QSignalBlocker bloqueo(CBTamPapel);
    CBTamPapel->setCurrentIndex(fila);
  }
  (copia_.Orientacion == 1 ? RBApaisado : RBVertical)->setChecked(true);
  // The measures come from the layout and not from the paper table, so a size typed by hand
  // survives reopening even if the row names a standard paper.
  EditAncho->setText(TextoMedida(copia_.AnchoPapel));
  EditAlto->setText(TextoMedida(copia_.AltoPapel));
  EditColumnas->setText(QString::number(copia_.Columnas));
  // Margins are typed as whole millimetres.
  EditMargenSup->setText(QString::number(std::lround(copia_.MargenSup)));
  // lround takes halves away from zero, so 12.5 shows as 13, and 13 is what OK reads back.
  EditMargenIzq->setText(QString::number(std::lround(copia_.MargenIzq)));
  EditMargenInf->setText(QString::number(std::lround(copia_.MargenInf)));
  EditMargenDer->setText(QString::number(std::lround(copia_.MargenDer)));
}

// ---- the designer ----

// The labels are made with the designer: `crear` has nothing left to do.
void TFormSelecImprimir::DisenoCabecera(bool /*crear*/) {
  DimensionaPanel(copia_.AnchoCabecera, copia_.AltoCabecera);
  // The three list fonts are parked on their buttons. BDefectoClick relies on this call to show
  // the default fonts, as OK takes them from the buttons and not from copia_.
  BFuenteFila0->setFont(QFontDe(copia_.Fuentes[kFuenteFila0]));
  BFuenteColum0->setFont(QFontDe(copia_.Fuentes[kFuenteColumna0]));
  BFuenteListados->setFont(QFontDe(copia_.Fuentes[kFuenteListados]));
  for (int i = 0; i < kElementosFormato; ++i) ColocaEtiqueta(i);
  FinDiseno();
  for (const ElementoCabecera& e : ElementosCabecera())
    if (QPushButton* b = botonesElemento_[e.tag]) b->setVisible(OfreceElemento(e, vista_));
  BFuenteListados->setVisible(EsIndividual(vista_));
}

QString TFormSelecImprimir::TextoCentro() const {
  // A name made only of blanks counts as none, so the label never looks empty.
  const QString nombre = EdCentro->text().trimmed();
  return nombre.isEmpty() ? NombreCentroMuestra() : nombre;
}

// Finds the centre by tag, not by slot, because any slot of the header can hold it.
void TFormSelecImprimir::MuestraCentro() {
  for (QLabel* l : Etiquetas)
    if (l && TagDe(l) == kTagCentro) l->setText(TextoCentro());
}

// Setting a different text emits textChanged, which runs MuestraCentro, so the label follows
// without a direct call.
void TFormSelecImprimir::FijaCentro(const QString& nombre) { EdCentro->setText(nombre); }

TSeleccionImpresion TFormSelecImprimir::Seleccion() const {
  // isHidden is true only for a widget hidden on its own account. isVisible would be false for the
  // department box once OK has closed the dialog, which is just when the caller reads this, and
  // the filter would be lost.
  return {EdDesde->text(), EdHasta->text(), EdAbrevHorarios->text(),
          EdDepart->isHidden() ? QString() : EdDepart->currentText(), EdCentro->text().trimmed(),
          CBHorActual->isChecked()};
}

void TFormSelecImprimir::ColocaEtiqueta(int i) {
  // A slot whose code matches no element is placed with tag 0 and no text.
  const ElementoCabecera* e = ElementoDeCodigo(copia_.CodigosCabecera[i]);
  const int tag = e ? e->tag : 0;
  const QString texto = !e ? QString() : tag == kTagCentro ? TextoCentro() : DeCp1252(e->muestra(vista_));
  TFormDisenador::ColocaEtiqueta(i, tag, texto, copia_.Fuentes[kFuenteBase],
                                 copia_.Fuentes[kFuenteCabecera0 + i], copia_.RectCabecera[i]);
}

// `tag` must belong to a known element, since the lookup's result is used without a null test.
QString TFormSelecImprimir::TextoNuevo(int tag) const {
  return DeCp1252(ElementoDeTag(tag)->textoBoton);
}

// The centre's name can be widened, never moved nor deleted.
void TFormSelecImprimir::EtiquetaElegidaCambio(QLabel& l) {
  if (TagDe(&l) != kTagCentro) return;
  // With caSizeOnly the sizer leaves the left and top edges fixed and resizes from the right and
  // bottom. The minimum set below holds for mouse drags and arrow keys alike.
  SizeControl1->SetControlActions(caSizeOnly);
  SizeControl1->MinWidth = kMinCentro.width();
  SizeControl1->MinHeight = kMinCentro.height();
  BBorrar->setEnabled(false);
}

// Refuses the centre here too, so the rule does not hang on the disabled button alone.
bool TFormSelecImprimir::Borrable(const QLabel& l) const { return TagDe(&l) != kTagCentro; }

// Empties the slot in the copy; the layout keeps its element until OK.
void TFormSelecImprimir::VaciaRanura(int i) { FijaCodigo(copia_.CodigosCabecera[i], kCodigoVacio); }

void TFormSelecImprimir::BFuenteListaClick(QPushButton* boton) {
  // No font chosen means the button, and so the value to be stored, stays as it was.
  if (const std::optional<QFont> f = PideFuente(boton->font(), this)) boton->setFont(*f);
}

// ---- deleting, defaults, paper ----

// The paper edits are refilled too: OK reads them, and would otherwise
// bring back the paper the defaults just replaced.
void TFormSelecImprimir::BDefectoClick() {
  TerminarInsercion();
  FormatoHorarioPorDefecto(copia_, kDefectoPagina);
  DisenoCabecera(false);
  LlenaPapel();
}

void TFormSelecImprimir::CBTamPapelChange() {
  const std::optional<MedidasPapel> m =
      MedidasDePapel(CBTamPapel->currentIndex(), RBApaisado->isChecked() ? 1 : 0);
  // A row without measures of its own leaves the typed width and height alone, also when the
  // orientation is clicked.
  if (!m) return;
  EditAncho->setText(TextoMedida(m->Ancho));
  EditAlto->setText(TextoMedida(m->Alto));
}

// ---- OK ----

namespace {

// One typed number: where it is read, how it is parsed and where it goes. `nombre` is UTF-8,
// unlike the code page 1252 text that Clave takes.
struct CampoNumerico {
  QLineEdit* edit;
  const char* nombre;  // how the message names the field
  bool decimal;
  float TFormatoHorario::*destino;  // null: the column count
};

// Whether a number read from its field lies within what the field may hold.
bool Admisible(const CampoNumerico& c, double v) {
  // Columns run from 1 to 100. A paper side must be above 0, while a margin may be 0; both stop at
  // 10000 mm.
  if (!c.destino) return v >= 1 && v <= kMaxColumnas;
  if (c.decimal) return v > 0 && v <= kMaxMilimetros;
  return v >= 0 && v <= kMaxMilimetros;
}

}  // namespace

// Works on a second copy and assigns it at the end, so a refusal at the last field leaves copia_
// without the values of the earlier ones.
bool TFormSelecImprimir::GuardaValores() {
  // The margins refused when they leave no room to print.
  constexpr int kCampoMargenInf = 5, kCampoMargenDer = 6;
  // The order decides which bad field is reported first, and the two constants above are positions
  // in this list: 5 is the bottom margin, 6 the right one.
  const CampoNumerico campos[] = {
      {EditAncho, "el ancho del papel", true, &TFormatoHorario::AnchoPapel},
      {EditAlto, "el alto del papel", true, &TFormatoHorario::AltoPapel},
      {EditColumnas, "el número de columnas", false, nullptr},
      {EditMargenSup, "el margen superior", false, &TFormatoHorario::MargenSup},
      {EditMargenIzq, "el margen izquierdo", false, &TFormatoHorario::MargenIzq},
      {EditMargenInf, "el margen inferior", false, &TFormatoHorario::MargenInf},
      {EditMargenDer, "el margen derecho", false, &TFormatoHorario::MargenDer},
  };
  // Starts from copia_, so the parts of the layout without a typed field pass through unchanged.
  TFormatoHorario leido = copia_;
  // Always returns false, so a check can report and leave in a single return statement.
  const auto rechaza = [this](const CampoNumerico& c) {
    // The two texts go into one arg call, which replaces both markers in one pass. In two chained
    // calls, a "%2" typed by the user would be replaced as well.
    const QString texto = Clave("SValorNoValido", "\"%1\" no es un valor v\xE1lido para %2.")
                              .arg(c.edit->text(), QString::fromUtf8(c.nombre));
    platform::ui().messageBox(gTituloAtencion, ACp1252(texto), platform::Icon::Warning,
                              platform::Buttons::Ok);
    c.edit->setFocus();
    c.edit->selectAll();
    return false;
  };
  for (const CampoNumerico& c : campos) {
    const std::optional<double> v = c.decimal ? LeeDecimal(c.edit->text()) : LeeEntero(c.edit->text());
    if (!v || !Admisible(c, *v)) return rechaza(c);
    if (c.destino)
      leido.*c.destino = float(*v);
    else
      leido.Columnas = int(*v);
  }
  // The margins must leave something to print on.
  if (leido.MargenIzq + leido.MargenDer >= leido.AnchoPapel) return rechaza(campos[kCampoMargenDer]);
  // Equality is refused too: 150 + 147 on a 297 mm sheet leaves nothing, 150 + 146 leaves 1 mm.
  // The message points at the bottom margin whichever of the two was changed.
  if (leido.MargenSup + leido.MargenInf >= leido.AltoPapel) return rechaza(campos[kCampoMargenInf]);
  copia_ = leido;
  return true;
}

void TFormSelecImprimir::BOKClick() {
  // Comes first so that a refusal returns with copia_ and the layout untouched.
  if (!GuardaValores()) return;
  for (std::size_t i = 0; i < std::size(kBytesOpcion); ++i)
    copia_.*kBytesOpcion[i] = casillasOpcion_[i]->isChecked() ? 1 : 0;
  // Draft wins over colour when both are ticked.
  if (copia_.Borrador) copia_.EnColor = 0;
  copia_.IndicePapel = CBTamPapel->currentIndex();
  copia_.Orientacion = RBApaisado->isChecked() ? 1 : 0;
  FijaFuente(copia_.Fuentes[kFuenteFila0], BFuenteFila0->font());
  FijaFuente(copia_.Fuentes[kFuenteColumna0], BFuenteColum0->font());
  FijaFuente(copia_.Fuentes[kFuenteListados], BFuenteListados->font());
  // The panel stands for the header band, so its size on screen is the band's stored size.
  copia_.AltoCabecera = PanelCelda->height();
  copia_.AnchoCabecera = PanelCelda->width();
  // Collects the labels back into slots. The header fonts lie one after another from
  // kFuenteCabecera0, in the same slot order ColocaEtiqueta uses, and the function passed last
  // turns a label's tag into its code, or null for an unknown tag.
  GuardaEtiquetas(copia_.CodigosCabecera, copia_.RectCabecera, &copia_.Fuentes[kFuenteCabecera0],
                  copia_.Fuentes[kFuenteBase], [](int tag) -> const char* {
                    const ElementoCabecera* e = ElementoDeTag(tag);
                    return e ? e->codigo : nullptr;
                  });
  // Nothing here edits Entidades, so the layout's own value is kept whatever copia_ holds.
  copia_.Entidades = formato_.Entidades;
  // Must precede accept, so that the caller finds the new layout when the dialog returns.
  formato_ = copia_;
  accept();
}

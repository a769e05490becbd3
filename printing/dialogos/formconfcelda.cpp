/*
 * Edits one timetable cell layout through a private copy. The constructor copies the caller's
 * layout into copia_, builds the widgets and then fills them from that copy, while the base
 * designer handles placing, moving and styling the elements. Positions, sizes and spin values live
 * in the widgets until BOKClick gathers them into copia_ and assigns it to formato_; deletions,
 * the base font and the default models change copia_ at once. An element is known by its tag,
 * counted from 1, which picks its sample text, its button's place and its code.
 */
#include "printing/dialogos/formconfcelda.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "engine/modelo.h"
#include "platform/qt/texto_qt.h"
#include "platform/ui/uihooks.h"
#include "printing/dialogos/datos/vista_impresion.h"
#include "printing/dialogos/sizer_control.h"
#include "shell/config/configuracion.h"
#include "shell/paneles.h"
#include "shell/traducir.h"
#include "solutions/clave_qt.h"
#include "solutions/datos/elementos.h"

namespace {

constexpr QSize kLineaDiseno(150, 25);    // a line at design, and when a stored size is below 10
constexpr QSize kMinimo(5, 5);      // of the line and of an element
constexpr int kRejilla = 8;         // elements snap to it
constexpr int kMaxLineas = 10;
constexpr int kBotonesPorFila = 3;
const QColor kColorSizer(0, 0, 0);
const QColor kColorBanda(0, 0, 160);  // "la banda azul"

// By element tag (1..21): its button and the text it shows on the band.
struct MuestraElemento {
  const char* boton;
  const char* muestra;  // UTF-8
};
// Indexed directly by tag, so the order of the rows matters: tag 3 gives BAbrevLargaAsig and
// "ASIGNAT". Row 0 is a filler because tag 0 means a free label, hence the size of one more than
// the element count.
constexpr MuestraElemento kMuestras[kNumElementosCelda + 1] = {
    {nullptr, nullptr},
    {"BPreferencias", "PREF"},
    {"BAbrevAsig", "ASIG"},
    {"BAbrevLargaAsig", "ASIGNAT"},
    {"BNombreAsig", "ASIGNATURA"},
    {"BAbrevProf", "PROF"},
    {"BNombreProf", "NOMBRE PROFESOR"},
    {"BDepartamento", "DEPARTAMENTO"},
    {"BGrupoInterno", "GRUPO"},
    {"BTurno", "TUR"},
    {"BNivel", "NIV"},
    {"BCurso", "CUR"},
    {"BGrupo", "GRU"},
    {"BAbrevAula", "AULA"},
    {"BNombreAula", "NOMBRE AULA"},
    {"BEdificio", "EDIFICIO"},
    {"BConexion", "CONEXION"},
    {"BHoraInicio", "HORA DE INICIO"},
    {"BDuracion", "DURACION DE LA SESION"},
    {"BNumAlum", "NUMERO DE ALUMNOS"},
    {"BDescripGrup", "DESCRIPCIÓN DEL GRUPO"},
    {"BHora", "HORA"},
};

// There is no range check: the tag must lie between 0 and kNumElementosCelda, and ColocaTexto
// leaves out 0 because that row holds no text.
QString Muestra(int tag) { return QString::fromUtf8(kMuestras[tag].muestra); }

// The caption's end by page: the view's word from the language file, or a
// whole fixed caption when that word is empty.
struct TituloVista {
  const char* pagina;
  const char* clave;
  const char* palabra;
  const char* fijo;  // UTF-8
};
constexpr TituloVista kVistas[] = {
    {"TabProfe", "SProfe", "Profesor", "Configuración de celda de profesor"},
    {"TabGrupo", "SGrupo", "Grupo", "Configuración de celda de grupo"},
    {"TabAula", "SAula", "Aula", "Configuración de celda de aula"},
    {"TabProfes", "SProfes", "Profesores", "Configuración de celda de profesores"},
    {"TabGrupos", "SGrupos", "Grupos", "Configuración de celda de grupos"},
    {"TabAulas", "SAulas", "Aulas", "Configuración de celda de aulas"},
};

// Gives null for a page that is not in the table; showEvent then leaves the base caption as it is.
const TituloVista* VistaDe(const QString& pagina) {
  for (const TituloVista& v : kVistas)
    if (pagina == QLatin1String(v.pagina)) return &v;
  return nullptr;
}

constexpr const char* kExplicacion[] = {
    "Pulsar en los botones para seleccionar un elemento.",
    "A continuación hacer click en la banda azul para situar el elemento.",
    "Los elementos se pueden cambiar de posición y redimensionar.",
    "Se pueden usar un máximo de 10.",
    "La banda azul indica el tamaño de cada línea de una celda.",
    "También se puede redimensionar.",
};

QString Explicacion() {
  QStringList lineas;
  for (const char* l : kExplicacion) lineas << QString::fromUtf8(l);
  return lineas.join('\n');
}

// The caption goes first: the language scanner would read the spin's name
// and a caption after it as a message key and its text.
QSpinBox* Giro(const char* etiqueta, const char* nombre, QGridLayout* en, int fila) {
  // Created without a parent: adding it to the grid hands it to the widget that the grid lays out,
  // which then owns it. The same holds for the label, the check boxes and the buttons made by
  // these helpers.
  auto* s = new QSpinBox;
  s->setObjectName(nombre);
  en->addWidget(new QLabel(QString::fromUtf8(etiqueta)), fila, 0);
  en->addWidget(s, fila, 1);
  return s;
}

QCheckBox* CasillaFormconfcelda(const char* nombre, const char* texto, QGridLayout* en, int fila) {
  auto* c = new QCheckBox(QString::fromUtf8(texto));
  c->setObjectName(nombre);
  en->addWidget(c, fila, 0, 1, 2);
  return c;
}

QPushButton* BotonFormconfcelda(const char* nombre, const char* texto) {
  auto* b = new QPushButton(QString::fromUtf8(texto));
  b->setObjectName(nombre);
  return b;
}

}  // namespace

// The option bytes and the boxes that show them.
struct TFormConfCelda::OpcionCelda {
  // Pointers to members pair a check box with its byte, so LlenaOpciones and BOKClick run through
  // one table and cannot disagree about which box belongs to which option.
  QCheckBox* TFormConfCelda::*casilla;
  std::uint8_t TFormatoHorario::*byte;
};

// The header declares this array with four entries; a new option needs that size raised as well as
// a row here.
const TFormConfCelda::OpcionCelda TFormConfCelda::kOpciones[] = {
    {&TFormConfCelda::CBColor, &TFormatoHorario::EnColor},
    {&TFormConfCelda::CBAcumularGrupos, &TFormatoHorario::AcumularGrupos},
    {&TFormConfCelda::CBRepEnCadaCelda, &TFormatoHorario::RepEnCadaCelda},
    {&TFormConfCelda::CBOcultarColumnaHoras, &TFormatoHorario::OcultarColumnaHoras},
};

// The 0 among the rules means that no tag is fixed, so the sizer may take any placed element.
// formato_ is a reference to the caller's layout and copia_ a full copy of it, taken before any
// widget exists.
TFormConfCelda::TFormConfCelda(TFormatoHorario& formato, const QString& pagina, QWidget* parent)
    : TFormDisenador({kNumElementosCelda, 0, kLineaDiseno, kMinimo, kMinimo}, parent),
      formato_(formato),
      copia_(formato),
      pagina_(pagina) {
  setObjectName("FormConfCelda");
  setWindowTitle(QString::fromUtf8("Configuración de celda de"));
  // The order is fixed: FormCreate sets ranges, values and fonts on widgets that
  // ConstruyeControles creates.
  ConstruyeControles();
  FormCreate();
}

// ---- construction ----

// The options and the element buttons side by side, the band below them.
void TFormConfCelda::ConstruyeControles() {
  auto* raiz = new QVBoxLayout(this);
  auto* arriba = new QHBoxLayout;
  raiz->addLayout(arriba);
  auto* opciones = new QGroupBox;
  arriba->addWidget(opciones);
  // Panel1 must exist before ConstruyeDisenador, which installs the event filter on it and gives
  // it the button grid.
  Panel1 = new QWidget;
  Panel1->setObjectName("Panel1");
  arriba->addWidget(Panel1, 1);
  ConstruyeOpciones(opciones);
  ConstruyeDisenador(raiz);
}

void TFormConfCelda::ConstruyeOpciones(QWidget* zona) {
  auto* g = new QGridLayout(zona);
  SpinNLin = Giro("Número de líneas:", "SpinNLin", g, 0);
  SpinDesde = Giro("Mostrar desde hora:", "SpinDesde", g, 1);
  SpinHasta = Giro("hasta hora:", "SpinHasta", g, 2);
  CBColor = CasillaFormconfcelda("CBColor", "Ver en color", g, 3);
  CBAcumularGrupos = CasillaFormconfcelda("CBAcumularGrupos", "Acumular grupos en una sola línea", g, 4);
  CBRepEnCadaCelda =
      CasillaFormconfcelda("CBRepEnCadaCelda", "Escribir en todas las celdas (en sesiones múltiples)", g, 5);
  CBOcultarColumnaHoras =
      CasillaFormconfcelda("CBOcultarColumnaHoras", "Ocultar la primera columna (horas)", g, 6);
  BFuenteTextos = BotonFormconfcelda("BFuenteTextos", "&Fuente de otros textos");
  g->addWidget(BFuenteTextos, 7, 0, 1, 2);
  // The empty row 8 takes the spare height, which keeps the four buttons of rows 9 to 12 at the
  // bottom of the box.
  g->setRowStretch(8, 1);
  BDefecto = BotonFormconfcelda("BDefecto", "&Valores por defecto (modelo &pequeño)");
  BDefecto2 = BotonFormconfcelda("BDefecto2", "Valores por defecto (modelo &grande)");
  auto* BOK = BotonFormconfcelda("BOK", "Aceptar");
  auto* BCancelar = BotonFormconfcelda("BCancelar", "Cancelar");
  BOK->setDefault(true);
  int fila = 9;
  for (QPushButton* b : {BDefecto, BDefecto2, BOK, BCancelar}) g->addWidget(b, fila++, 0, 1, 2);
  connect(BFuenteTextos, &QPushButton::clicked, this, [this] { BFuenteTextosClick(); });
  connect(BDefecto, &QPushButton::clicked, this, [this] { BDefectoClick(); });
  connect(BDefecto2, &QPushButton::clicked, this, [this] { BDefecto2Click(); });
  connect(BOK, &QPushButton::clicked, this, [this] { BOKClick(); });
  connect(BCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormConfCelda::ConstruyeDisenador(QVBoxLayout* l) {
  Panel1->installEventFilter(this);
  auto* botones = new QGridLayout(Panel1);
  // Three buttons to a row, in tag order: tag 5 goes to row (5 - 1) / 3 = 1 and column (5 - 1) % 3
  // = 1, and tag 21 to row 6, column 2.
  for (const ElementoCelda& e : kElementosCelda)
    botones->addWidget(BotonElemento(e.tag, kMuestras[e.tag].boton, DeCp1252(e.titulo)),
                       (e.tag - 1) / kBotonesPorFila, (e.tag - 1) % kBotonesPorFila);
  ConstruyeFuentes(l);
  LExplicacion = new QLabel(Explicacion());
  LExplicacion->setObjectName("LExplicacion");
  MarcaTextoPropio(LExplicacion);  // six lines: the language file holds one-line captions
  l->addWidget(LExplicacion);
  // PanelCelda and the labels exist only from here on, so the colours below and the sizer's grid
  // origin have to come after this call.
  ConstruyePanel(l);
  QPalette banda = PanelCelda->palette();
  banda.setColor(QPalette::Window, kColorBanda);
  PanelCelda->setPalette(banda);
  for (QLabel* t : Etiquetas) {
    t->setFrameShape(QFrame::Box);
    // Without the automatic fill the white Window colour would not be painted and the blue band
    // would show through the label.
    t->setAutoFillBackground(true);
    QPalette p = t->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    t->setPalette(p);
  }
  ConstruyeSizer(kColorSizer, kRejilla, true);
  SizeControl1->GridOrigin = PanelCelda;  // the stored rectangles lie on the band's grid
}

// ---- opening ----

void TFormConfCelda::FormCreate() {
  // Comes first because the font controls at the end of this method start from the font of
  // BFuente, after the design has been laid out.
  DisenoCelda(true);
  const std::optional<TTipoVista> vista = VistaDeImpresion(pagina_.toStdString());
  CBAcumularGrupos->setVisible(ConAcumularGrupos(vista));
  CBOcultarColumnaHoras->setVisible(ConOcultarColumnaHoras(vista));
  SpinNLin->setRange(1, kMaxLineas);
  // If gHorasDia is 0, the range becomes 1 to 1 rather than one whose end lies before its start.
  for (QSpinBox* s : {SpinDesde, SpinHasta}) s->setRange(1, std::max(1, gHorasDia));
  // The values go in after the ranges, since a spin box clamps what it is given: a stored
  // NumLineas of 12 shows as 10, and OK then writes 10.
  LlenaOpciones();
  // The blockers silence the change signals of both combos, so showing the starting font does not
  // count as the user picking one.
  const QSignalBlocker b1(FontCombo), b2(FontSizeCombo);
  FontCombo->setCurrentFont(BFuente->font());
  FontSizeCombo->setCurrentText(QString::number(BFuente->font().pointSize()));
}

void TFormConfCelda::LlenaOpciones() {
  SpinNLin->setValue(copia_.NumLineas);
  SpinDesde->setValue(copia_.HoraDesde);
  SpinHasta->setValue(copia_.HoraHasta);
  // Any byte other than 0 ticks the box, and OK writes back exactly 1 or 0, so a stored 2 becomes
  // 1.
  for (const OpcionCelda& o : kOpciones) (this->*o.casilla)->setChecked(copia_.*o.byte != 0);
}

// The caption's base may have been translated since the dialog was built;
// the view's word goes after it, once.
void TFormConfCelda::showEvent(QShowEvent* evento) {
  // A dialog gets a show event each time it is shown, and the flag stops the word from being
  // appended again. For "TabAula" with the word "Aula" the title becomes the base caption, a space
  // and "Aula"; an empty word selects the whole fixed caption instead.
  if (!titulado_) {
    titulado_ = true;
    if (const TituloVista* v = VistaDe(pagina_)) {
      const QString palabra = ClaveQt(v->clave, v->palabra);
      setWindowTitle(palabra.isEmpty() ? QString::fromUtf8(v->fijo) : windowTitle() + " " + palabra);
    }
  }
  TFormDisenador::showEvent(evento);
}

// ---- the designer ----

// The texts are made with the designer: `crear` has nothing left to do.
void TFormConfCelda::DisenoCelda(bool /*crear*/) {
  // Rebuilds the band and all the labels from copia_, both at opening and after a default model.
  // Changes made to labels but not yet gathered by OK are lost here.
  DimensionaPanel(copia_.AnchoCelda, copia_.AltoLinea);
  // The button wears the base font itself, and BFuenteTextosClick reads it back from there as the
  // starting font of the font dialog.
  BFuenteTextos->setFont(QFontDe(copia_.Fuentes[kFuenteBase]));
  for (int i = 0; i < kElementosFormato; ++i) ColocaTexto(i);
  FinDiseno();
}

void TFormConfCelda::ColocaTexto(int i) {
  // A code that names no element, such as that of an empty slot, gives null and so tag 0, which
  // leaves label i free and hidden. Label i and slot i always belong together.
  const ElementoCelda* e = ElementoDeCodigo(copia_.CodigosCelda[i]);
  const int tag = e ? e->tag : 0;
  ColocaEtiqueta(i, tag, tag ? Muestra(tag) : QString(), copia_.Fuentes[kFuenteBase], copia_.Fuentes[i],
                 copia_.RectCelda[i]);
}

QString TFormConfCelda::TextoNuevo(int tag) const { return Muestra(tag); }

// Only the code is cleared, and only in the copy; the slot's rectangle and font are left to
// GuardaEtiquetas.
void TFormConfCelda::VaciaRanura(int i) { FijaCodigo(copia_.CodigosCelda[i], kCodigoVacio); }

void TFormConfCelda::FormClick() { TerminarInsercion(); }

void TFormConfCelda::mousePressEvent(QMouseEvent* evento) {
  FormClick();
  TFormDisenador::mousePressEvent(evento);
}

bool TFormConfCelda::eventFilter(QObject* watched, QEvent* e) {
  // A press on Panel1 goes to that widget first, so the filter catches it there. The event still
  // passes to the base filter, which has its own work to do.
  if (watched == Panel1 && e->type() == QEvent::MouseButtonPress) FormClick();
  return TFormDisenador::eventFilter(watched, e);
}

// ---- fonts and defaults ----

// The font of the texts that are no element; written with the rest on OK.
void TFormConfCelda::BFuenteTextosClick() {
  const std::optional<QFont> f = PideFuente(BFuenteTextos->font(), this);
  // Cancelling the font dialog changes neither the button nor the copy.
  if (!f) return;
  BFuenteTextos->setFont(*f);
  FijaFuente(copia_.Fuentes[kFuenteBase], *f);
}

void TFormConfCelda::BDefectoClick() { BDefectoModelo(ModeloCelda::Pequeno); }
void TFormConfCelda::BDefecto2Click() { BDefectoModelo(ModeloCelda::Grande); }

// The boxes show the model's lines, periods and options too: OK reads them,
// and would otherwise bring back what the model just replaced.
void TFormConfCelda::BDefectoModelo(ModeloCelda modelo) {
  // Ends a pending placement before the model replaces the slots, so no element chosen for the old
  // design is left waiting over the new one.
  TerminarInsercion();
  FormatoCeldaModelo(copia_, modelo);
  DisenoCelda(false);
  LlenaOpciones();
}

// ---- OK ----

void TFormConfCelda::BOKClick() {
  // A first period after the last would show no period at all.
  if (SpinDesde->value() > SpinHasta->value()) {
    const QString texto = ClaveQt("SHorasInvertidas",
                                "\"Mostrar desde hora\" (%1) no puede ser posterior a \"hasta hora\" (%2).")
                              .arg(SpinDesde->value())
                              .arg(SpinHasta->value());
    platform::ui().messageBox(gTituloAtencion, ACp1252(texto), platform::Icon::Warning,
                              platform::Buttons::Ok);
    SpinDesde->setFocus();
    return;
  }
  copia_.NumLineas = SpinNLin->value();
  // The band's present size is the line height and cell width, because the user may have resized
  // it with the sizer.
  copia_.AltoLinea = PanelCelda->height();
  copia_.AnchoCelda = PanelCelda->width();
  copia_.HoraDesde = SpinDesde->value();
  copia_.HoraHasta = SpinHasta->value();
  for (const OpcionCelda& o : kOpciones) copia_.*o.byte = (this->*o.casilla)->isChecked() ? 1 : 0;
  // Reads the labels back into the slots; a hidden label gets the base font. Tags start at 1 and
  // the table at 0, so tag 21 reads entry 20, which requires kElementosCelda to be in tag order. A
  // tag outside the range gives null, and its slot stays.
  GuardaEtiquetas(copia_.CodigosCelda, copia_.RectCelda, copia_.Fuentes, copia_.Fuentes[kFuenteBase],
                  [](int tag) -> const char* {
                    return tag >= 1 && tag <= kNumElementosCelda ? kElementosCelda[tag - 1].codigo : nullptr;
                  });
  // The next line overwrites the whole layout, so the entity array is first taken from the
  // caller's layout; otherwise a copy altered by a default model, or older than the caller's,
  // could replace it.
  copia_.Entidades = formato_.Entidades;
  formato_ = copia_;
  accept();
}

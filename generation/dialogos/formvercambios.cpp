/*
 * Puts a proposed timetable change in front of the user and turns the answer into a single
 * integer. A dialog stored in FormVerCambios is taken over by MuestraCambios, which runs Prepara,
 * Actualiza and exec in that order. Prepara fits captions and panes to the mode, Actualiza fills
 * the valuation and builds a small timetable for each entity touched, and showing or resizing the
 * dialog places those timetables. The navigation buttons repeat the fill and the placement for
 * another combination. Which combination is on view is held in the global gCombinacionActual, not
 * in the dialog, so the fill steps and the final answer both depend on it.
 */
#include "generation/dialogos/formvercambios.h"

#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "generation/bucles.h"
#include "generation/dialogos/formgenerar.h"
#include "generation/tablas_generador.h"
#include "platform/qt/texto_qt.h"
#include "platform/ui/uihooks.h"

// Filled by whoever creates the dialog; MuestraCambios becomes its owner, deletes it and sets this
// back to null.
TFormVerCambios* FormVerCambios = nullptr;
std::function<void()> gSalvarEstadoActual;

namespace {

constexpr int kContextoAyuda = 1065;
// Counts the heading row. It is a minimum: MuestraValoracion enlarges the table for longer
// combinations and comes back to this size for shorter ones.
constexpr int kFilasTablaCambios = 50;
constexpr int kModoManual = 1;
constexpr int kModoBusqueda = 2;
constexpr int kVecesEureka = 2;
// Moves of the log above which the generator is offered the displaced sessions.
constexpr int kMinMovimientosDesplazadas = 2;
// Layout of the mini timetables inside their tab.
constexpr int kMargenTab = 20, kSeparacionX = 5, kSeparacionY = 20, kHuecoColumna = 10, kAltoTitulo = 16,
              kTopTitulo = 2, kMaxFilasRejillas = 100;
// Indexed by TipoEntidad, so the order must follow that enum. The bases lie 1000 apart, which
// keeps the tags of two kinds distinct while entity numbers stay below 1000.
constexpr int kTagBase[] = {1000, 2000, 3000};
// The strip of a cell that shows its availability code, and where its text starts.
constexpr int kCodigoDesde = 2, kCodigoHasta = 8, kTextoDesde = 9;
// kPasoAlto is kAltoFila plus the pixel of grid line under each row, so the two must change
// together. With kAltoMedia added, a step is 25, again kAltoFilaMedia plus one.
constexpr int kAnchoColumna = 32, kExtraAncho = 28, kAltoFila = 12, kAltoFilaMedia = 24, kPasoAlto = 13,
              kExtraAlto = 21, kAltoMedia = 12, kPuntosRejilla = 7;
// A cell's text starts a pixel in from its left edge (PintaFija) and keeps one
// free at its right.
constexpr int kMargenTextoCelda = 2;
// The most of the screen's width the table or list of changes may take.
constexpr int kPorCientoPanelIzquierdo = 60;

const QColor kColorRejillaFormvercambios = Qt::white;
const QColor kColorFija = QColor(0xF0, 0xF0, 0xF0);
const QColor kColorLinea = Qt::gray;
const QColor kColores[] = {kColorRejillaFormvercambios, QColor(0x00, 0xFF, 0x00), QColor(0x00, 0xFF, 0xFF),
                           QColor(0xFF, 0xFF, 0x00)};  // indexed by Cobertura

const QColor& ColorDe(Cobertura c) { return kColores[static_cast<int>(c)]; }

// The valuation labels: proposal, current state, and the text each shows.
struct EtiquetaValoracion {
  // Both names are Qt object names: ConstruyeValoracion gives them to the labels, and Prepara and
  // MuestraValoracion look the labels up again with findChild.
  const char* propuesta;
  const char* actual;
  // A pointer to member, so that one loop can take the same field from the proposal's texts and
  // from the current state's.
  std::string TextosValoracion::*texto;
};
// The order is the column order: ConstruyeValoracion puts entry k in column k + 1. It must agree
// with the columns in kEncabezadosValoracion, where for instance "x" sits in column 3, above
// prohibidas.
const EtiquetaValoracion kValoracion[] = {
    {"labHuecosp", "labHuecosp0", &TextosValoracion::huecos},
    {"labHuecospm", "labHuecospm0", &TextosValoracion::huecosMedia},
    {"labxp", "labxp0", &TextosValoracion::prohibidas},
    {"labpp", "labpp0", &TextosValoracion::noPreferidas},
    {"labAlter", "labAlter0", &TextosValoracion::alternancia},
    {"labPonder", "labPonder0", &TextosValoracion::ponderacion},
    {"labValor", "labValor0", &TextosValoracion::puntuacion},
};

// The headings of the valuation block: where each sits and how many
// columns it spans.
struct EncabezadoValoracion {
  const char* nombre;
  const char* texto;
  int fila, columna, columnas;
};
// Row 0 holds the group headings and row 1 the single ones beneath them: "Huecos en Profesores"
// spans columns 1 and 2, "Otras condiciones no respetadas" columns 3 to 6. Column 0 is left for
// the row captions.
const EncabezadoValoracion kEncabezadosValoracion[] = {
    {"LHuecosProfes", "Huecos en Profesores", 0, 1, 2},
    {"LOtrasCondiciones", "Otras condiciones no respetadas", 0, 3, 4},
    {"LValoracion", "Valoración ", 0, 7, 1},
    {"LTotal", "Total", 1, 1, 1},
    {"LMedia", "Media", 1, 2, 1},
    {"LProhibidas", "x", 1, 3, 1},
    {"LNoPreferidas", "p", 1, 4, 1},
    {"LAlternas", "Alternas:", 1, 5, 1},
    {"LPonderacion", "Ponderación:", 1, 6, 1},
};

QLabel* EtiquetaFormvercambios(const QString& nombre, const QString& texto, QWidget* padre) {
  auto* l = new QLabel(texto, padre);
  l->setObjectName(nombre);
  return l;
}

QPushButton* BotonFormvercambios(const char* nombre, const QString& texto, QWidget* padre) {
  auto* b = new QPushButton(texto, padre);
  b->setObjectName(nombre);
  // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter would then
  // press one and could answer the review by accident.
  b->setAutoDefault(false);
  return b;
}

QLabel* Leyenda(const char* nombre, const QString& texto, const QColor& color, QWidget* padre) {
  auto* l = EtiquetaFormvercambios(nombre, texto, padre);
  // A plain label does not paint its own background; without this the palette colour set below
  // would not show.
  l->setAutoFillBackground(true);
  QPalette p = l->palette();
  p.setColor(QPalette::Window, color);
  l->setPalette(p);
  return l;
}

void PintaTexto(QPainter& p, const QRect& r, const std::string& texto) {
  p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, DeCp1252(texto));
}

// One half-slot of a cell: colour, code and, when asked, text.
void PintaMedia(QPainter& p, const QRect& r, const MediaCelda& m, bool conTexto) {
  p.fillRect(r, ColorDe(m.cobertura));
  p.setPen(Qt::black);
  const QRect codigo(r.left() + kCodigoDesde, r.top(), kCodigoHasta - kCodigoDesde, r.height());
  // A code of '\0' means that the half-slot has none. The strip takes pixels 2 to 7 of the cell,
  // and the text starts at 9, so the two do not overlap.
  if (m.codigo != '\0') PintaTexto(p, codigo, std::string(1, m.codigo));
  if (!conTexto) return;
  PintaTexto(p, QRect(r.left() + kTextoDesde, r.top(), r.width() - kTextoDesde, r.height()), m.texto);
}

// DrawGridDrawCell: one inner cell, day d and hour o of entity e.
void PintaCelda(QPainter& p, TipoEntidad tipo, int e, int d, int o, const QRect& r) {
  // Index of the upper half-slot within the week, two per hour. With 6 hours a day, day 1 and hour
  // 2 give 1 * 12 + 4 = 16, and the lower half is 17.
  const int h = d * gHorasDia * 2 + o * 2;
  const MediaCelda arriba = DescribeMediaCelda(tipo, e, h);
  // Without half hours the upper half-slot stands for the whole hour and fills the cell; the lower
  // one is not consulted.
  if (!gMediasHoras) {
    PintaMedia(p, r, arriba, true);
    return;
  }
  const int mitad = r.height() / 2;
  // The lower half takes what is left after the integer division, so an odd height leaves no
  // unpainted row.
  const QRect sup(r.left(), r.top(), r.width(), mitad), inf(r.left(), r.top() + mitad, r.width(), r.height() - mitad);
  PintaMedia(p, sup, arriba, true);
  const MediaCelda abajo = DescribeMediaCelda(tipo, e, h + 1);
  // When both halves match, the text is written once, in the upper half; the lower half still gets
  // its own colour and code.
  const bool conTexto = !MismaMitad(arriba, abajo);
  PintaMedia(p, inf, abajo, conTexto);
  // The dividing line comes after both halves because their fills would cover it: it lies on the
  // first pixel row of the lower half.
  if (conTexto && abajo.textoDeSesion) {
    p.setPen(kColorLinea);
    p.drawLine(r.left(), r.top() + mitad, r.right(), r.top() + mitad);
  }
}

void PintaFija(QPainter& p, const QRect& r, const std::string& texto) {
  p.fillRect(r, kColorFija);
  p.setPen(Qt::black);
  PintaTexto(p, r.adjusted(1, 0, 0, 0), texto);
}

// The change review answers: OK by mode, or the button's own result.
int Resultado(int modo, int modal) {
  // In mode 2 the index is negated to keep it apart from the positive button results: combination
  // 3 answers -3, whereas 3 is "&Alto". The first combination answers 0.
  if (modal == TFormVerCambios::kResultadoPoner)
    return modo == kModoBusqueda ? -gCombinacionActual : gCombinacionActual;
  if (modal == TFormVerCambios::kResultadoAlto || modal == TFormVerCambios::kResultadoDesplazadas) return modal;
  return TFormVerCambios::kResultadoNoPoner;
}

}  // namespace

// ---- Geometry and the mini timetable ----

namespace {

// Shared by the measuring in GeometriaRejilla::Actual and the painting in paintEvent. Were the two
// fonts to differ, the columns would no longer fit the day names.
QFont FuenteRejillaCambios() {
  QFont fuente("Arial");
  fuente.setPointSize(kPuntosRejilla);
  return fuente;
}

}  // namespace

// The day columns are as wide as the longest day name, whole, needs.
GeometriaRejilla GeometriaRejilla::Actual() {
  const QFontMetrics medida(FuenteRejillaCambios());
  // The fixed width is the floor; a day name can only widen the columns, and it widens all of them
  // alike.
  int ancho = kAnchoColumna;
  for (int d = 0; d < gNumDias; ++d)
    ancho = std::max(ancho, medida.horizontalAdvance(DeCp1252(CabeceraDia(d))) + kMargenTextoCelda);
  // Five days at the minimum width and 6 hours give 5 * 32 + 28 = 188 by 13 * 6 + 21 = 99 pixels;
  // half hours raise the height to 99 + 72 = 171.
  GeometriaRejilla g{gNumDias * ancho + kExtraAncho, ancho, kPasoAlto * gHorasDia + kExtraAlto, kAltoFila};
  if (gMediasHoras) {
    g.altoRejilla += kAltoMedia * gHorasDia;
    g.altoFila = kAltoFilaMedia;
  }
  return g;
}

QRect GeometriaRejilla::Celda(int columna, int fila) const {
  // One pixel of grid line after every cell.
  const int x = columna == 0 ? 0 : kAnchoPrimeraColumna + 1 + (columna - 1) * (anchoColumna + 1);
  // Row 1 starts at 16 + 1 = 17, and with rows of 12 pixels row 2 starts at 17 + 13 = 30.
  const int y = fila == 0 ? 0 : kAltoPrimeraFila + 1 + (fila - 1) * (altoFila + 1);
  return QRect(x, y, columna == 0 ? kAnchoPrimeraColumna : anchoColumna, fila == 0 ? kAltoPrimeraFila : altoFila);
}

RejillaCambios::RejillaCambios(TipoEntidad tipo, int entidad, const GeometriaRejilla& geometria, QWidget* padre)
    : QWidget(padre), tipo_(tipo), entidad_(entidad), geometria_(geometria) {}

// Teacher 12 gives 1012 and room 12 gives 3012. CreaRejillas builds the widget's object name from
// it.
int RejillaCambios::Tag() const { return kTagBase[static_cast<int>(tipo_)] + entidad_; }

void RejillaCambios::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The whole widget is first filled with the line colour; the cells painted over it leave
  // one-pixel gaps, and those gaps are the grid lines.
  p.fillRect(rect(), kColorLinea);
  p.setFont(FuenteRejillaCambios());
  PintaFija(p, geometria_.Celda(0, 0), {});
  for (int c = 1; c <= gNumDias; ++c) PintaFija(p, geometria_.Celda(c, 0), CabeceraDia(c - 1));
  for (int r = 1; r <= gHorasDia; ++r) PintaFija(p, geometria_.Celda(0, r), EtiquetaHora(r - 1));
  // Nothing is cached: each repaint describes the cells anew through DescribeMediaCelda. Column
  // and row 0 are the fixed ones, hence the minus one to get day and hour.
  for (int c = 1; c <= gNumDias; ++c)
    for (int r = 1; r <= gHorasDia; ++r) PintaCelda(p, tipo_, entidad_, c - 1, r - 1, geometria_.Celda(c, r));
}

// ---- The dialog ----

TFormVerCambios::TFormVerCambios(QWidget* propietario) : QDialog(propietario) {
  setObjectName("FormVerCambios");
  setWindowTitle("Cambios");
  setProperty("HelpContext", kContextoAyuda);
  setWindowState(windowState() | Qt::WindowMaximized);
  Construye();
}

void TFormVerCambios::Construye() {
  auto* raiz = new QVBoxLayout(this);
  raiz->addWidget(ConstruyeCabecera());
  raiz->addWidget(ConstruyeCuerpo(), 1);
}

QWidget* TFormVerCambios::ConstruyeCabecera() {
  auto* panel = new QWidget(this);
  panel->setObjectName("Panel1");
  auto* fila = new QHBoxLayout(panel);
  BSalvarEstado = BotonFormvercambios("BSalvarEstado", "Salvar &estado actual", panel);
  BPoner = BotonFormvercambios("BPoner", "&Poner", panel);
  BNoPoner = BotonFormvercambios("BNoPoner", "&No poner", panel);
  BAlto = BotonFormvercambios("BAlto", "&Alto", panel);
  BPonerDesplazadas = BotonFormvercambios("BPonerDesplazadas", "Poner desplazadas (&Generar)", panel);
  BPrimera = BotonFormvercambios("BPrimera", "&Primera", panel);
  BAnterior = BotonFormvercambios("BAnterior", "&Anterior", panel);
  BSiguiente = BotonFormvercambios("BSiguiente", "&Siguiente", panel);
  BUltima = BotonFormvercambios("BUltima", "&Última", panel);
  LCombinaciones = EtiquetaFormvercambios("LCombinaciones", "Combinaciones: ", panel);
  LActual = EtiquetaFormvercambios("LActual", "Actual: ", panel);
  for (QWidget* w : std::initializer_list<QWidget*>{BSalvarEstado, BPoner, BNoPoner, BAlto, BPonerDesplazadas,
                                                    BPrimera, BAnterior, BSiguiente, BUltima, LCombinaciones, LActual})
    fila->addWidget(w);
  auto* leyenda = new QVBoxLayout;
  leyenda->addWidget(Leyenda("LDestino", "Destino", ColorDe(Cobertura::Destino), panel));
  leyenda->addWidget(Leyenda("LOrigen", "Origen", ColorDe(Cobertura::Origen), panel));
  leyenda->addWidget(Leyenda("LOrigenDestino", "Origen y destino", ColorDe(Cobertura::Ambas), panel));
  fila->addLayout(leyenda);
  fila->addWidget(ConstruyeValoracion());
  fila->addStretch(1);

  // Decided once, at construction, so the command has to be installed before the dialog is created
  // for the button to be usable.
  BSalvarEstado->setEnabled(static_cast<bool>(gSalvarEstadoActual));
  connect(BSalvarEstado, &QPushButton::clicked, this, [this] { BSalvarEstadoClick(); });
  // Each answer button ends exec through done with its own code, which MuestraCambios then hands
  // to Resultado.
  connect(BPoner, &QPushButton::clicked, this, [this] { done(kResultadoPoner); });
  connect(BNoPoner, &QPushButton::clicked, this, [this] { done(kResultadoNoPoner); });
  connect(BAlto, &QPushButton::clicked, this, [this] { done(kResultadoAlto); });
  connect(BPonerDesplazadas, &QPushButton::clicked, this, [this] { done(kResultadoDesplazadas); });
  connect(BPrimera, &QPushButton::clicked, this, [this] { BPrimeraClick(); });
  connect(BAnterior, &QPushButton::clicked, this, [this] { BAnteriorClick(); });
  connect(BSiguiente, &QPushButton::clicked, this, [this] { BSiguienteClick(); });
  connect(BUltima, &QPushButton::clicked, this, [this] { BUltimaClick(); });
  return panel;
}

QWidget* TFormVerCambios::ConstruyeValoracion() {
  auto* bloque = new QWidget(this);
  auto* g = new QGridLayout(bloque);
  // Named, so that the language file translates the headings too.
  for (const EncabezadoValoracion& e : kEncabezadosValoracion)
    g->addWidget(EtiquetaFormvercambios(e.nombre, e.texto, bloque), e.fila, e.columna, 1, e.columnas);
  int columna = 1;
  g->addWidget(EtiquetaFormvercambios("LEstadoActual", "Estado actual", bloque), 2, 0);
  LPropuesta = EtiquetaFormvercambios("LPropuesta", "Propuesta", bloque);
  g->addWidget(LPropuesta, 3, 0);
  columna = 1;
  for (const EtiquetaValoracion& v : kValoracion) {
    g->addWidget(EtiquetaFormvercambios(v.actual, {}, bloque), 2, columna);
    // The counter advances only here, after both labels of the entry, so the current state and the
    // proposal stand in the same column.
    g->addWidget(EtiquetaFormvercambios(v.propuesta, {}, bloque), 3, columna++);
  }
  return bloque;
}

QWidget* TFormVerCambios::ConstruyeCuerpo() {
  auto* division = new QSplitter(Qt::Horizontal, this);
  auto* izquierda = new QWidget(division);
  // Holds both the table and the list. Prepara hides the one its mode does not use, and
  // AjustaPanelIzquierdo sets the width of the pane as a whole.
  panelIzquierdo_ = izquierda;
  auto* columna = new QVBoxLayout(izquierda);
  StringGridCambios = new QTableWidget(kFilasTablaCambios, kColumnasCambios, izquierda);
  StringGridCambios->setObjectName("StringGridCambios");
  StringGridCambios->horizontalHeader()->hide();
  StringGridCambios->verticalHeader()->hide();
  StringGridCambios->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListBox = new QListWidget(izquierda);
  ListBox->setObjectName("ListBox");
  columna->addWidget(StringGridCambios, 1);
  columna->addWidget(ListBox, 1);
  PageControl = new QTabWidget(division);
  PageControl->setObjectName("PageControl");
  static constexpr const char* kTabs[] = {"Profesores", "Grupos", "Aulas"};
  static constexpr const char* kCajas[] = {"CajaProfes", "CajaGrupos", "CajaAulas"};
  for (std::size_t i = 0; i < cajas_.size(); ++i) {
    cajas_[i] = new QScrollArea(PageControl);
    cajas_[i]->setObjectName(kCajas[i]);
    cajas_[i]->setWidget(new QWidget);
    // ColocaRejillas sizes the content itself to reach around the grids it placed; a resizable
    // content would be stretched to the viewport instead.
    cajas_[i]->setWidgetResizable(false);
    PageControl->addTab(cajas_[i], kTabs[i]);
  }
  division->setStretchFactor(1, 1);
  return division;
}

void TFormVerCambios::Prepara(int modo) {
  modo_ = modo;
  // Translation comes before the captions are saved, since the numbers are later appended to the
  // saved, already translated texts.
  if (gGanchosGenerar.TraducirForm) gGanchosGenerar.TraducirForm(*this);
  baseCombinaciones_ = LCombinaciones->text();
  // Kept apart because MuestraValoracion rewrites the label for each combination; appending to the
  // label's own text would pile up the numbers.
  baseActual_ = LActual->text();
  if (modo == kModoBusqueda) {
    LCombinaciones->setText(baseCombinaciones_ + " " + QString::number(gNumCombinaciones));
    const FilaCambios encabezados = EncabezadosCambios();
    // The headings are ordinary items in row 0, the header views being hidden. MuestraValoracion
    // clears from row 1 on and so leaves them alone.
    for (int c = 0; c < kColumnasCambios; ++c)
      StringGridCambios->setItem(0, c, new QTableWidgetItem(DeCp1252(encabezados[static_cast<std::size_t>(c)])));
    ListBox->hide();
    return;
  }
  LPropuesta->hide();
  for (const EtiquetaValoracion& v : kValoracion) findChild<QLabel*>(v.propuesta)->hide();
  StringGridCambios->hide();
  ListBox->clear();
  // The count is clamped to the size of the message array, so neither a negative nor an excessive
  // number makes the loop read outside it.
  const int n = std::clamp(revision.numMensajes, 0, kMaxMensajesRevision);
  for (int i = 0; i < n; ++i) ListBox->addItem(DeCp1252(TextoCampo(revision.mensajes[i])));
  AjustaPanelIzquierdo();
  if (revision.imposible) {
    BPoner->hide();
    BPonerDesplazadas->hide();
  }
  PreparaDesplazadas();
}

void TFormVerCambios::FormActivate() {
  const bool manual = modo_ == kModoManual;
  for (QWidget* w : std::initializer_list<QWidget*>{BAlto, BAnterior, BSiguiente, BPrimera, BUltima,
                                                    LCombinaciones, LActual})
    w->setVisible(!manual);
  // The impossible flag is tested again here although Prepara already hid the button: setVisible
  // would otherwise bring it back when the dialog is shown.
  const bool desplazadas = manual && gCombinaciones[kFilaMovimientos].numMovimientos > kMinMovimientosDesplazadas &&
                           !revision.imposible;
  BPonerDesplazadas->setVisible(desplazadas);
  for (TipoEntidad tipo : kTiposEntidad) {
    const auto i = static_cast<std::size_t>(tipo);
    for (RejillaCambios* r : rejillas_[i]) r->show();
    for (QLabel* t : titulos_[i]) t->show();
  }
}

void TFormVerCambios::FormShow() { FormResize(); }

void TFormVerCambios::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // Visibility is settled after Prepara has chosen the mode, and then the grids built by Actualiza
  // get their first placement, which Actualiza itself does not do.
  FormActivate();
  FormShow();
}

void TFormVerCambios::resizeEvent(QResizeEvent* evento) {
  QDialog::resizeEvent(evento);
  FormResize();
}

// Escape and the close box arrive here. QDialog's own version would end with 0, which is also what
// accepting combination 0 answers in mode 2.
void TFormVerCambios::reject() { done(kResultadoNoPoner); }

void TFormVerCambios::FormResize() {
  for (TipoEntidad tipo : kTiposEntidad) ColocaRejillas(tipo);
}

// Row k / n, column k mod n of the tab, n grids to a row.
void TFormVerCambios::ColocaRejillas(TipoEntidad tipo) {
  const auto i = static_cast<std::size_t>(tipo);
  // With tabs 1000 pixels wide and grids of 188, (1000 - 20) / 198 gives 4 grids to a row.
  const int n = (PageControl->width() - kMargenTab) / (geometria_.anchoRejilla + kHuecoColumna);
  // Also guards the division and remainder below when the tab is narrower than one grid; the grids
  // then keep the positions they had.
  if (n <= 0) return;
  int ancho = 0, alto = 0;
  for (std::size_t k = 0; k < rejillas_[i].size(); ++k) {
    const int fila = static_cast<int>(k) / n, columna = static_cast<int>(k) % n;
    if (fila >= kMaxFilasRejillas) break;
    const int izquierda = columna * (geometria_.anchoRejilla + kSeparacionX) + kSeparacionX;
    const int arriba = fila * (geometria_.altoRejilla + kSeparacionY);
    // With 4 grids of 188 by 99 to a row, grid 5 falls in row 1, column 1: x = 193 + 5 = 198, and
    // y = 119 + 20 = 139. Its title goes at 121 and, being 16 high, ends just above the grid.
    rejillas_[i][k]->move(izquierda, arriba + kSeparacionY);
    titulos_[i][k]->move(izquierda, arriba + kTopTitulo);
    ancho = std::max(ancho, izquierda + geometria_.anchoRejilla + kSeparacionX);
    alto = std::max(alto, arriba + kSeparacionY + geometria_.altoRejilla + kSeparacionX);
  }
  cajas_[i]->widget()->resize(ancho, alto);
}

void TFormVerCambios::PreparaRejilla(RejillaCambios& rejilla, QLabel& titulo) const {
  rejilla.setFixedSize(geometria_.anchoRejilla, geometria_.altoRejilla);
  titulo.setFixedSize(geometria_.anchoRejilla, kAltoTitulo);
  QFont fuente("Arial");
  fuente.setPointSize(8);
  titulo.setFont(fuente);
  QPalette p = titulo.palette();
  p.setColor(QPalette::WindowText, Qt::blue);
  titulo.setPalette(p);
  titulo.setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

void TFormVerCambios::MuestraValoracion() {
  // The old rows are emptied first, or a shorter combination would leave the tail of the longer
  // one before it. takeItem hands over ownership, hence the delete.
  for (int f = 1; f < StringGridCambios->rowCount(); ++f)
    for (int c = 0; c < kColumnasCambios; ++c) delete StringGridCambios->takeItem(f, c);
  // Combinations are indexed from 0 but shown to the user from 1.
  LActual->setText(baseActual_ + " " + QString::number(gCombinacionActual + 1));
  const TextosValoracion propuesta = ValoracionDe(gCombinacionActual);
  const TextosValoracion actual = ValoracionDe(kFilaEstadoActual);
  for (const EtiquetaValoracion& v : kValoracion) {
    findChild<QLabel*>(v.propuesta)->setText(DeCp1252(propuesta.*v.texto));
    findChild<QLabel*>(v.actual)->setText(DeCp1252(actual.*v.texto));
  }
  const std::vector<FilaCambios> filas = FilasCambios(gCombinacionActual);
  // A combination with more rows than the table was designed for grows it.
  StringGridCambios->setRowCount(std::max(kFilasTablaCambios, static_cast<int>(filas.size()) + 1));
  for (std::size_t f = 0; f < filas.size(); ++f)
    for (int c = 0; c < kColumnasCambios; ++c)
      StringGridCambios->setItem(static_cast<int>(f) + 1, c,
                                 new QTableWidgetItem(DeCp1252(filas[f][static_cast<std::size_t>(c)])));
  AjustaPanelIzquierdo();
}

// The left pane as wide as what it shows, the table's columns or the list's
// longest line (the reason a change is impossible comes last), up to most
// of the screen; the mini timetables take the rest.
void TFormVerCambios::AjustaPanelIzquierdo() {
  int ancho = 0;
  // isVisibleTo, because this also runs before the dialog is on screen, when isVisible would be
  // false for both; it reports only whether Prepara hid the widget.
  if (StringGridCambios->isVisibleTo(this)) {
    StringGridCambios->resizeColumnsToContents();
    for (int c = 0; c < kColumnasCambios; ++c) ancho += StringGridCambios->columnWidth(c);
    ancho += 2 * StringGridCambios->frameWidth() + StringGridCambios->verticalScrollBar()->sizeHint().width();
  }
  if (ListBox->isVisibleTo(this))
    ancho = std::max(ancho, ListBox->sizeHintForColumn(0) + 2 * ListBox->frameWidth() +
                                ListBox->verticalScrollBar()->sizeHint().width());
  const QMargins margenes = panelIzquierdo_->layout()->contentsMargins();
  ancho += margenes.left() + margenes.right();
  const int maximo = screen()->availableGeometry().width() * kPorCientoPanelIzquierdo / 100;
  // Only a minimum is set, so the user can still widen the pane with the splitter. On a screen
  // 1920 pixels wide the cap is 1152.
  panelIzquierdo_->setMinimumWidth(std::min(ancho, maximo));
}

void TFormVerCambios::VaciaRejillas() {
  for (std::size_t i = 0; i < rejillas_.size(); ++i) {
    // qDeleteAll frees the widgets but leaves the pointers in the vector; the clear below is
    // needed so that ColocaRejillas does not move deleted grids.
    qDeleteAll(rejillas_[i]);
    qDeleteAll(titulos_[i]);
    rejillas_[i].clear();
    titulos_[i].clear();
  }
}

void TFormVerCambios::CreaRejillas(TipoEntidad tipo, const GeometriaRejilla& geometria) {
  const auto i = static_cast<std::size_t>(tipo);
  QWidget* contenido = cajas_[i]->widget();
  for (int e : EntidadesTocadas(gCombinacionActual, tipo)) {
    auto* rejilla = new RejillaCambios(tipo, e, geometria, contenido);
    rejilla->setObjectName(QString("Rejilla%1").arg(rejilla->Tag()));
    auto* titulo = new QLabel(DeCp1252(TituloRejilla(tipo, e)), contenido);
    PreparaRejilla(*rejilla, *titulo);
    // A child created after its parent is already visible stays hidden until shown, which is the
    // case whenever the user moves to another combination.
    rejilla->show();
    titulo->show();
    // Grids and titles are added in pairs, since ColocaRejillas uses one index for both vectors.
    rejillas_[i].push_back(rejilla);
    titulos_[i].push_back(titulo);
  }
}

void TFormVerCambios::Actualiza() {
  MuestraValoracion();
  for (QScrollArea* c : cajas_) c->hide();
  VaciaRejillas();
  // Must precede CreaRejillas, because each grid stores its own copy of the geometry and takes its
  // fixed size from it.
  geometria_ = GeometriaRejilla::Actual();
  for (TipoEntidad tipo : kTiposEntidad) CreaRejillas(tipo, geometria_);
  for (QScrollArea* c : cajas_) c->show();
}

void TFormVerCambios::Muestra(int combinacion) {
  // Set first, as Actualiza reads the combination to show from this global.
  gCombinacionActual = combinacion;
  Actualiza();
  // New grids start at the content's origin, and changing combination need not cause a resize
  // event, so they are placed explicitly.
  FormResize();
}

void TFormVerCambios::BPrimeraClick() { Muestra(0); }
// With no combinations stored the index stays at 0 instead of becoming -1.
void TFormVerCambios::BUltimaClick() { Muestra(std::max(gNumCombinaciones - 1, 0)); }

void TFormVerCambios::BAnteriorClick() {
  if (gCombinacionActual > 0) Muestra(gCombinacionActual - 1);
}

void TFormVerCambios::BSiguienteClick() {
  if (gCombinacionActual < gNumCombinaciones - 1) Muestra(gCombinacionActual + 1);
}

void TFormVerCambios::BSalvarEstadoClick() {
  // Calling an empty std::function throws, so the command is checked again at the click.
  if (gSalvarEstadoActual) gSalvarEstadoActual();
}

// ---- Entries ----

int MuestraCambios(int modo) {
  if (!FormVerCambios) return TFormVerCambios::kResultadoNoPoner;
  // Takes ownership of the dialog. Deleting it also detaches it from its Qt parent, which
  // therefore does not delete it a second time.
  std::unique_ptr<TFormVerCambios> form(FormVerCambios);
  gCombinacionActual = 0;
  platform::ui().setStatusText(TextoTrabajando());
  int resultado = TFormVerCambios::kResultadoNoPoner;
  {
    platform::BusyCursor reloj;
    if (modo == kModoBusqueda)
      for (int k = 0; k < kVecesEureka; ++k) platform::ui().playSound(kSonidoEureka);
    form->Prepara(modo);
    form->Actualiza();
    resultado = form->exec();
  }
  form.reset();
  FormVerCambios = nullptr;
  platform::ui().setStatusText({});
  // The dialog is gone by now; the answer needs only its modal code and the global index the
  // navigation left.
  return Resultado(modo, resultado);
}

int RevisaCombinaciones(QWidget* propietario) {
  // Stored before the call because MuestraCambios takes no dialog as argument: it shows whatever
  // this global holds.
  FormVerCambios = new TFormVerCambios(propietario);
  return MuestraCambios(kModoBusqueda);
}

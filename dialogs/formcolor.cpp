/*
 * Lets the user choose the background, the text colour and the fill style of a table row and
 * stores them in that row. EligeColoresFila drives it: it reads the row, copies the values into
 * the public fields of a TFormColor, runs it modally and writes the fields back only if it was
 * accepted. Within the dialog those three fields are the state; each handler changes one and
 * repaints both samples from them. Colours travel as the integers that ColorDelphi and
 * ColorDelphiDe convert to and from QColor. TFormColorNomAsg is a small window that shows two
 * samples and starts the same path for the current row of its frame's colour table.
 */
#include "dialogs/formcolor.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "dialogs/marco_laterales.h"
#include "dialogs/textos.h"
#include "platform/dbase/table.h"
#include "platform/qt/color_qt.h"
#include "shell/traducir.h"

QPointer<TFormColor> FormColor;

namespace {

// The lists' colours, as RGB.
constexpr std::uint32_t kColoresRgb[kColoresLista] = {
    0xffffff, 0x000000, 0xff2020, 0xff4040, 0xff6060, 0xff8080, 0x00ff00, 0x00df00, 0x00bf00,
    0x009f00, 0x2020ff, 0x4040ff, 0x6060ff, 0x8080ff, 0xffff00, 0xffff40, 0xffff80, 0xffffc0,
    0x00ffff, 0x40ffff, 0x80ffff, 0xc0ffff, 0xff00ff, 0xff40ff, 0xff80ff, 0xffc0ff};

struct NombreEstilo {
  const char* clave;
  const char* defecto;
};
// The position in this list is the style number that EstiloPincel receives and that ends up in
// ESTILOFOND, so 0 is solid and 3 is vertical. Reordering the entries would change the meaning of
// the rows already stored.
constexpr NombreEstilo kEstilos[] = {{"SSolido", "Sólido"},         {"SLimpio", "Limpio"},
                                     {"SHorizontal", "Horizontal"}, {"SVertical", "Vertical"},
                                     {"SDiagonal", "Diagonal"},     {"SDiagonalInv", "Diagonal inversa"},
                                     {"SCruz", "Cruz"},             {"SCruzDiagonal", "Cruz diagonal"}};
constexpr int kLadoMuestra = 16;
constexpr int kRolColor = Qt::UserRole;

QIcon IconoColor(const QColor& color, Qt::BrushStyle estilo) {
  QPixmap mapa(kLadoMuestra * 2, kLadoMuestra);
  // The white ground shows through the gaps of hatched styles. The rectangle is one pixel smaller
  // each way because its outline adds one: 31 by 15 fills the 32 by 16 picture.
  mapa.fill(Qt::white);
  QPainter pintor(&mapa);
  pintor.setPen(Qt::black);
  pintor.setBrush(QBrush(color, estilo));
  pintor.drawRect(0, 0, mapa.width() - 1, mapa.height() - 1);
  return QIcon(mapa);
}

QListWidget* ListaColores(QWidget* padre, const char* nombre) {
  auto* lista = new QListWidget(padre);
  lista->setObjectName(QString::fromLatin1(nombre));
  for (int i = 0; i < kColoresLista; ++i) {
    const std::int32_t valor = ColorDeLista(i);
    auto* elemento = new QListWidgetItem(IconoColor(ColorDelphi(static_cast<std::uint32_t>(valor)), Qt::SolidPattern),
                                         QStringLiteral("%1").arg(kColoresRgb[i], 6, 16, QLatin1Char('0')), lista);
    elemento->setData(kRolColor, valor);
  }
  return lista;
}

void SeleccionaColor(QListWidget* lista, std::int32_t valor) {
  // A colour that is not in the list, such as one chosen through BOtrosColoresClick, leaves no row
  // selected.
  lista->clearSelection();
  for (int i = 0; i < lista->count(); ++i)
    if (lista->item(i)->data(kRolColor).toInt() == valor) lista->setCurrentRow(i);
}

std::int32_t ColorElegido(const QListWidget* lista, std::int32_t actual) {
  const QListWidgetItem* elemento = lista->currentItem();
  // With no current item the colour in use is kept.
  return elemento ? elemento->data(kRolColor).toInt() : actual;
}

}  // namespace

// entrada is used directly as an index, so it must lie between 0 and kColoresLista - 1.
// QColor::fromRgb ignores the alpha byte, which is zero in the table, and gives an opaque colour.
std::int32_t ColorDeLista(int entrada) {
  const std::uint32_t rgb = kColoresRgb[entrada];
  return static_cast<std::int32_t>(ColorDelphiDe(QColor::fromRgb(rgb)));
}

TFormColor::TFormColor(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FormColor"));
  setWindowTitle(QStringLiteral("Color de la asignatura en el horario"));
  auto* capa = new QGridLayout(this);
  auto* lFondo = new QLabel(QStringLiteral("Fondo"), this);
  lFondo->setObjectName(QStringLiteral("LabelFondo"));
  auto* lLetra = new QLabel(QStringLiteral("Letra"), this);
  lLetra->setObjectName(QStringLiteral("LabelLetra"));
  fcColorListFondo = ListaColores(this, "fcColorListFondo");
  fcColorListLetra = ListaColores(this, "fcColorListLetra");
  capa->addWidget(lFondo, 0, 0);
  capa->addWidget(lLetra, 0, 1);
  capa->addWidget(fcColorListFondo, 1, 0);
  capa->addWidget(fcColorListLetra, 1, 1);

  auto* lado = new QVBoxLayout;
  auto* lEstilo = new QLabel(QStringLiteral("Estilo (Sólo al imprimir)"), this);
  lEstilo->setObjectName(QStringLiteral("LabelEstilo"));
  ComboBoxEstilo = new QComboBox(this);
  ComboBoxEstilo->setObjectName(QStringLiteral("ComboBoxEstilo"));
  auto* muestra = new QGroupBox(QStringLiteral("Muestra"), this);
  muestra->setObjectName(QStringLiteral("GroupMuestra"));
  auto* capaMuestra = new QHBoxLayout(muestra);
  ShapeMuestra = new TMuestraColor("LabelMuestra", "ShapeMuestra", muestra);
  ShapeMuestraSolido = new TMuestraColor("LabelMuestraSolido", "ShapeMuestraSolido", muestra);
  capaMuestra->addWidget(ShapeMuestra);
  capaMuestra->addWidget(ShapeMuestraSolido);
  auto* otros = new QPushButton(QStringLiteral("Otros Colores"), this);
  otros->setObjectName(QStringLiteral("BOtrosColores"));
  auto* botones = new QDialogButtonBox(this);
  auto* ok = botones->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("BOK"));
  auto* cancelar = botones->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  cancelar->setObjectName(QStringLiteral("BCancelar"));
  for (QWidget* w : {static_cast<QWidget*>(lEstilo), static_cast<QWidget*>(ComboBoxEstilo),
                     static_cast<QWidget*>(muestra), static_cast<QWidget*>(otros)})
    lado->addWidget(w);
  lado->addStretch(1);
  lado->addWidget(botones);
  capa->addLayout(lado, 0, 2, 2, 1);

  // A colour is taken on a double click; a single click only moves the selection and changes
  // neither the fields nor the samples.
  connect(fcColorListFondo, &QListWidget::itemDoubleClicked, this, &TFormColor::fcColorListFondoDblClick);
  connect(fcColorListLetra, &QListWidget::itemDoubleClicked, this, &TFormColor::fcColorListLetraDblClick);
  // activated is emitted only for a choice by the user, so the refill of the box in FormActivate
  // does not overwrite EstiloFondo.
  connect(ComboBoxEstilo, &QComboBox::activated, this, &TFormColor::ComboBoxEstiloChange);
  connect(otros, &QPushButton::clicked, this, &TFormColor::BOtrosColoresClick);
  connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TFormColor::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // The fields are set by the opener after construction, so the lists and samples can only be
  // brought in line with them when the dialog is shown.
  FormActivate();
}

void TFormColor::FormActivate() {
  RepintaMuestras();
  SeleccionaColor(fcColorListFondo, ColorFondo);
  SeleccionaColor(fcColorListLetra, ColorFuente);
  // Cleared first because this runs at each showing, and the styles would otherwise be listed
  // twice.
  ComboBoxEstilo->clear();
  // count() is read before the item is added, so it equals the new item's index: the first entry
  // is drawn with style 0 and the last with 7.
  for (const NombreEstilo& e : kEstilos)
    ComboBoxEstilo->addItem(IconoColor(Qt::black, EstiloPincel(ComboBoxEstilo->count())), TextoDialogo(e.clave, e.defecto));
  ComboBoxEstilo->setCurrentIndex(EstiloFondo);
}

void TFormColor::RepintaMuestras() {
  ShapeMuestra->FijaFondo(ColorFondo, EstiloFondo);
  // The second sample is always drawn with style 0, so the plain colour can be seen beside the
  // patterned one.
  ShapeMuestraSolido->FijaFondo(ColorFondo, 0);
  ShapeMuestra->FijaFuente(ColorFuente);
  ShapeMuestraSolido->FijaFuente(ColorFuente);
}

void TFormColor::fcColorListFondoDblClick() {
  ColorFondo = ColorElegido(fcColorListFondo, ColorFondo);
  RepintaMuestras();
}

void TFormColor::fcColorListLetraDblClick() {
  ColorFuente = ColorElegido(fcColorListLetra, ColorFuente);
  RepintaMuestras();
}

void TFormColor::ComboBoxEstiloChange() {
  // An empty selection gives -1, which is turned into 0, the solid style.
  EstiloFondo = std::max(0, ComboBoxEstilo->currentIndex());
  RepintaMuestras();
}

void TFormColor::BOtrosColoresClick() {
  QColorDialog dialogo(ColorDelphi(static_cast<std::uint32_t>(ColorFondo)), this);
  dialogo.setObjectName(QStringLiteral("ColorDialog"));
  // Cancelling the colour dialog leaves the background as it was; only ColorFondo can be set this
  // way.
  if (dialogo.exec() != QDialog::Accepted) return;
  ColorFondo = static_cast<std::int32_t>(ColorDelphiDe(dialogo.selectedColor()));
  RepintaMuestras();
}

// ---- the rows' attributes ----

ColoresFila LeeColoresFila(const platform::dbase::Table& tabla) {
  ColoresFila c;
  // A closed or empty table returns the default values, with nothing read from it.
  if (!tabla.active() || tabla.isEmpty()) return c;
  const platform::dbase::RecordView fila = tabla.record();
  // The text is tested and not the number, so that a stored 0, which is a real colour, can be told
  // from a field never filled in. An empty field keeps the struct's default colour.
  c.hayFondo = !fila.asString("COLORFONDO").empty();
  c.hayFuente = !fila.asString("COLORFUENT").empty();
  if (c.hayFondo) c.fondo = fila.asInteger("COLORFONDO");
  if (c.hayFuente) c.fuente = fila.asInteger("COLORFUENT");
  c.estilo = fila.asInteger("ESTILOFOND");
  return c;
}

void EscribeColoresFila(platform::dbase::Table& tabla, const ColoresFila& colores) {
  // If the row cannot be put into edit mode, nothing is written. Otherwise all three fields are
  // stored as decimal text, whatever hayFondo and hayFuente say.
  if (!tabla.edit()) return;
  tabla.field("COLORFONDO").setString(std::to_string(colores.fondo));
  tabla.field("ESTILOFOND").setString(std::to_string(colores.estilo));
  tabla.field("COLORFUENT").setString(std::to_string(colores.fuente));
  tabla.post();
}

// Returns true only when the dialog was accepted. After a cancel colores holds the row's stored
// values, and with a closed or empty table it is left untouched.
bool EligeColoresFila(QWidget* owner, platform::dbase::Table& tabla, const char* clave, const char* defecto,
                      ColoresFila& colores) {
  if (!tabla.active() || tabla.isEmpty()) return false;
  auto* picker = new TFormColor(owner);
  FormColor = picker;
  TraducirForm(picker);
  picker->setWindowTitle(TextoDialogo(clave, defecto));
  colores = LeeColoresFila(tabla);
  // These must be set before exec, because showing the dialog runs FormActivate, which paints from
  // them.
  picker->ColorFondo = colores.fondo;
  picker->EstiloFondo = colores.estilo;
  picker->ColorFuente = colores.fuente;
  const bool ok = picker->exec() == QDialog::Accepted;
  if (ok) {
    // Accepting marks both colours as present, even if the row had none and the user changed
    // nothing: the values shown in the dialog become the row's own.
    colores = {true, true, picker->ColorFondo, picker->ColorFuente, picker->EstiloFondo};
    EscribeColoresFila(tabla, colores);
  }
  // Also sets FormColor to null, as it is a QPointer; the chosen values have been copied out by
  // then.
  delete picker;
  return ok;
}

// ---- the subject colour window ----

TFormColorNomAsg::TFormColorNomAsg(QWidget* owner, TMarcoLaterales& marco) : QWidget(owner), marco_(marco) {
  setObjectName(QStringLiteral("FormColorNomAsg"));
  auto* capa = new QVBoxLayout(this);
  auto* muestras = new QHBoxLayout;
  ShapeMuestra = new TMuestraColor("LabelMuestra", "ShapeMuestra", this);
  ShapeMuestraSolido = new TMuestraColor("LabelMuestraSolido", "ShapeMuestraSolido", this);
  muestras->addWidget(ShapeMuestra);
  muestras->addWidget(ShapeMuestraSolido);
  capa->addLayout(muestras);
  auto* boton = new QPushButton(QStringLiteral("Color"), this);
  boton->setObjectName(QStringLiteral("BColorAsig"));
  capa->addWidget(boton);
  capa->addStretch(1);
  connect(boton, &QPushButton::clicked, this, &TFormColorNomAsg::BColorAsigClick);
}

// The leading :: in the call picks the free function; without it the name would find this member.
void TFormColorNomAsg::MuestraColores(const ColoresFila& colores) {
  ::MuestraColores(*ShapeMuestra, *ShapeMuestraSolido, colores);
}

void TFormColorNomAsg::BColorAsigClick() {
  ColoresFila colores;
  // The samples are repainted only after an accepted choice, so a cancel leaves them as they were.
  if (EligeColoresFila(this, marco_.TablaNomAsgColores(), "SColorAsigHor", "Color de la asignatura en el horario",
                       colores))
    MuestraColores(colores);
}

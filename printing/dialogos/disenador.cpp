/*
 * Runs a visual designer in which a fixed set of labels on a panel stands for the elements of a
 * layout. A label's tag says which element it holds and being hidden marks it as free, so
 * inserting, deleting and saving all work on those two states. A click on an element button
 * prepares a free label, and the next press on the panel places it. The sizer reports selections,
 * which decide the font controls and the size limits in force. The panel, font controls and sizer
 * must be constructed before labels are placed or selected.
 */
#include "printing/dialogos/disenador.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QFontComboBox>
#include <QFontDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <algorithm>
#include <cstring>

#include "printing/dialogos/sizer_control.h"
#include "shell/paneles.h"

namespace {

// Qt widgets have no tag: it is kept as a dynamic property.
constexpr char kTag[] = "Tag";
// A label that fits itself to its text (a newly placed element does).
constexpr char kAutoAjuste[] = "AutoAjuste";
constexpr char kIndicacionNueva[] = "hintttee";

constexpr int kTagPanel = 100;  // the panel may be selected and resized

}  // namespace

// A widget that was never given a tag reads as 0, because an unset property converts to 0; the
// sizer's check refuses such widgets.
int TagDe(const QObject* w) { return w ? w->property(kTag).toInt() : 0; }
void FijaTag(QObject* w, int tag) { w->setProperty(kTag, tag); }

void FijaCodigo(char (&codigo)[kLongCodigo], const char* texto) {
  // Clearing first and copying at most kLongCodigo - 1 characters keeps the final NUL, however
  // long the text; a longer code is cut.
  std::memset(codigo, 0, kLongCodigo);
  std::strncpy(codigo, texto, kLongCodigo - 1);
}

// The button list has one place more than there are elements, so a tag counted from 1 indexes it
// directly.
TFormDisenador::TFormDisenador(const Reglas& reglas, QWidget* parent)
    : QDialog(parent), botonesElemento_(std::size_t(reglas.elementos) + 1, nullptr), reglas_(reglas) {
  // Held as a replaceable function; an empty result means the user cancelled.
  PideFuente = [](const QFont& inicial, QWidget* padre) -> std::optional<QFont> {
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, inicial, padre);
    return ok ? std::optional<QFont>(f) : std::nullopt;
  };
}

// ---- construction ----

QPushButton* TFormDisenador::BotonElemento(int tag, const char* nombre, const QString& texto) {
  auto* b = new QPushButton(texto);
  b->setObjectName(nombre);
  b->setCheckable(true);
  // at() throws for a tag beyond the number of elements instead of writing outside the list.
  botonesElemento_.at(std::size_t(tag)) = b;
  // clicked does not fire on setChecked, so TerminarInsercion can release the buttons without
  // starting another insertion.
  connect(b, &QPushButton::clicked, this, [this, tag] { BotonElementoClick(tag); });
  return b;
}

void TFormDisenador::ConstruyeFuentes(QBoxLayout* en) {
  auto* fila = new QHBoxLayout;
  en->addLayout(fila);
  BFuente = new QPushButton(QStringLiteral("Fuente"));
  BFuente->setObjectName("BFuente");
  FontCombo = new QFontComboBox;
  FontCombo->setObjectName("FontCombo");
  FontSizeCombo = new QComboBox;
  FontSizeCombo->setObjectName("FontSizeCombo");
  FontSizeCombo->setEditable(true);
  FontSizeCombo->addItems({"8", "9", "10", "12", "14", "16", "18", "20", "22", "24", "26", "28",
                           "36", "48", "72"});
  BBorrar = new QPushButton(QStringLiteral("Borrar"));
  BBorrar->setObjectName("BBorrar");
  for (QWidget* w : std::initializer_list<QWidget*>{BFuente, FontCombo, FontSizeCombo, BBorrar})
    fila->addWidget(w);
  fila->addStretch();
  connect(BFuente, &QPushButton::clicked, this, [this] { BFuenteClick(); });
  connect(FontCombo, &QFontComboBox::currentFontChanged, this, [this] { FontComboChange(); });
  connect(FontSizeCombo, &QComboBox::currentTextChanged, this, [this] { FontSizeComboChange(); });
  // A font picked (from the list, by the arrows or with Enter) hands the
  // keys back to the sizer: the next arrow moves the element.
  connect(FontCombo, &QComboBox::activated, this, [this] { DevuelveFoco(); });
  connect(FontSizeCombo, &QComboBox::activated, this, [this] { DevuelveFoco(); });
  connect(BBorrar, &QPushButton::clicked, this, [this] { BBorrarClick(); });
}

void TFormDisenador::ConstruyePanel(QBoxLayout* en) {
  ScrollBox1 = new QScrollArea;
  ScrollBox1->setObjectName("ScrollBox1");
  ScrollBox1->setMinimumHeight(reglas_.panel.height() * 2);
  PanelCelda = new QWidget;
  PanelCelda->setObjectName("PanelCelda");
  PanelCelda->setAutoFillBackground(true);
  PanelCelda->resize(reglas_.panel);
  // The filter lets the dialog take a press on the panel while an element waits to be placed.
  PanelCelda->installEventFilter(this);
  ScrollBox1->setWidget(PanelCelda);
  en->addWidget(ScrollBox1, 1);
  // The labels are created once and then reused; from here on only their tag, text, font, place
  // and visibility change.
  for (QLabel*& l : Etiquetas) {
    l = new QLabel(PanelCelda);
    l->hide();
  }
}

void TFormDisenador::ConstruyeSizer(const QColor& color, int rejilla, bool ajustar) {
  SizeControl1 = new TSizeControl(this);
  SizeControl1->setObjectName("SizeControl1");
  SizeControl1->SetColor(color);
  SizeControl1->SetGridSize(rejilla);
  SizeControl1->SnapToGrid = ajustar;
  SizeControl1->MinWidth = SizeControl1->MinHeight = 5;
  SizeControl1->SetControlActions(caSizeMove);
  SizeControl1->AllowTab = true;
  SizeControl1->OnTargetChanging = [this](TSizeControl&, QWidget* w, bool& valido) {
    SizeControl1TargetChanging(w, valido);
  };
  SizeControl1->OnTargetChanged = [this](TSizeControl&, QWidget* w) { SizeControl1TargetChanged(w); };
}

// ---- the labels ----

void TFormDisenador::DimensionaPanel(int ancho, int alto) {
  constexpr int kMinimo = 10;  // a smaller stored panel opens at the design size
  // Each side falls back on its own: a stored 5 by 80 opens with the design width and a height of
  // 80.
  PanelCelda->resize(ancho < kMinimo ? reglas_.panel.width() : ancho,
                     alto < kMinimo ? reglas_.panel.height() : alto);
  FijaTag(PanelCelda, kTagPanel);
}

void TFormDisenador::ColocaEtiqueta(int i, int tag, const QString& texto, const Fuente& base,
                                    const Fuente& fuente, const TRectangulo& r) {
  QLabel* l = Etiquetas[i];
  // The label is first reset to a free one, so a tag of 0 can stop halfway and leave nothing of an
  // earlier layout showing.
  l->hide();
  FijaTag(l, 0);
  l->setProperty(kAutoAjuste, true);
  l->setFont(QFontDe(base));
  if (tag == 0) return;
  FijaTag(l, tag);
  l->setText(texto);
  l->setFont(QFontDe(fuente));
  l->setGeometry(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  // A stored element keeps its stored size when its font changes; AjustaElegida refits only labels
  // with this property set.
  l->setProperty(kAutoAjuste, false);
  l->show();
}

void TFormDisenador::FinDiseno() {
  SizeControl1->SetTarget(nullptr);
  HabilitaFuente(false);
  PanelCelda->update();
}

// Writes each label back to the slot of its own index. A free label gets the empty code and the
// font vacia, and its rectangle is not written. An element still waiting to be placed is hidden
// too, so it is saved as empty.
void TFormDisenador::GuardaEtiquetas(char (&codigos)[kElementosFormato][kLongCodigo],
                                     TRectangulo (&rects)[kElementosFormato], Fuente* fuentes,
                                     const Fuente& vacia,
                                     const std::function<const char*(int tag)>& codigoDeTag) const {
  for (int i = 0; i < kElementosFormato; ++i) {
    const QLabel* l = Etiquetas[i];
    if (l->isHidden()) {
      FijaCodigo(codigos[i], kCodigoVacio);
      fuentes[i] = vacia;
      continue;
    }
    const char* codigo = codigoDeTag(TagDe(l));
    // A tag without a code leaves the slot's code, rectangle and font as the caller passed them.
    if (!codigo) continue;
    FijaCodigo(codigos[i], codigo);
    const QRect r = l->geometry();
    // Right and bottom are left plus width and top plus height, which ColocaEtiqueta undoes by
    // subtraction. QRect::right() is one less: left 10 and width 50 store 60, where right() would
    // give 59 and shrink the element by a pixel on each save.
    rects[i] = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    FijaFuente(fuentes[i], l->font());
  }
}

// ---- inserting ----

void TFormDisenador::BotonElementoClick(int tag) {
  // isHidden tells whether the label itself was hidden, not whether it is on screen, so the search
  // also works before the dialog is shown.
  const auto libre = std::find_if(Etiquetas.begin(), Etiquetas.end(),
                                  [](const QLabel* l) { return l->isHidden(); });
  if (libre == Etiquetas.end()) {
    // With no free label the insertion ends at once, which also releases the button the click has
    // just checked.
    TerminarInsercion();
    return;
  }
  QLabel* l = *libre;
  FijaTag(l, tag);
  l->setText(TextoNuevo(tag));
  l->setToolTip(QString::fromLatin1(kIndicacionNueva));
  l->setProperty(kAutoAjuste, true);
  l->adjustSize();
  elementoPendiente_ = int(libre - Etiquetas.begin());
  // A tag of 0 makes the sizer's check refuse the panel, so it cannot be selected during the
  // insertion.
  FijaTag(PanelCelda, 0);
  SizeControl1->SetTarget(nullptr);
  PanelCelda->setCursor(Qt::DragMoveCursor);
  // The click has already toggled the button; a second click while waiting would release it, so it
  // is checked again.
  if (QPushButton* b = botonesElemento_.at(std::size_t(tag))) b->setChecked(true);
}

void TFormDisenador::PanelCeldaMouseDown(QPoint p) {
  // Guards the array index; without a waiting element the press does nothing.
  if (elementoPendiente_ < 0 || elementoPendiente_ >= kElementosFormato) return;
  QLabel* l = Etiquetas[elementoPendiente_];
  l->move(p);
  l->show();
  TerminarInsercion();
  PanelCelda->setFocus();
}

// The panel becomes selectable again: only while an element waits to be
// placed must a press on it place the element instead.
void TFormDisenador::TerminarInsercion() {
  elementoPendiente_ = -1;
  FijaTag(PanelCelda, kTagPanel);
  PanelCelda->unsetCursor();
  for (QPushButton* b : botonesElemento_)
    if (b) b->setChecked(false);
}

bool TFormDisenador::eventFilter(QObject* watched, QEvent* e) {
  if (watched == PanelCelda && e->type() == QEvent::MouseButtonPress && elementoPendiente_ >= 0) {
    PanelCeldaMouseDown(static_cast<QMouseEvent*>(e)->position().toPoint());
    // Returning true consumes the press, so the panel does not handle it as well.
    return true;
  }
  return QDialog::eventFilter(watched, e);
}

// ---- selecting ----

void TFormDisenador::SizeControl1TargetChanging(QWidget* nuevo, bool& valido) {
  // A null target means the selection is being cleared, which is allowed.
  if (!nuevo) return;
  if (nuevo == PanelCelda) HabilitaFuente(false);
  const int tag = TagDe(nuevo);
  // Untagged widgets are refused, and so is the element reglas_.tagFijo names; a tagFijo of 0
  // names none.
  if (tag == 0 || (reglas_.tagFijo != 0 && tag == reglas_.tagFijo)) valido = false;
}

void TFormDisenador::SizeControl1TargetChanged(QWidget* nuevo) {
  if (nuevo == PanelCelda) {
    HabilitaFuente(false);
    // The panel can only be resized, while labels can also be moved, so each selection sets the
    // actions and minimum sizes again.
    SizeControl1->SetControlActions(caSizeOnly);
    SizeControl1->MinWidth = reglas_.minPanel.width();
    SizeControl1->MinHeight = reglas_.minPanel.height();
    return;
  }
  QLabel* l = EtiquetaElegida();
  if (!l) return;
  HabilitaFuente(true);
  MuestraFuente(l->font());
  SizeControl1->SetControlActions(caSizeMove);
  SizeControl1->MinWidth = reglas_.minElemento.width();
  SizeControl1->MinHeight = reglas_.minElemento.height();
  EtiquetaElegidaCambio(*l);
}

// Gives null when the target is the panel, nothing, or a label whose tag is outside 1 to
// reglas_.elementos; the font and delete handlers rely on this to do nothing then.
QLabel* TFormDisenador::EtiquetaElegida() const {
  QWidget* t = SizeControl1->Target();
  for (QLabel* l : Etiquetas) {
    const int tag = TagDe(l);
    if (l == t && tag >= 1 && tag <= reglas_.elementos) return l;
  }
  return nullptr;
}

void TFormDisenador::HabilitaFuente(bool habilitar) {
  for (QWidget* w : std::initializer_list<QWidget*>{BFuente, FontCombo, FontSizeCombo, BBorrar})
    w->setEnabled(habilitar);
}

// ---- fonts ----

void TFormDisenador::MuestraFuente(const QFont& f) {
  // The signals are blocked so that showing a label's font does not run the change handlers and
  // write the combos' values back to the label.
  const QSignalBlocker b1(FontCombo), b2(FontSizeCombo);
  FontCombo->setCurrentFont(f);
  FontSizeCombo->setCurrentText(QString::number(f.pointSize()));
}

void TFormDisenador::AjustaElegida() {
  QLabel* l = EtiquetaElegida();
  if (!l) return;
  // Only a label that still fits itself to its text is resized; the sizer is then told to take the
  // target's coordinates again in either case.
  if (l->property(kAutoAjuste).toBool()) l->adjustSize();
  SizeControl1->UpdateTargetCoords(moResizing);
}

void TFormDisenador::DevuelveFoco() {
  if (EtiquetaElegida()) SizeControl1->TakeFocus();
}

void TFormDisenador::BFuenteClick() {
  QLabel* l = EtiquetaElegida();
  if (!l) return;
  // Cancelling leaves the font as it was, and the steps below then only refresh the sizer and the
  // combos.
  if (const std::optional<QFont> f = PideFuente(l->font(), this)) l->setFont(*f);
  AjustaElegida();
  MuestraFuente(l->font());
}

void TFormDisenador::FontComboChange() {
  QLabel* l = EtiquetaElegida();
  if (!l) return;
  // Starts from the label's own font, so size and style survive a change of family.
  QFont f = l->font();
  f.setFamily(FontCombo->currentFont().family());
  l->setFont(f);
  AjustaElegida();
}

// A size that is not a positive number keeps the element's size: a font of
// size 0 would print at the smallest size or not at all.
void TFormDisenador::FontSizeComboChange() {
  // The combo is editable, so this runs while the user types; an emptied field does not reach the
  // label.
  QLabel* l = EtiquetaElegida();
  const int puntos = LeeTamanoFuente(FontSizeCombo->currentText());
  if (!l || puntos <= 0) return;
  QFont f = l->font();
  f.setPointSize(puntos);
  l->setFont(f);
  AjustaElegida();
}

// ---- deleting ----

void TFormDisenador::BBorrarClick() {
  QLabel* l = EtiquetaElegida();
  if (!l || !Borrable(*l)) return;
  const int i = int(std::find(Etiquetas.begin(), Etiquetas.end(), l) - Etiquetas.begin());
  // Hiding the label frees it for BotonElementoClick, and a tag of 0 keeps EtiquetaElegida from
  // returning it.
  l->hide();
  FijaTag(l, 0);
  VaciaRanura(i);
  // The sizer lets go of the label, so it does not stay attached to a hidden widget.
  SizeControl1->SetTarget(nullptr);
  HabilitaFuente(false);
  PanelCelda->setFocus();
}

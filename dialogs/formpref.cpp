/*
 * Shows and edits the preference codes of a line, a teacher, a group and a room in four panels,
 * each with a title, a count, a macro text and a grid of hours by half days. The panels share
 * datos: the table models read their codes straight from it, and edits write to it. A key typed on
 * a cell goes through TeclaEnRejilla to gridPrefDoneEdit, while a macro text is committed when its
 * edit loses the focus or the window is deactivated. A refused commit reloads through the owning
 * marco. MostrarPref must run after the objects shown change, since it recomputes the views before
 * the grids are repainted.
 */
#include "dialogs/formpref.h"

#include <QAbstractTableModel>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <functional>
#include <utility>

#include "dialogs/marco_laterales.h"
#include "dialogs/textos.h"
#include "engine/modelo.h"
#include "platform/qt/texto_qt.h"
#include "platform/widgets/tdraw3d.h"
#include "shell/traducir.h"

// Window title as it reads after translation; the constructor stores it.
QString gTituloPref;

namespace {

constexpr int kAnchoCelda = 18;
constexpr int kAltoCelda = 17;
constexpr int kMargenRejilla = 5;
constexpr int kAnchoCodigoLeyenda = 11;
// One letter per column, so a day's two letters head its two half-day columns: column 0 shows L
// and column 1 shows u. The extra element holds the terminating null.
constexpr char kCabeceras[kColumnasPref + 1] = "LuMaXiJuViSaDo";
const QColor kColorTitulo(0xDD, 0xEC, 0xFD);
const QColor kColorTituloActivo(0x80, 0xFF, 0xFF);

struct ColoresCodigo {
  char codigo;
  QColor fondo, texto;
};
const ColoresCodigo kColoresCodigo[] = {
    {'p', QColor(0x80, 0x80, 0x80), Qt::white}, {'x', QColor(0xFF, 0x00, 0x00), Qt::white},
    {'z', QColor(0x80, 0x00, 0x80), Qt::white}, {'a', QColor(0xFF, 0xFF, 0x00), Qt::black},
    {'d', QColor(0x00, 0xFF, 0xFF), Qt::black}, {'o', QColor(0x00, 0x00, 0x80), Qt::white},
};
const ColoresCodigo kColorLibre{'.', QColor(0xC0, 0xC0, 0xC0), Qt::black};
const ColoresCodigo kColorDigito{'1', Qt::black, Qt::white};

// The digits 1 to 9 share one colour pair; a code missing from the table, the dot and 0 included,
// gets the free colours. The result refers to a constant of this unit, so callers may keep the
// reference.
const ColoresCodigo& ColoresDe(char codigo) {
  if (codigo >= '1' && codigo <= '9') return kColorDigito;
  for (const ColoresCodigo& c : kColoresCodigo)
    if (c.codigo == codigo) return c;
  return kColorLibre;
}

// The legend: the codes in their cell colours, the room digits after them.
QPixmap Leyenda() {
  const QString codigos = QStringLiteral(".pxzado123456789");
  QPixmap mapa(kAnchoLeyendaAula, kAltoCelda);
  mapa.fill(Qt::white);
  QPainter pintor(&mapa);
  // Widths stay fractional so that the first seven cells end exactly at kAnchoLeyendaCodigos and
  // the nine digits at kAnchoLeyendaAula. Whole pixels would let the rounding add up along the
  // strip, and a label cut at the first width would then split a cell.
  const double anchoCodigo = static_cast<double>(kAnchoLeyendaCodigos) / 7;
  const double anchoDigito = static_cast<double>(kAnchoLeyendaAula - kAnchoLeyendaCodigos) / 9;
  double x = 0;
  for (int i = 0; i < codigos.size(); ++i) {
    const double ancho = i < 7 ? anchoCodigo : anchoDigito;
    const ColoresCodigo& c = ColoresDe(codigos[i].toLatin1());
    const QRectF celda(x, 0, ancho, kAltoCelda);
    pintor.fillRect(celda, c.fondo);
    pintor.setPen(c.texto);
    pintor.drawText(celda, Qt::AlignCenter, codigos.mid(i, 1));
    x += ancho;
  }
  return mapa;
}

QLabel* Etiqueta(QWidget* padre, const char* nombre) {
  auto* l = new QLabel(padre);
  l->setObjectName(QString::fromLatin1(nombre));
  // A label does not paint its Window colour by default; without this the colours set by Colorea
  // would not show.
  l->setAutoFillBackground(true);
  return l;
}

void Colorea(QLabel* l, const QColor& color) {
  QPalette paleta = l->palette();
  paleta.setColor(QPalette::Window, color);
  l->setPalette(paleta);
}

}  // namespace

// One panel's shown grid as a table: hour rows, 14 half-day columns.
class ModeloPref : public QAbstractTableModel {
 public:
  // Keeps a reference to datos, not a copy: a code changed there needs just a repaint to show, and
  // datos must exist for as long as the model is asked for data.
  ModeloPref(TDatosPref& datos, char letra, QObject* padre)
      : QAbstractTableModel(padre), datos_(datos), letra_(letra) {}
  int rowCount(const QModelIndex& padre = {}) const override { return padre.isValid() ? 0 : gHorasDia; }
  int columnCount(const QModelIndex& padre = {}) const override { return padre.isValid() ? 0 : kColumnasPref; }
  // Returns 0 for a column beyond the days in use. With gNumDias at 5, columns 0 to 9 hold codes
  // and 10 to 13 give 0, which data shows as blank and flags leaves without an editor.
  char Codigo(const QModelIndex& i) const {
    if (i.column() >= 2 * gNumDias) return 0;
    // vista is looked up on each call, so the grid follows the panel when it turns to another
    // square.
    return (*Panel(datos_, letra_).vista)[IndiceCelda(i.row(), i.column())];
  }
  QVariant data(const QModelIndex& i, int rol) const override {
    const char codigo = Codigo(i);
    if (!i.isValid() || codigo == 0) return {};
    switch (rol) {
      case Qt::DisplayRole:
        return QString(QChar::fromLatin1(codigo));
      case Qt::BackgroundRole:
        return ColoresDe(codigo).fondo;
      case Qt::ForegroundRole:
        return ColoresDe(codigo).texto;
      case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
      // The edit role ends here too, so a cell editor opens empty instead of holding the current
      // code.
      default:
        return {};
    }
  }
  QVariant headerData(int seccion, Qt::Orientation o, int rol) const override {
    if (rol != Qt::DisplayRole) return {};
    if (o == Qt::Vertical) return seccion + 1;
    return seccion < kColumnasPref ? QString(QChar::fromLatin1(kCabeceras[seccion])) : QString();
  }
  Qt::ItemFlags flags(const QModelIndex& i) const override {
    if (!i.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | (Codigo(i) != 0 ? Qt::ItemIsEditable : Qt::NoItemFlags);
  }
  // Repaints every cell; the cursor stays where it is.
  void Refresca() {
    // With no hours there is no last row, and the signal would carry invalid indexes.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  }

 private:
  TDatosPref& datos_;
  char letra_;
};

// The cell editor, opened by F2 or a double click: two characters. A key
// typed in it follows the grid's rules and closes it; a code that still
// reaches validation invalid (pasted, say) is refused with a beep.
class EditorCeldaPref : public QStyledItemDelegate {
 public:
  using Tecla = std::function<bool(int tecla, const QString& texto)>;
  // nombre is kept as a bare pointer, so it must outlive the delegate; string literals do. tecla
  // returns true when it has dealt with the key.
  EditorCeldaPref(const char* nombre, bool aula, Tecla tecla, QObject* padre)
      : QStyledItemDelegate(padre), nombre_(nombre), aula_(aula), tecla_(std::move(tecla)) {}

  QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* editor = new QLineEdit(padre);
    editor->setObjectName(QString::fromLatin1(nombre_));
    editor->setMaxLength(2);
    return editor;
  }
  // OvcTCFieldUserValidation and OvcTCFieldError.
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex&) const override {
    // Looks at the first character alone and writes nothing to the model; codes are stored on the
    // key path, through tecla_.
    const QString texto = static_cast<QLineEdit*>(editor)->text();
    if (!texto.isEmpty() && !CodigoPrefValido(texto[0].toLatin1(), aula_)) QApplication::beep();
  }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    auto* editor = qobject_cast<QLineEdit*>(objeto);
    if (editor && evento->type() == QEvent::KeyPress) {
      auto* tecla = static_cast<QKeyEvent*>(evento);
      // A printable key or Enter on a day in use counts as handled even when it stores nothing, so
      // it closes the editor. Escape, Tab, the arrows and the paste shortcut are declined and keep
      // their usual effect.
      if (tecla_(tecla->key(), tecla->text())) {
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(objeto, evento);
  }

 private:
  const char* nombre_;
  bool aula_;
  Tecla tecla_;
};

// The widgets must exist before TraducirForm can reach them, and the title is read after it to get
// the translated text. PanelActivo at 0 means that no panel has been entered yet, so EditPrefExit
// has nothing to commit. marco may be null.
TFormPref::TFormPref(QWidget* owner, TMarcoLaterales* marco) : QWidget(owner), marco_(marco) {
  setObjectName(QStringLiteral("FormPref"));
  setWindowTitle(QStringLiteral("Preferencias"));
  Construye();
  datos.PanelActivo = 0;
  gEstadoCopiaPref = 0;
  ReiniciaPref(datos);
  TraducirForm(this);
  gTituloPref = windowTitle();
  FormActivate();
}

void TFormPref::Construye() {
  auto* capa = new QVBoxLayout(this);
  capa->addWidget(ConstruyeBotones());
  ImagePref = new QLabel(this);
  ImagePref->setObjectName(QStringLiteral("ImagePref"));
  ImagePref->setPixmap(Leyenda());
  ImagePref->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Zero width keeps the legend out of sight until MostrarTotales or Entra widens it. The pixmap
  // is aligned left, so the label's width decides how many codes are seen.
  ImagePref->setFixedSize(0, kAltoCelda);
  capa->addWidget(ImagePref);
  struct Nombres {
    const char *contenedor, *titulo, *recuento, *macro, *rejilla, *editor;
    int fila, columna;
  };
  // In the order of kPanelesPref: line, teacher, group, room.
  static constexpr Nombres kNombres[] = {
      {"Draw3DAsig2", "LAsig", "stRecuento", "EditPref", "gridPref", "OvcTCField", 0, 0},
      {"Draw3DProf2", "LProf", "stRecuentoProf", "EditPrefProf", "gridPrefProf", "OvcTCSimpleFieldProf", 0, 1},
      {"Draw3DGrup2", "LGrup", "stRecuentoGrup", "EditPrefGrup", "gridPrefGrup", "OvcTCSimpleFieldGrup", 1, 0},
      {"Draw3DAula2", "LAula", "stRecuentoAula", "EditPrefAula", "gridPrefAula", "OvcTCSimpleFieldAula", 1, 1},
  };
  auto* rejillas = new QGridLayout;
  for (std::size_t i = 0; i < paneles_.size(); ++i) {
    const Nombres& n = kNombres[i];
    // The letter must be set before ConstruyePanel, which hands it to the model and uses it to
    // tell the delegate whether this is the room. The index i also picks the panel's texts in
    // MostrarTotales, so the order must stay the same in both.
    paneles_[i].letra = kPanelesPref[i];
    rejillas->addWidget(ConstruyePanel(paneles_[i], n.contenedor, n.titulo, n.recuento, n.macro, n.rejilla, n.editor),
                        n.fila, n.columna, Qt::AlignTop | Qt::AlignLeft);
  }
  capa->addLayout(rejillas);
  capa->addStretch(1);
}

QWidget* TFormPref::ConstruyeBotones() {
  auto* barra = new QWidget(this);
  barra->setObjectName(QStringLiteral("PanelBotonesPref"));
  auto* capa = new QHBoxLayout(barra);
  capa->setContentsMargins(0, 0, 0, 0);
  const std::pair<QPushButton**, const char*> botones[] = {{&BCortar, "Cortar"},
                                                           {&BCopiar, "Copiar"},
                                                           {&BPegar, "Pegar"},
                                                           {&BPegarEn, "Pegar en"},
                                                           {&BAsistente, "Asistente"}};
  // Same order as botones, since the loop below walks both together.
  static constexpr const char* kNombres[] = {"BCortar", "BCopiar", "BPegar", "BPegarEn", "BAsistente"};
  int i = 0;
  for (auto [boton, texto] : botones) {
    *boton = new QPushButton(QString::fromUtf8(texto), barra);
    (*boton)->setObjectName(QString::fromLatin1(kNombres[i++]));
    (*boton)->setEnabled(false);
    // The bar acts on the panel being edited: a click must not take the
    // focus from its grid or macro edit.
    (*boton)->setFocusPolicy(Qt::NoFocus);
    capa->addWidget(*boton);
  }
  connect(BCortar, &QPushButton::clicked, this, &TFormPref::BCortarClick);
  connect(BCopiar, &QPushButton::clicked, this, &TFormPref::BCopiarClick);
  connect(BPegar, &QPushButton::clicked, this, &TFormPref::BPegarClick);
  connect(BPegarEn, &QPushButton::clicked, this, &TFormPref::BPegarEnClick);
  connect(BAsistente, &QPushButton::clicked, this, &TFormPref::BAsistenteClick);
  capa->addStretch(1);
  return barra;
}

QWidget* TFormPref::ConstruyePanel(PanelQt& p, const char* contenedor, const char* titulo, const char* recuento,
                                   const char* macro, const char* rejilla, const char* editor) {
  p.contenedor = new platform::widgets::TDraw3D(this);
  p.contenedor->setObjectName(QString::fromLatin1(contenedor));
  auto* capa = new QVBoxLayout(p.contenedor);
  p.titulo = Etiqueta(p.contenedor, titulo);
  p.recuento = Etiqueta(p.contenedor, recuento);
  MarcaTextoPropio(p.titulo);
  MarcaTextoPropio(p.recuento);
  p.macro = new QPlainTextEdit(p.contenedor);
  p.macro->setObjectName(QString::fromLatin1(macro));
  p.macro->setWordWrapMode(QTextOption::WordWrap);
  p.macro->setFixedHeight(p.macro->fontMetrics().height() * 3);
  p.macro->installEventFilter(this);
  // Keeps the macro within kMaxMacroPref characters, pasted text included, by cutting the excess
  // off the end.
  connect(p.macro, &QPlainTextEdit::textChanged, this, [m = p.macro] {
    const QString texto = m->toPlainText();
    if (texto.size() <= kMaxMacroPref) return;
    // setPlainText would emit textChanged again from inside its own handler. It also puts the
    // cursor at the start, hence the move to the end, where typing goes on.
    const QSignalBlocker bloqueo(m);
    m->setPlainText(texto.left(kMaxMacroPref));
    m->moveCursor(QTextCursor::End);
  });
  p.rejilla = new QTableView(p.contenedor);
  p.rejilla->setObjectName(QString::fromLatin1(rejilla));
  p.modelo = new ModeloPref(datos, p.letra, p.rejilla);
  p.rejilla->setModel(p.modelo);
  p.rejilla->installEventFilter(this);
  p.rejilla->setSelectionMode(QAbstractItemView::SingleSelection);
  // Typing is not among the triggers, because the event filter takes typed codes before the view
  // sees them. F2 has no text, so TeclaEnRejilla declines it and it still opens the editor.
  p.rejilla->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  // The callback holds p by reference, so the elements of paneles_ must not move once built. Keys
  // typed in the editor thus follow the same path as keys typed on the grid.
  p.rejilla->setItemDelegate(new EditorCeldaPref(
      editor, p.letra == kPanelAula,
      [this, &p](int tecla, const QString& texto) { return TeclaEnRejilla(p, tecla, texto); }, p.rejilla));
  // Must come after setModel, which gives the view a new selection model.
  connect(p.rejilla->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { RefrescaRejillas(); });
  DisponRejilla(p);
  for (QWidget* w : {static_cast<QWidget*>(p.titulo), static_cast<QWidget*>(p.recuento),
                     static_cast<QWidget*>(p.macro), static_cast<QWidget*>(p.rejilla)})
    capa->addWidget(w);
  return p.contenedor;
}

// Sizes and hidden columns are fixed when the window is made.
void TFormPref::DisponRejilla(PanelQt& p) {
  QTableView* t = p.rejilla;
  // The style's own minimum may be larger than the cell sizes set below, so it is lowered first.
  t->horizontalHeader()->setMinimumSectionSize(4);
  t->verticalHeader()->setMinimumSectionSize(4);
  t->horizontalHeader()->setDefaultSectionSize(kAnchoCelda);
  t->verticalHeader()->setDefaultSectionSize(kAltoCelda);
  t->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  int visibles = 0;
  for (int c = 1; c <= kColumnasPref; ++c) {
    // ColumnaPrefVisible counts columns from 1, the view from 0.
    t->setColumnHidden(c - 1, !ColumnaPrefVisible(c));
    if (ColumnaPrefVisible(c)) ++visibles;
  }
  // Fits the grid exactly, since the scroll bars are off. Ten visible columns take 10 * 18 + 5 =
  // 185 pixels besides the row header; eight hours take 17 * 9 + 5 = 158, the ninth row being the
  // column header.
  const int cabecera = t->verticalHeader()->sizeHint().width();
  t->setFixedSize(cabecera + visibles * kAnchoCelda + kMargenRejilla,
                  kAltoCelda * (gHorasDia + 1) + kMargenRejilla);
}

// Runs at each activation, so a change of gMacrosPref made in another window shows on return.
void TFormPref::FormActivate() {
  for (PanelQt& p : paneles_) p.macro->setVisible(gMacrosPref != 0);
  BAsistente->setVisible(gMacrosPref != 0);
}

// Switching windows must not lose a macro text being typed, so it is committed before the panel is
// shown as left.
void TFormPref::FormDeactivate() {
  EditPrefExit();
  Sale();
}

void TFormPref::changeEvent(QEvent* evento) {
  QWidget::changeEvent(evento);
  if (evento->type() != QEvent::ActivationChange) return;
  // The same event reports both gaining and losing activation; this tells them apart.
  if (isActiveWindow())
    FormActivate();
  else
    FormDeactivate();
}

void TFormPref::MostrarPref() {
  // Comes first, because the grids and totals below are drawn from the views it computes.
  CalculaVistasPref(datos);
  for (PanelQt& p : paneles_) {
    const bool visible = PanelConObjeto(datos, p.letra);
    p.contenedor->setVisible(visible);
    // The hidden panel keeps its old macro text; EditPrefExit makes the same PanelConObjeto test,
    // so that text is not committed.
    if (!visible) continue;
    // Loading stored text is not an edit, so the length handler stays out of it.
    const QSignalBlocker bloqueo(p.macro);
    p.macro->setPlainText(DeCp1252(Panel(datos, p.letra).macro));
  }
  RefrescaRejillas();
  MostrarTotales();
}

void TFormPref::MostrarTotales() {
  const TotalesPref t = CalculaTotalesPref(datos);
  for (std::size_t i = 0; i < paneles_.size(); ++i) {
    paneles_[i].titulo->setText(DeCp1252(t.titulo[i]));
    paneles_[i].recuento->setText(DeCp1252(t.recuento[i]));
  }
  ImagePref->setFixedWidth(t.anchoLeyenda);
}

void TFormPref::RefrescaRejillas() {
  for (PanelQt& p : paneles_) p.modelo->Refresca();
}

void TFormPref::Recarga() {
  // Without a marco, nothing is reloaded after a refused commit.
  if (marco_) marco_->ActualizarVentanaPref();
}

// r and c count from 1. The new code must already be in datos, as this passes on just the
// position. On success the four grids are repainted, not just the edited one.
void TFormPref::gridPrefDoneEdit(char letra, int r, int c) {
  if (!ConfirmaCeldaPref(datos, letra, r, c)) {
    Recarga();
    return;
  }
  RefrescaRejillas();
  MostrarTotales();
}

void TFormPref::EditPrefExit() {
  for (PanelQt& p : paneles_) {
    if (p.letra != datos.PanelActivo || !PanelConObjeto(datos, p.letra)) continue;
    // Brings the text to the stored form, one line in code page 1252, before comparing: a macro
    // typed on two lines as "a" and "b" becomes "a b".
    const std::string texto = ACp1252(p.macro->toPlainText().replace(QLatin1Char('\n'), QLatin1Char(' ')));
    // Leaving the edit without changes ends here, so merely passing through a macro commits
    // nothing.
    if (texto == Panel(datos, p.letra).macro) return;
    if (!ConfirmaMacroPref(datos, p.letra, texto.c_str())) {
      Recarga();
      return;
    }
    MostrarPref();
    return;
  }
}

TFormPref::PanelQt* TFormPref::PanelDe(QObject* objeto) {
  for (PanelQt& p : paneles_)
    if (objeto == p.rejilla || objeto == p.macro) return &p;
  return nullptr;
}

bool TFormPref::eventFilter(QObject* objeto, QEvent* evento) {
  PanelQt* p = PanelDe(objeto);
  if (!p) return QWidget::eventFilter(objeto, evento);
  switch (evento->type()) {
    case QEvent::FocusIn:
      Entra(*p);
      break;
    case QEvent::FocusOut:
      // Commits before Sale takes away the highlight. PanelActivo has to name this panel still, as
      // EditPrefExit commits that panel alone.
      if (objeto == p->macro) EditPrefExit();
      Sale();
      break;
    case QEvent::KeyPress: {
      auto* tecla = static_cast<QKeyEvent*>(evento);
      // True swallows the key; false lets the view act on it, as with the arrows.
      if (objeto == p->rejilla) return TeclaEnRejilla(*p, tecla->key(), tecla->text());
      if (tecla->text() == QStringLiteral("\"")) {
        p->macro->insertPlainText(QString(QChar(0xBD)));  // the half-hour sign
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QWidget::eventFilter(objeto, evento);
}

// A key typed on a cell: its code into the typing target, the cell
// committed, the cursor moved on.
bool TFormPref::TeclaEnRejilla(PanelQt& p, int tecla, const QString& texto) {
  const QModelIndex actual = p.rejilla->currentIndex();
  // Cells beyond the days in use take no codes, so the key is left to the view.
  if (!actual.isValid() || actual.column() >= 2 * gNumDias) return false;
  char caracter = 0;
  if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
    caracter = '\r';
  else if (texto.size() == 1 && texto[0].unicode() >= ' ' && texto[0].unicode() < 0x7F)
    caracter = texto[0].toLatin1();
  if (caracter == 0) return false;  // arrows and the like move the cursor
  gEstadoDocumento.CambioDeDatos();
  TCuadroPref& destino = DestinoTecleo(datos, p.letra);
  const int i = IndiceCelda(actual.row(), actual.column());
  // The result depends on the code already in the cell as well as on the key, and says separately
  // whether to store a code and whether to move on.
  const TeclaPref t = TecleaPref(destino[i], caracter, p.letra == kPanelAula);
  // The engine's cell positions count from 1: row 0, column 3 becomes r 1, c 4.
  int r = actual.row() + 1, c = actual.column() + 1;
  if (t.guarda) {
    // Stored before the commit, which is given the position and not the code.
    destino[i] = t.codigo;
    gridPrefDoneEdit(p.letra, r, c);
  }
  // A key that changes nothing is consumed too; otherwise the view would use it for its keyboard
  // search and might move the cursor.
  if (!t.avanza) return true;
  SiguienteCeldaPref(r, c);
  // SiguienteCeldaPref moves r and c in place. An r beyond gHorasDia means there is no next cell,
  // and the cursor stays where it is.
  if (r <= gHorasDia) p.rejilla->setCurrentIndex(p.modelo->index(r - 1, c - 1));
  return true;
}

void TFormPref::Entra(PanelQt& p) {
  // Later commits depend on this: EditPrefExit picks the panel to store by it.
  datos.PanelActivo = p.letra;
  PonBotones(EstadoBotonesPref(p.letra));
  ColoreaTitulos(p.letra);
  // The room grid also takes digits, so its legend is widened to show them.
  if (p.letra == kPanelAula) ImagePref->setFixedWidth(kAnchoLeyendaAula);
}

void TFormPref::Sale() {
  // BPegar and BPegarEn are left as they are. PanelActivo is not cleared either, so a commit that
  // follows still finds its panel.
  for (QPushButton* b : {BCortar, BCopiar, BAsistente}) b->setEnabled(false);
  ColoreaTitulos(0);
}

// An activo of 0 matches no panel and gives them all the plain colour.
void TFormPref::ColoreaTitulos(char activo) {
  for (PanelQt& p : paneles_) {
    const QColor color = activo != 0 && p.letra == activo ? kColorTituloActivo : kColorTitulo;
    Colorea(p.titulo, color);
    Colorea(p.recuento, color);
  }
}

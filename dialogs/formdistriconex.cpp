/*
 * Shows one connection's matrix as a table and turns buttons, cell changes and mouse drags into
 * calls on the distribution functions. The table model supplies only the size; the delegate paints
 * straight from the engine's cells, so the globals gConexDistri, gFilaDistri and gColumnasUsadas
 * are the real state behind the screen. Grid row 0 holds column numbers, row 1 the block strip and
 * column 0 the levels, so matrix row = grid row - 2 and matrix column = grid column - 1. After a
 * change in the matrix, DimensionaRejilla resets the model when its size may differ, while Repinta
 * is enough when only cell contents changed.
 */
#include "dialogs/formdistriconex.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "dialogs/datos/distribucion.h"
#include "dialogs/formcolor.h"
#include "dialogs/marco_laterales.h"
#include "dialogs/muestra_color.h"
#include "dialogs/textos.h"
#include "engine/conexflex.h"
#include "engine/modelo.h"
#include "engine/textoclave.h"
#include "engine/validacion.h"
#include "platform/dbase/table.h"
#include "platform/qt/color_qt.h"
#include "platform/qt/texto_qt.h"
#include "platform/ui/uihooks.h"
#include "platform/widgets/tdraw3d.h"
#include "shell/mainform.h"
#include "shell/marcos.h"

namespace {

constexpr int kAltoFranja = 3;   // the block strip
constexpr int kAnchoColumna = 44;
constexpr int kAltoFila = 18;
constexpr int kJunta = 2;         // a cell joined to the next reads as one bar
const QColor kGris(0x80, 0x80, 0x80);

bool Flexible() { return ConexionDistriFlexible(); }

// The 3 pixel top margin equals kAltoFranja, so the mark PintaCelda draws along the top of a cell
// after the text does not cover it.
void Texto(QPainter* p, const QRect& r, const QString& texto) { p->drawText(r.adjusted(1, 3, 0, 0), texto); }

}  // namespace

// The matrix as rows and columns; the delegate paints everything.
class ModeloConex : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;
  // Two rows come before the levels: 3 levels give 5 rows. Without a connection the table is
  // empty.
  int rowCount(const QModelIndex& padre = {}) const override { return padre.isValid() || !ConexionDistri() ? 0 : gFilasDistri + 2; }
  int columnCount(const QModelIndex& padre = {}) const override {
    if (padre.isValid() || !ConexionDistri()) return 0;
    // One column for the levels plus the used ones, and a spare one at the end for a flexible
    // connection: 10 used columns give 11, or 12 when flexible. The spare column maps to matrix
    // column gColumnasUsadas.
    return gColumnasUsadas + 1 + (Flexible() ? 1 : 0);
  }
  QVariant data(const QModelIndex&, int) const override { return {}; }
  // The sizes come from globals that change without telling the model, so the view learns of them
  // only through this full reset. The reset also drops the view's current cell, which is why
  // FilaRejilla has a fallback.
  void Refresca() {
    beginResetModel();
    endResetModel();
  }
};

class PintorConex : public QStyledItemDelegate {
 public:
  PintorConex(QTableView* vista) : QStyledItemDelegate(vista), vista_(vista) {}

  void paint(QPainter* p, const QStyleOptionViewItem& opcion, const QModelIndex& i) const override {
    if (gConexDistri >= 1000) return;
    // The view paints its cells with one shared painter, so the pens set below must not carry over
    // to the next cell.
    p->save();
    const QRect r = opcion.rect;
    if (i.row() == 0)
      PintaNumero(p, r, i.column());
    else if (i.row() == 1)
      PintaFranja(p, r, i.column());
    else if (i.column() == 0)
      PintaNivel(p, r, i.row());
    else
      PintaCelda(p, r, i);
    p->restore();
  }

 private:
  // Even columns are white with grey digits and odd ones the reverse. A leading blank pads
  // one-digit numbers, so 4 is drawn as " 4" and 12 as "12"; column 0 gets only its background.
  static void PintaNumero(QPainter* p, const QRect& r, int c) {
    const bool par = c % 2 == 0;
    p->fillRect(r, par ? QColor(Qt::white) : kGris);
    p->setPen(par ? kGris : QColor(Qt::white));
    if (c >= 1) Texto(p, r, c < 10 ? QStringLiteral(" %1").arg(c) : QString::number(c));
  }

  // The block of each column is read from the matrix row just after the last level, where longitud
  // serves as the block number. Odd blocks are white, even ones black and kByteSinFijar grey, so
  // neighbouring consecutive blocks stand apart.
  static void PintaFranja(QPainter* p, const QRect& r, int c) {
    if (c < 1) return;
    const TCeldaConex* cab = DameCeldaConex(gConexDistri, gFilasDistri, c - 1);
    if (!cab) return;
    const int bloque = cab->longitud;
    QColor color = bloque == kByteSinFijar ? kGris : bloque % 2 ? QColor(Qt::white) : QColor(Qt::black);
    const TCeldaConex* siguiente = DameCeldaConex(gConexDistri, gFilasDistri, c);
    // Grid column c shows matrix column c - 1, so index c is its right-hand neighbour. With the
    // same block on both sides a 44 pixel column is filled 46 wide and runs into the next;
    // otherwise it is filled 43 wide, leaving a gap. Unset columns are not joined.
    const bool junta = siguiente && siguiente->longitud == cab->longitud && bloque != kByteSinFijar;
    p->fillRect(r.adjusted(0, 0, junta ? kJunta : -1, 0), color);
  }

  // Here g is the grid row, so level row g - 2 gives the number. Red marks the current level of a
  // flexible connection and replaces only the background; the pen still follows the row's parity.
  void PintaNivel(QPainter* p, const QRect& r, int g) const {
    const bool impar = g % 2 == 1;
    QColor fondo = impar ? kGris : QColor(Qt::white);
    if (Flexible() && g - 2 == gFilaDistri) fondo = Qt::red;
    p->fillRect(r, fondo);
    p->setPen(impar ? QColor(Qt::white) : kGris);
    Texto(p, r, QString::number(NivelDeFila(g - 2)));
  }

  // Paints one matrix cell in layers: white box, subject colours and abbreviation, then the red
  // mark on top. An empty or absent cell stays white.
  void PintaCelda(QPainter* p, const QRect& r, const QModelIndex& i) const {
    const TCeldaConex* c = DameCeldaConex(gConexDistri, i.row() - 2, i.column() - 1);
    // A piece joins the next one unless it is the last of its block: with 3 segments, offsets 0
    // and 1 are joined and offset 2 closes the bar.
    const bool junta = c && c->linea != kVacio && c->desplSegmento + 1 < c->segmentos;
    const QRect caja = r.adjusted(0, 0, junta ? kJunta : -1, -1);
    p->fillRect(caja, Qt::white);
    if (!c || c->linea == kVacio) return;
    const TLineaAsig* l = DameLinea(c->linea);
    // IdAsig indexes gNomAsig, so it is checked against both ends first; a line without a valid
    // subject name leaves the box white.
    if (l && l->IdAsig >= 0 && l->IdAsig < gNumNomAsig) {
      const TNomAsig& a = gNomAsig[l->IdAsig];
      QColor fondo = ColorDelphi(static_cast<std::uint32_t>(a.COLORFONDO));
      QColor texto = ColorDelphi(static_cast<std::uint32_t>(a.COLORFUENT));
      // Selection is switched off in the view and this delegate draws no focus, so swapping the
      // two colours is what shows the current cell.
      if (Flexible() && vista_->currentIndex() == i) std::swap(fondo, texto);
      p->fillRect(caja, fondo);
      p->setPen(texto);
      Texto(p, r, DeCp1252(a.ABREV));
    }
    const TSesion* s = DameSesion(c->sesion);
    // When the connection shown is not flexible, a session whose NCONFLEX is set gets no red mark
    // even if it has a position.
    const bool marcaAjena = !Flexible() && s && s->NCONFLEX != kVacio;
    if (c->posicion >= 0 && !marcaAjena) {
      p->fillRect(QRect(caja.left(), caja.top(), caja.width(), kAltoFranja), Qt::white);
      p->setPen(Qt::red);
      p->drawLine(caja.left(), caja.top() + 1, caja.right(), caja.top() + 1);
    }
  }

  QTableView* vista_;
};

// The connection number is emptied before the view exists because the delegate reads it when
// painting; nothing is shown until MostrarDistribucion is called.
TFormDistriConex::TFormDistriConex(QWidget* owner, TMarcoLaterales& marco) : QWidget(owner), marco_(marco) {
  setObjectName(QStringLiteral("FormDistriConex"));
  gConexDistri = kVacio;
  gBloquesNivel = kBloquesNivel;
  Construye();
  LDiaHora->clear();
}

void TFormDistriConex::Construye() {
  auto* capa = new QVBoxLayout(this);
  Draw3D8 = new platform::widgets::TDraw3D(this);
  Draw3D8->setObjectName(QStringLiteral("Draw3D8"));
  auto* arriba = new QGridLayout(Draw3D8);
  auto boton = [this](const char* nombre, const char* texto) {
    auto* b = new QPushButton(QString::fromUtf8(texto), Draw3D8);
    b->setObjectName(QString::fromLatin1(nombre));
    return b;
  };
  LDistribucion = new QLabel(QStringLiteral("Distribución de las sesiones "), Draw3D8);
  LDistribucion->setObjectName(QStringLiteral("LDistribucion"));
  LDiaHora = new QLabel(Draw3D8);
  LDiaHora->setObjectName(QStringLiteral("LDiaHora"));
  BActDistribSes = boton("BActDistribSes", "Actualizar/Primera/Quitar");
  BOtra = boton("BOtra", "Otra combinación");
  BOtra2 = boton("BOtra2", "Otra combinación por nivel");
  BColorConex = boton("BColorConex", "Color");
  CBFijarConex = new QCheckBox(QStringLiteral("Fijar"), Draw3D8);
  CBFijarConex->setObjectName(QStringLiteral("CBFijarConex"));
  ShapeMuestraConex = new TMuestraColor("LMuestraConex", "ShapeMuestraConex", Draw3D8);
  ShapeMuestraSolidoConex = new TMuestraColor("LMuestraSolidoConex", "ShapeMuestraSolidoConex", Draw3D8);
  arriba->addWidget(LDistribucion, 0, 0, 1, 2);
  arriba->addWidget(LDiaHora, 0, 2, 1, 2);
  arriba->addWidget(BActDistribSes, 1, 0);
  arriba->addWidget(BOtra, 1, 1);
  arriba->addWidget(BOtra2, 1, 2);
  arriba->addWidget(CBFijarConex, 1, 3);
  arriba->addWidget(ShapeMuestraConex, 2, 0);
  arriba->addWidget(ShapeMuestraSolidoConex, 2, 1);
  arriba->addWidget(BColorConex, 2, 2);
  capa->addWidget(Draw3D8);

  DGConex = new QTableView(this);
  DGConex->setObjectName(QStringLiteral("DGConex"));
  // A view does not take ownership of its model or delegate, so both are given the view as parent
  // to be deleted with it.
  modelo_ = new ModeloConex(DGConex);
  DGConex->setModel(modelo_);
  DGConex->setItemDelegate(new PintorConex(DGConex));
  DGConex->setShowGrid(false);
  DGConex->horizontalHeader()->hide();
  DGConex->verticalHeader()->hide();
  // The minimum section size has to be lowered first, or the header would refuse the 3 pixel
  // height that DimensionaRejilla gives to row 1.
  DGConex->horizontalHeader()->setMinimumSectionSize(1);
  DGConex->verticalHeader()->setMinimumSectionSize(1);
  DGConex->horizontalHeader()->setDefaultSectionSize(kAnchoColumna);
  DGConex->verticalHeader()->setDefaultSectionSize(kAltoFila);
  DGConex->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DGConex->setSelectionMode(QAbstractItemView::NoSelection);
  DGConex->viewport()->installEventFilter(this);
  DGConex->installEventFilter(this);
  capa->addWidget(DGConex, 1);

  connect(BActDistribSes, &QPushButton::clicked, this, &TFormDistriConex::BActDistribSesClick);
  connect(BOtra, &QPushButton::clicked, this, &TFormDistriConex::BOtraClick);
  connect(BOtra2, &QPushButton::clicked, this, &TFormDistriConex::BOtra2Click);
  connect(BColorConex, &QPushButton::clicked, this, &TFormDistriConex::BColorConexClick);
  // The signal is clicked and not toggled, so the setChecked in MostrarDistribucion does not call
  // FijarConex while a connection is merely being shown.
  connect(CBFijarConex, &QCheckBox::clicked, this, &TFormDistriConex::CBFijarConexClick);
  // The selection model is created by setModel, so this connection must come after it. The row is
  // compared with gFilaDistri before FijaNivelDeRejilla is called: with gFilaDistri at 1, going to
  // grid row 4 (level row 2) restores gBloquesNivel, while moving along grid row 3 keeps it.
  connect(DGConex->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
    if (i.row() - 2 != gFilaDistri) gBloquesNivel = kBloquesNivel;  // DGConexClick
    FijaNivelDeRejilla(i.row());
    MostrarDiaHora();
    Repinta();
  });
}

// The data are loaded first because the grid size and the check box are read from the connection
// they leave current. The label is cleared since the reset has left no current cell to describe.
void TFormDistriConex::MostrarDistribucion(int n) {
  MostrarDistribucionDatos(n);
  DimensionaRejilla();
  const TConexion* c = ConexionDistri();
  CBFijarConex->setChecked(c && c->tipo == TConexion::kFlexibleFijada);
  LDiaHora->clear();
}

// Grid size from the connection; hidden with the top panel when the
// connection has neither rows nor columns.
void TFormDistriConex::DimensionaRejilla() {
  modelo_->Refresca();
  const bool vacia = !ConexionDistri();
  DGConex->setVisible(!vacia);
  Draw3D8->setVisible(!vacia || gConexDistri == kVacio || gConexDistri < 1);
  // Row 1 exists only when there is a connection, hence the test before its height is set.
  if (modelo_->rowCount() > 1) DGConex->setRowHeight(1, kAltoFranja);
}

void TFormDistriConex::Repinta() { DGConex->viewport()->update(); }

// Draw3D8 is shown in either case, even if DimensionaRejilla had hidden it.
void TFormDistriConex::MuestraControlesFlexibles(bool flexibles) {
  for (QWidget* w : {static_cast<QWidget*>(BOtra), static_cast<QWidget*>(BOtra2), static_cast<QWidget*>(CBFijarConex)})
    w->setVisible(flexibles);
  Draw3D8->setVisible(true);
}

// Each flag guards its own values, which are ignored when it is false. The second sample takes
// style 0 whatever estilo says.
void TFormDistriConex::MuestraColores(bool hayFondo, int fondo, int estilo, bool hayFuente, int fuente) {
  if (hayFondo) {
    ShapeMuestraConex->FijaFondo(fondo, estilo);
    ShapeMuestraSolidoConex->FijaFondo(fondo, 0);
  }
  if (hayFuente) {
    ShapeMuestraConex->FijaFuente(fuente);
    ShapeMuestraSolidoConex->FijaFuente(fuente);
  }
}

// Returns a grid row, not a level: with no current cell and gFilaDistri at 3 it gives 5.
int TFormDistriConex::FilaRejilla() const { return DGConex->currentIndex().isValid() ? DGConex->currentIndex().row() : gFilaDistri + 2; }

void TFormDistriConex::MostrarDiaHora() {
  const QModelIndex i = DGConex->currentIndex();
  LDiaHora->setText(i.isValid() ? DeCp1252(TextoDiaHora(i.row(), i.column())) : QString());
}

// Rebuilds the distribution from scratch. Placed sessions must be taken out first, and only after
// a Yes; any other answer returns before anything has changed.
void TFormDistriConex::BActDistribSesClick() {
  if (marco_.TablaConexColores().isEmpty() || !ConexionDistri()) return;
  if (HaySesionesColocadasConex()) {
    const QString pregunta = TextoDialogo("SHaySesColocEnConex",
                                          "Hay sesiones colocadas en esta conexión. Para efectuar esta acción hay "
                                          "que quitarlas. ¿Continuar?");
    if (platform::ui().messageBox(gTituloAdvertencia, ACp1252(pregunta), platform::Icon::Warning,
                                      platform::Buttons::YesNo) != platform::Answer::Yes)
      return;
    QuitaSesionesConex();
  }
  LimpiarErrores();
  if (MainForm) MainForm->AjustarPanelSol();
  RehaceDistribucion();
  MostrarDistribucion(gConexDistri);
  marco_.OcultarColumnas();
  const std::string abrev = marco_.TablaConexColores().record().asString("ABREV");
  // Read after the rebuild and kept, so the label and the final refilter use the same answer.
  const bool flexible = Flexible();
  if (!abrev.empty() && flexible) marco_.FijaLFlex(TextoDialogo("SFlexible", "Flexible"));
  DimensionaRejilla();
  // The filter is withdrawn before the solution view is updated and asked for again at the end,
  // which an empty ABREV skips.
  marco_.RetiraFiltro();
  if (MarcoSoluc) MarcoSoluc->ActualizarVista();
  gDistribPreparada = 0;
  if (!abrev.empty()) marco_.RefiltraLineasConex(abrev, flexible);
}

// A new arrangement only needs repainting. On failure the whole gEstadoConexFlex is zeroed, so the
// next click does not continue from the state that failed.
void TFormDistriConex::BOtraClick() {
  if (!ConexionDistri()) return;
  if (RedistribuyeConexFlex(gConexDistri))
    Repinta();
  else
    std::fill(std::begin(gEstadoConexFlex), std::end(gEstadoConexFlex), 0);
  gDistribPreparada = 0;
}

void TFormDistriConex::BOtra2Click() {
  if (OtraCombinacionNivel(FilaRejilla())) DimensionaRejilla();
  Repinta();
}

void TFormDistriConex::CBFijarConexClick() { FijarConex(CBFijarConex->isChecked()); }

void TFormDistriConex::BColorConexClick() {
  platform::dbase::Table& conex = marco_.TablaConexColores();
  ColoresFila colores;
  if (EligeColoresFila(this, conex, "SColorConexHor", "Color de la conexión en el horario", colores)) {
    MuestraColores(true, colores.fondo, colores.estilo, true, colores.fuente);
    // The picker has already written the table row; the connection in memory is given the same
    // three values so that both agree.
    if (TConexion* c = ConexionDistri()) {
      c->COLORFONDO = colores.fondo;
      c->ESTILOFOND = colores.estilo;
      c->COLORFUENT = colores.fuente;
    }
  }
  marco_.RepintaConex();
}

// The matrix column under x: -1 left of the first one, past the last grid
// column a column beyond the used ones.
int TFormDistriConex::ColumnaMatrizDeX(int x) const {
  // Works in viewport coordinates, so scrolling is allowed for. Unscrolled, with 44 pixel columns,
  // x = 30 gives -1 and x = 100 falls in grid column 2, matrix column 1.
  if (x < DGConex->columnViewportPosition(1)) return -1;
  const int c = DGConex->columnAt(x);
  return c < 0 ? gColumnasUsadas + 1 : c - 1;
}

void TFormDistriConex::DGConexMouseDown(int x, int y) {
  if (gConexDistri >= 1000) return;
  const int fila = DGConex->rowAt(y);
  // A press below the last row counts as the current level. The override cursor is pushed only
  // when a drag starts, and DGConexMouseUp must pop it exactly once.
  if (IniciaArrastre(fila < 0 ? gFilaDistri + 2 : fila, ColumnaMatrizDeX(x)))
    QApplication::setOverrideCursor(Qt::DragMoveCursor);
}

void TFormDistriConex::DGConexMouseUp(int x, int) {
  // Whether a drag is under way is read from gColumnaOrigen before SueltaArrastre runs, and the
  // cursor is restored before the first return so that no path leaves it changed.
  const bool arrastrando = gColumnaOrigen >= 0;
  if (arrastrando) QApplication::restoreOverrideCursor();
  if (gConexDistri > kConexionMaxima) return;
  // Needs the current cell, so it goes before the reset in DimensionaRejilla.
  MostrarDiaHora();
  if (!arrastrando) return;
  SueltaArrastre(ColumnaMatrizDeX(x));
  DimensionaRejilla();
  Repinta();
}

// Mouse events of a table arrive at its viewport. They are only observed: the base call returns
// false, so the view still handles them afterwards. On a press, DGConexMouseDown therefore runs
// before the current cell changes.
bool TFormDistriConex::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == DGConex->viewport()) {
    if (evento->type() == QEvent::MouseButtonPress) {
      const QPoint p = static_cast<QMouseEvent*>(evento)->position().toPoint();
      DGConexMouseDown(p.x(), p.y());
    } else if (evento->type() == QEvent::MouseButtonRelease) {
      const QPoint p = static_cast<QMouseEvent*>(evento)->position().toPoint();
      DGConexMouseUp(p.x(), p.y());
    }
  }
  return QWidget::eventFilter(objeto, evento);
}

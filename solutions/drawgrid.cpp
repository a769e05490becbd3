/*
 * Shows a timetable whose geometry Disponer computes from a layout, a view kind and its rows. The
 * scroll bars count rows and columns instead of pixels, and Ventana turns their values into the
 * first visible ones for painting. A repaint clears the cells, lets PintarRejilla draw the
 * timetable with the state the frame supplies at that moment, and puts the hover marker on top.
 * Mouse and arrow keys are passed on through callbacks, so the grid itself decides nothing about
 * them.
 */
#include "solutions/drawgrid.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <optional>
#include <utility>

#include "platform/qt/texto_qt.h"
#include "shell/config/formato_impresion.h"
#include "shell/paneles.h"
#include "solutions/marcas_celda.h"

namespace {

// The first scrolled row or column is 1 when the bar is at its start.
constexpr int kPrimeraDesplazada = 1;

}  // namespace

TDrawGrid::TDrawGrid(QWidget* padre) : QAbstractScrollArea(padre) {
  setFocusPolicy(Qt::StrongFocus);
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& punto) {
    // For a scroll area the requested position is in viewport coordinates, so the viewport does
    // the mapping.
    if (menu_ && !menu_->isEmpty()) menu_->popup(viewport()->mapToGlobal(punto));
  });
  // Without tracking, AlMover would be called only while a button is held down.
  viewport()->setMouseTracking(true);
  for (QScrollBar* barra : {horizontalScrollBar(), verticalScrollBar()}) {
    barra->setSingleStep(1);
    // Also fires when a new range forces the bar to another value, not just when the user scrolls.
    connect(barra, &QScrollBar::valueChanged, this, &TDrawGrid::TopLeftChanged);
  }
}

void TDrawGrid::FijaMenu(QMenu* menu) { menu_ = menu; }

void TDrawGrid::Disponer(TFormatoHorario& formato, TTipoVista vista, std::vector<int> filas) {
  const QFontMetrics medida(QFontDe(formato.Fuentes[kFuenteBase]));
  formato_ = &formato;
  std::optional<TAreaRejilla> area;
  // Without an area the layout's own sizes are used; with one, the cells are fitted to the
  // viewport.
  if (formato.AjustarVentana) area = TAreaRejilla{viewport()->width(), viewport()->height()};
  geometria_ = DisponerRejilla(
      formato, vista, std::move(filas),
      [&medida](std::string_view texto) { return medida.horizontalAdvance(DeCp1252(texto)); }, area);
  // Reads the new row and column counts, so it has to follow the assignment of geometria_.
  AjustaBarras();
  viewport()->update();
}

void TDrawGrid::Redispone() {
  // filas is taken by value, so the rows are copied before geometria_, which holds them, is
  // replaced.
  if (formato_) Disponer(*formato_, geometria_.Vista, geometria_.Entidades);
}

// The bars count rows and columns: each step scrolls one of them. A grid
// fitted to the window has nothing to scroll along an axis it fills.
void TDrawGrid::AjustaBarras() {
  const bool ajustada = formato_ && formato_->AjustarVentana;
  const bool cabeAncho = ajustada && AnchoTotal(geometria_) <= viewport()->width();
  const bool cabeAlto = ajustada && AltoTotal(geometria_) <= viewport()->height();
  // Column 0 is fixed and the last column may become the first scrolled one: 41 columns give a
  // range of 0 to 39, and 39 shows column 40 first. An empty grid would give a negative end, which
  // is raised to 0.
  horizontalScrollBar()->setRange(0, cabeAncho ? 0 : std::max(geometria_.Columnas() - 1 - kPrimeraDesplazada, 0));
  verticalScrollBar()->setRange(0, cabeAlto ? 0 : std::max(geometria_.Filas() - 1 - kPrimeraDesplazada, 0));
}

TVentanaRejilla TDrawGrid::Ventana() const {
  return {kPrimeraDesplazada + horizontalScrollBar()->value(), kPrimeraDesplazada + verticalScrollBar()->value(),
          viewport()->width(), viewport()->height()};
}

void TDrawGrid::resizeEvent(QResizeEvent* evento) {
  QAbstractScrollArea::resizeEvent(evento);
  // The range depends on the viewport size when the grid is fitted to it.
  AjustaBarras();
  // A grid fitted to the window follows its size.
  if (formato_ && formato_->AjustarVentana) Redispone();
}

// The lines are what the cells leave of the background.
void TDrawGrid::LimpiaCeldas(QPainter& canvas, const TVentanaRejilla& ventana) const {
  const QColor celda = palette().color(QPalette::Base);
  for (int c = 0; c < geometria_.Columnas(); ++c) {
    // Columns scrolled out of view are skipped, but column 0 stays on screen; rows are treated
    // alike below.
    if (c > 0 && c < ventana.ColumnaIzq) continue;
    for (int f = 0; f < geometria_.Filas(); ++f) {
      if (f > 0 && f < ventana.FilaSup) continue;
      const QRect rect = RectCeldaRejilla(geometria_, ventana, c, f);
      // Rows follow each other downwards, so the first one starting below the viewport ends the
      // column.
      if (rect.top() >= ventana.Alto) break;
      if (!rect.isEmpty()) canvas.fillRect(rect, celda);
    }
    // Likewise, no column further right can be visible once one starts beyond the viewport's
    // width.
    if (RectCeldaRejilla(geometria_, ventana, c, 0).left() >= ventana.Ancho) break;
  }
}

void TDrawGrid::paintEvent(QPaintEvent*) {
  QPainter canvas(viewport());
  // This colour remains visible between the cells as the grid lines, so it must be laid down
  // before LimpiaCeldas.
  canvas.fillRect(viewport()->rect(), palette().color(QPalette::Mid));
  // Before the first Disponer, or with no rows or columns, the area is left plain in the window
  // colour.
  if (!formato_ || geometria_.Columnas() == 0 || geometria_.Filas() == 0) {
    canvas.fillRect(viewport()->rect(), palette().color(QPalette::Window));
    return;
  }
  const TVentanaRejilla ventana = Ventana();
  LimpiaCeldas(canvas, ventana);
  const TEstadoVista estado = EstadoVista ? EstadoVista() : TEstadoVista{};
  PintarRejilla(canvas, TPinturaVista(geometria_, *formato_, ventana, estado));
  // The marker comes last, since the cells and the timetable would paint over it.
  if (marca_.isEmpty()) return;
  canvas.setPen(QPen(Qt::black, kGrosorMarca));
  canvas.setBrush(Qt::NoBrush);
  canvas.drawRect(marca_);
}

void TDrawGrid::FijaMarca(const QRect& marca) {
  // Mouse moves within the same period ask for the same marker, and this spares a repaint for
  // each.
  if (marca == marca_) return;
  marca_ = marca;
  viewport()->update();
}

void TDrawGrid::mousePressEvent(QMouseEvent* evento) {
  // Focus is taken before the callback so that the arrow keys reach the grid after a click.
  setFocus(Qt::MouseFocusReason);
  if (AlPulsar) AlPulsar(evento->position().toPoint().x(), evento->position().toPoint().y());
}

void TDrawGrid::mouseReleaseEvent(QMouseEvent* evento) {
  if (AlSoltar) AlSoltar(evento->position().toPoint().x(), evento->position().toPoint().y());
}

void TDrawGrid::mouseMoveEvent(QMouseEvent* evento) {
  if (AlMover) AlMover(evento->position().toPoint().x(), evento->position().toPoint().y());
}

void TDrawGrid::mouseDoubleClickEvent(QMouseEvent*) {
  if (AlDobleClic) AlDobleClic();
}

void TDrawGrid::keyPressEvent(QKeyEvent* evento) {
  const struct {
    int tecla, dx, dy;
  } kFlechas[] = {{Qt::Key_Left, -1, 0}, {Qt::Key_Right, 1, 0}, {Qt::Key_Up, 0, -1}, {Qt::Key_Down, 0, 1}};
  // An arrow key is used up here only when AlTeclaFlecha is set. Otherwise it goes to the base
  // class, which scrolls by one row or column.
  for (const auto& f : kFlechas)
    if (evento->key() == f.tecla && AlTeclaFlecha) {
      AlTeclaFlecha(f.dx, f.dy);
      return;
    }
  QAbstractScrollArea::keyPressEvent(evento);
}

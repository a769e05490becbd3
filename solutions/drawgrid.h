// TDrawGrid: the timetable grid of a solution frame's page.
//
// It keeps the geometry of its own view (each frame its own), scrolls by
// whole rows and columns after the fixed row 0 and column 0, takes the
// keyboard focus, shows the frame's popup menu and paints the timetable
// through the grid painter (pintura.h) on a client area it clears, with the
// grid lines between the cells.
// Expects: the layout given to Disponer outlives the grid or the next
// Disponer. GUI thread only; owned by its page.
#pragma once

#include <QAbstractScrollArea>
#include <QRect>
#include <functional>
#include <vector>

#include "solutions/datos/rejilla.h"
#include "solutions/pintura.h"

class QMenu;

class TDrawGrid : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit TDrawGrid(QWidget* padre);

  // The menu its right button opens (PopupMenuSol); null: none. A menu
  // without items is not opened.
  void FijaMenu(QMenu* menu);

  // Lays the grid out for a view of kind vista in that layout (which it
  // clamps, see rejilla.h); filas: the rows of an all-entities view. With
  // the layout's AjustarVentana the cells grow to fill the client area, and
  // follow it as the grid is resized.
  void Disponer(TFormatoHorario& formato, TTipoVista vista, std::vector<int> filas);
  // Lays the grid out again from the layout, view and rows it was last laid
  // out with (after the layout changed); nothing before the first Disponer.
  void Redispone();
  // The layout it was last laid out with; null before the first Disponer.
  const TFormatoHorario* Formato() const { return formato_; }
  const TGeometriaRejilla& Geometria() const { return geometria_; }
  // The part of the grid on screen.
  TVentanaRejilla Ventana() const;

  // What the frame holds about the view at the time of a repaint; unset:
  // the first entity, both time frames, no permutation.
  std::function<TEstadoVista()> EstadoVista;

  // The mouse and the arrow keys, handed to the frame at viewport pixels
  // (any button acts alike; the right one still opens the menu). Unset: ignored.
  std::function<void(int X, int Y)> AlPulsar;
  std::function<void(int X, int Y)> AlSoltar;
  std::function<void(int X, int Y)> AlMover;
  std::function<void()> AlDobleClic;
  // An arrow key: the step across (dx) and down (dy).
  std::function<void(int dx, int dy)> AlTeclaFlecha;
  // The hover marker over the period under the pointer; empty: none.
  void FijaMarca(const QRect& marca);

 signals:
  // The first visible row or column changed (the grid was scrolled).
  void TopLeftChanged();

 protected:
  void paintEvent(QPaintEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;
  void mousePressEvent(QMouseEvent* evento) override;
  void mouseReleaseEvent(QMouseEvent* evento) override;
  void mouseMoveEvent(QMouseEvent* evento) override;
  void mouseDoubleClickEvent(QMouseEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;

 private:
  void AjustaBarras();
  void LimpiaCeldas(QPainter& canvas, const TVentanaRejilla& ventana) const;

  QMenu* menu_ = nullptr;
  TFormatoHorario* formato_ = nullptr;
  TGeometriaRejilla geometria_;
  QRect marca_;
};

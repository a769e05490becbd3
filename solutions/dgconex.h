// DGConex: the painted connection grid of the session panel. Cells of
// kLadoCeldaConex pixels, grid lines kLineaRejillaConex wide; row 0 is
// kAltoCabeceraConex high when a connection is shown. What each cell shows
// comes from rejilla_conexion.h. Painting only the backgrounds (the modal
// session editor) leaves out the texts and the placed marks, and a plain
// line's single row is kAltoFilaFondos high.
#pragma once

#include <QWidget>

#include "solutions/edicion/rejilla_conexion.h"

class TDGConex : public QWidget {
  Q_OBJECT

 public:
  explicit TDGConex(QWidget* parent);
  static constexpr int kAltoFilaFondos = 9;
  void SoloFondos(bool solo) { soloFondos_ = solo; }
  // The session whose line or connection is shown, and the grid's shape.
  void Muestra(int sesion, const FormaRejillaConex& forma);
  int Filas() const { return forma_.filas; }
  int Columnas() const { return forma_.columnas; }
  // The rectangle of cell (c, r), without the widening of joined pieces.
  QRect RectCelda(int c, int r) const;
  QSize sizeHint() const override;

 signals:
  void DGConexSelectCell(int columna, int fila);
  void DGConexDblClick();

 protected:
  void paintEvent(QPaintEvent* evento) override;
  void mousePressEvent(QMouseEvent* evento) override;
  void mouseDoubleClickEvent(QMouseEvent* evento) override;

 private:
  int AltoFila(int r) const;
  void DGConexDrawCell(QPainter& pintor, int c, int r);
  int sesion_ = -1;
  bool soloFondos_ = false;
  FormaRejillaConex forma_;
};

#pragma once
// TFormDistriConex: the connections page's side window. It draws the matrix
// of one connection (levels in rows, pieces of the common time in columns),
// rebuilds the distribution, asks for another one, exchanges blocks within a
// level, moves blocks by dragging, fixes a flexible connection and chooses
// its colours. The matrix work is dialogs/datos/distribucion.h; this is its
// screen. GUI thread.

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;
class TMarcoLaterales;
class TMuestraColor;
class ModeloConex;

class TFormDistriConex : public QWidget {
  Q_OBJECT
 public:
  TFormDistriConex(QWidget* owner, TMarcoLaterales& marco);

  void MostrarDistribucion(int n);
  void MostrarDiaHora();
  // The data frame shows the flexible controls for a flexible connection.
  void MuestraControlesFlexibles(bool flexibles);
  // The samples take the connection row's colours.
  void MuestraColores(bool hayFondo, int fondo, int estilo, bool hayFuente, int fuente);
  void Repinta();

  void BActDistribSesClick();
  void BOtraClick();
  void BOtra2Click();
  void BColorConexClick();
  void CBFijarConexClick();
  void DGConexMouseDown(int x, int y);
  void DGConexMouseUp(int x, int y);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void Construye();
  void DimensionaRejilla();
  int ColumnaMatrizDeX(int x) const;
  int FilaRejilla() const;

  TMarcoLaterales& marco_;
  QWidget* Draw3D8 = nullptr;
  QTableView* DGConex = nullptr;
  ModeloConex* modelo_ = nullptr;
  QLabel* LDistribucion = nullptr;
  QLabel* LDiaHora = nullptr;
  QPushButton* BActDistribSes = nullptr;
  QPushButton* BOtra = nullptr;
  QPushButton* BOtra2 = nullptr;
  QPushButton* BColorConex = nullptr;
  QCheckBox* CBFijarConex = nullptr;
  TMuestraColor* ShapeMuestraConex = nullptr;
  TMuestraColor* ShapeMuestraSolidoConex = nullptr;
};

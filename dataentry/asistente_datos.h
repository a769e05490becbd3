#pragma once
// TFormAsistenteEntrarDatos: the data-entry wizard, a small frameless window
// that stays on top and leads the planner through ten steps. Each step shows
// one sentence of advice and exactly one page of the data frame; while it is
// open the main window shows only the data, without menu or start tool bar.
//
// Guarantees: Anterior at step 1 and Siguiente at step 10 change nothing.
// However it closes (Cerrar, Escape, the window's close), the data frame gets
// its pages back (those the options hide stay hidden), and the main window
// its layout, tool bar and data menu. A drag never leaves the window past an
// edge of the screen's available area. Without a data frame the pages are
// left alone. Expects: the main window (MainForm) may be null, as in tests.
// GUI thread.

#include <QDialog>
#include <QPoint>
#include <QRect>

class QLabel;
class QPushButton;

// Where a window of that geometry must stand to lie inside the area: moved
// back from every edge it passes (left and top win when it is larger).
QPoint AjustaAPantalla(const QRect& ventana, const QRect& area);

class TFormAsistenteEntrarDatos : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kPasos = 10;

  explicit TFormAsistenteEntrarDatos(QWidget* owner);
  ~TFormAsistenteEntrarDatos() override;

  int Paso = 1;

  void BAnteriorClick();
  void BSiguienteClick();
  void BCerrarClick();
  void BAyudaClick();
  // Press and release on the panel or its labels, in window coordinates.
  void Draw3D1MouseDown(const QPoint& punto);
  void Draw3D1MouseUp(const QPoint& punto);

  void done(int resultado) override;

 protected:
  void closeEvent(QCloseEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void Construye();
  void OcultarPaginas();
  void MostrarPaginas();
  void MostrarPaso();
  void Restaura();
  QRect AreaPantalla() const;

  QLabel* LTexto = nullptr;
  QLabel* LTitulo = nullptr;
  QWidget* Draw3D1 = nullptr;
  QPoint origen_;
  bool restaurado_ = false;
};

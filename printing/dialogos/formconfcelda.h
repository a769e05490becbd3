#pragma once
// The cell layout dialog: how many text lines a timetable cell has, how high
// a line and how wide a cell is, which cell elements appear where on a line
// and in which font, which periods the timetables show, and a few display
// options. A line is laid out on a panel of its size (the blue band) where
// each element is a small bordered text that the control sizer selects,
// moves and resizes on an 8-pixel grid; the designer part is the one the
// print options dialog uses for its header.
//
// Guarantees: the layout is written only by OK, and only when the first
// period shown is not after the last; until then (deleting an element and
// the two default models included) the dialog works on its own copy, so
// Cancel leaves the layout as it was. A refused value is named in a message
// and keeps the dialog open. The layout's entity array stays as it was.
// Expects: the layout outlives the dialog; gHorasDia of the open timetable;
// the GUI thread.

#include <QString>

#include "printing/dialogos/disenador.h"

class QCheckBox;
class QLabel;
class QSpinBox;
class QVBoxLayout;

class TFormConfCelda : public TFormDisenador {
  Q_OBJECT

 public:
  // `pagina`: the solution frame's page whose layout is edited ("TabProfe",
  // "TabGrupos", ...); it picks the caption and the options offered.
  TFormConfCelda(TFormatoHorario& formato, const QString& pagina, QWidget* parent = nullptr);

  void DisenoCelda(bool crear);

 protected:
  void showEvent(QShowEvent* evento) override;  // FormActivate
  void mousePressEvent(QMouseEvent* evento) override;  // FormClick
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void ConstruyeControles();
  void ConstruyeOpciones(QWidget* zona);
  void ConstruyeDisenador(QVBoxLayout* en);
  void FormCreate();
  void LlenaOpciones();
  void ColocaTexto(int i);
  void FormClick();
  void BOKClick();
  void BDefectoClick();   // the small model
  void BDefecto2Click();  // the large model
  void BDefectoModelo(ModeloCelda modelo);
  void BFuenteTextosClick();

  struct OpcionCelda;
  static const OpcionCelda kOpciones[4];

  QString TextoNuevo(int tag) const override;
  void VaciaRanura(int i) override;

  TFormatoHorario& formato_;
  TFormatoHorario copia_;
  QString pagina_;
  bool titulado_ = false;  // the caption has its view's word

  QSpinBox *SpinNLin, *SpinDesde, *SpinHasta;
  QCheckBox *CBColor, *CBAcumularGrupos, *CBRepEnCadaCelda, *CBOcultarColumnaHoras;
  QPushButton *BFuenteTextos, *BDefecto, *BDefecto2;
  QLabel* LExplicacion;
  QWidget* Panel1;  // the element buttons; a click on it ends insertion
};

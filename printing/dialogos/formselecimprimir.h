#pragma once
// The print options dialog and its page-header designer.
//
// Edits the page part of one timetable layout: print options, paper,
// orientation, columns, margins, the three list fonts and the page header,
// whose elements are labels on a panel of the header band's size that the
// control sizer selects, moves and resizes. It also carries the selection
// fields of the print run (number range, abbreviations, department, only the
// current timetable) and the centre's name, which the caller reads after OK.
//
// Guarantees: the layout is written only by OK, and only when every number
// typed is valid; until then (deleting an element, the defaults button
// included) the dialog works on its own copy, so Cancel leaves the layout as
// it was. A refused value is named in a message and keeps the dialog open.
// Expects: the layout outlives the dialog; the GUI thread.

#include <QStringList>
#include <array>
#include <optional>

#include "printing/dialogos/disenador.h"
#include "solutions/datos/vista.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// The option boxes whose bytes the layout keeps.
inline constexpr int kOpcionesImpresion = 7;

// The text the centre element "Cen" shows in the designer while no centre
// name is typed.
QString NombreCentroMuestra();

// What a print run reads after OK besides the layout: the selection fields
// as typed, and the centre's name.
struct TSeleccionImpresion {
  QString desde, hasta, abreviaturas;
  QString departamento;  // empty where the view offers none
  QString centro;        // blanks at the ends dropped
  bool soloActual = false;
};

class TFormSelecImprimir : public TFormDisenador {
  Q_OBJECT

 public:
  // `pagina`: the solution frame's page the print runs from ("TabProfe",
  // "TabGrupos", ...); it picks the caption and what the dialog offers.
  TFormSelecImprimir(TFormatoHorario& formato, const QString& pagina,
                     const QStringList& departamentos, QWidget* parent = nullptr);
  ~TFormSelecImprimir() override;

  // The centre's name the "Centro:" box starts with; "Cen" shows it.
  void FijaCentro(const QString& nombre);
  TSeleccionImpresion Seleccion() const;

  void DisenoCabecera(bool crear);

 private:
  void ConstruyeControles();
  void ConstruyeOpciones(QWidget* zona);
  void ConstruyePapel(QWidget* zona);
  void ConstruyeSeleccion(QWidget* zona);
  void ConstruyeDisenador(QWidget* zona);
  void FormCreate();
  void MuestraPorVista();
  void LlenaPapel();
  QString TextoCentro() const;
  void MuestraCentro();
  void ColocaEtiqueta(int i);

  void BOKClick();
  void CBTamPapelChange();
  void BDefectoClick();
  void BFuenteListaClick(QPushButton* boton);
  void showEvent(QShowEvent* evento) override;
  bool GuardaValores();

  // The header's own rules in the shared designer.
  QString TextoNuevo(int tag) const override;
  void VaciaRanura(int i) override;
  bool Borrable(const QLabel& l) const override;
  void EtiquetaElegidaCambio(QLabel& l) override;

  TFormatoHorario& formato_;
  TFormatoHorario copia_;
  std::optional<TTipoVista> vista_;  // none for a page that prints no timetable
  QString sufijo_;  // of the caption, by page
  std::array<QCheckBox*, kOpcionesImpresion> casillasOpcion_{};  // in the order of the option bytes

  QCheckBox *CBLineas, *CBBorrador, *CBColor, *CBListaProf, *CBComentarios, *CBUnoSolo,
      *CBAjustarCeldas, *CBHorActual;
  QComboBox* CBTamPapel;
  QRadioButton *RBVertical, *RBApaisado;
  QWidget* RGOrienta;
  QLineEdit *EditAncho, *EditAlto, *EditColumnas, *EditMargenSup, *EditMargenIzq,
      *EditMargenInf, *EditMargenDer;
  QLineEdit *EdDesde, *EdHasta, *EdAbrevHorarios, *EdCentro;
  QComboBox* EdDepart;
  QLabel *LabAbrev, *LDepart;
  QPushButton *BFuenteFila0, *BFuenteColum0, *BFuenteListados, *BDefecto;
};

// The dialog while one runs, else null; the print commands read its
// selection fields after OK.
extern TFormSelecImprimir* FormSelecImprimir;

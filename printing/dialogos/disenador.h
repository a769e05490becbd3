#pragma once
// The layout designer that the header and the cell dialogs share: ten
// element labels on a panel that the control sizer selects, moves and
// resizes; the element buttons that make a free label wait to be placed and
// the press on the panel that places it; the font of the selected element
// (BFuente, FontCombo, FontSizeCombo) and its deletion (BBorrar).
//
// Guarantees: a label is selectable only while its tag names an element
// (tags 1 .. the dialog's element count, less the dialog's fixed tag); the
// panel is never selectable while an element waits to be placed; after a
// font was picked in FontCombo or FontSizeCombo the sizer has the focus
// again, so the arrows move the element rather than change the font; the
// font controls and BBorrar are enabled only while an element is selected.
// Expects: the dialog calls the Construye* members once, in its constructor,
// before it fills the labels; the GUI thread.
// Never: writes a layout. The dialog maps the labels back (GuardaEtiquetas)
// on its own copy, which it writes on OK.

#include <QDialog>
#include <QFont>
#include <QSize>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "shell/config/formato_impresion.h"

class QBoxLayout;
class QComboBox;
class QFontComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class TSizeControl;

// A widget's designer tag (Qt widgets carry none of their own).
int TagDe(const QObject* w);
void FijaTag(QObject* w, int tag);
// Code slot of a layout set to `texto`, zeros after it.
void FijaCodigo(char (&codigo)[kLongCodigo], const char* texto);
// The code of an empty slot.
inline constexpr char kCodigoVacio[] = ".";

class TFormDisenador : public QDialog {
  Q_OBJECT

 public:
  // The font dialog: takes the starting font, returns the chosen one or none
  // when cancelled. Tests replace it.
  std::function<std::optional<QFont>(const QFont& inicial, QWidget* padre)> PideFuente;

  void TerminarInsercion();
  int ElementoPendiente() const { return elementoPendiente_; }

 protected:
  // What tells the two designers apart.
  struct Reglas {
    int elementos;      // element tags run from 1 to this
    int tagFijo;        // refused by the sizer besides the free labels; 0 none
    QSize panel;        // the panel at design, and when a stored size is below 10
    QSize minPanel;     // the smallest the user may make the panel
    QSize minElemento;  // and an element
  };

  TFormDisenador(const Reglas& reglas, QWidget* parent);

  // The element button of `tag`, checkable; the dialog lays it out.
  QPushButton* BotonElemento(int tag, const char* nombre, const QString& texto);
  // BFuente, FontCombo, FontSizeCombo and BBorrar in a row of `en`.
  void ConstruyeFuentes(QBoxLayout* en);
  // ScrollBox1 holding PanelCelda, in `en`; then the ten labels.
  void ConstruyePanel(QBoxLayout* en);
  void ConstruyeSizer(const QColor& color, int rejilla, bool ajustar);

  // The panel at that size, or at the design size when either side is below
  // 10; selectable again.
  void DimensionaPanel(int ancho, int alto);
  // Label i shown with its element (tag, text, font, rectangle); a tag of 0
  // leaves it free and hidden, fitted to its text in font `base`.
  void ColocaEtiqueta(int i, int tag, const QString& texto, const Fuente& base, const Fuente& fuente,
                      const TRectangulo& r);
  // Nothing framed, the font controls off, the panel repainted.
  void FinDiseno();
  // OK: each label into its slot of the three arrays. A hidden label leaves
  // the code empty and font `vacia`; a shown one writes code, rectangle and
  // font, unless `codigoDeTag` gives no code (then the slot stays).
  void GuardaEtiquetas(char (&codigos)[kElementosFormato][kLongCodigo],
                       TRectangulo (&rects)[kElementosFormato], Fuente* fuentes, const Fuente& vacia,
                       const std::function<const char*(int tag)>& codigoDeTag) const;

  QLabel* EtiquetaElegida() const;
  void HabilitaFuente(bool habilitar);

  // The text of an element just added by its button.
  virtual QString TextoNuevo(int tag) const = 0;
  // Empties slot i of the dialog's copy of the layout (BBorrar).
  virtual void VaciaRanura(int i) = 0;
  // Whether the selected label may be deleted.
  virtual bool Borrable(const QLabel&) const { return true; }
  // After a label became the sizer's target and the common rules applied.
  virtual void EtiquetaElegidaCambio(QLabel&) {}

  bool eventFilter(QObject* watched, QEvent* e) override;

  std::array<QLabel*, kElementosFormato> Etiquetas{};
  std::vector<QPushButton*> botonesElemento_;  // by tag; null where a tag has none
  QPushButton *BFuente = nullptr, *BBorrar = nullptr;
  QFontComboBox* FontCombo = nullptr;
  QComboBox* FontSizeCombo = nullptr;
  QScrollArea* ScrollBox1 = nullptr;
  QWidget* PanelCelda = nullptr;
  TSizeControl* SizeControl1 = nullptr;

 private:
  void BotonElementoClick(int tag);
  void PanelCeldaMouseDown(QPoint p);
  void SizeControl1TargetChanging(QWidget* nuevo, bool& valido);
  void SizeControl1TargetChanged(QWidget* nuevo);
  void BFuenteClick();
  void FontComboChange();
  void FontSizeComboChange();
  void BBorrarClick();
  void AjustaElegida();
  void MuestraFuente(const QFont& f);
  void DevuelveFoco();

  Reglas reglas_;
  int elementoPendiente_ = -1;
};

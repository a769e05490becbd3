#pragma once
// TFormColor: the modal picker of a subject's or a connection's display
// attributes (background colour, font colour, background brush style), and
// TFormColorNomAsg, the subject-names page's side window that shows the
// current subject name's attributes and opens the picker on it.
//
// The picker takes a colour only on a double click in a list; "Otros
// Colores" sets the background only; the style list stores the index, not
// the translated name. The caller reads ColorFondo, ColorFuente and
// EstiloFondo after OK. GUI thread.

#include <QDialog>
#include <QPointer>
#include <cstdint>

#include "dialogs/muestra_color.h"

class QComboBox;
class QListWidget;
class QListWidgetItem;
class TMarcoLaterales;
namespace platform::dbase {
class Table;
}

// The 26 colours both lists offer, as 0x00BBGGRR values.
inline constexpr int kColoresLista = 26;
std::int32_t ColorDeLista(int entrada);

class TFormColor : public QDialog {
  Q_OBJECT
 public:
  explicit TFormColor(QWidget* owner);

  std::int32_t ColorFondo = 0;
  std::int32_t ColorFuente = 0;
  int EstiloFondo = 0;

  void FormActivate();
  void fcColorListFondoDblClick();
  void fcColorListLetraDblClick();
  void ComboBoxEstiloChange();
  void BOtrosColoresClick();

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  void RepintaMuestras();
  QListWidget* fcColorListFondo;
  QListWidget* fcColorListLetra;
  QComboBox* ComboBoxEstilo;
  TMuestraColor* ShapeMuestra;
  TMuestraColor* ShapeMuestraSolido;
};

extern QPointer<TFormColor> FormColor;

// The current row's three attributes, and the same written back as decimal
// text and posted.
ColoresFila LeeColoresFila(const platform::dbase::Table& tabla);
void EscribeColoresFila(platform::dbase::Table& tabla, const ColoresFila& colores);
// The picker on the current row of tabla, captioned by the key; true when
// the planner chose OK, the row then holding the new attributes.
bool EligeColoresFila(QWidget* owner, platform::dbase::Table& tabla, const char* clave, const char* defecto,
                      ColoresFila& colores);

class TFormColorNomAsg : public QWidget {
  Q_OBJECT
 public:
  TFormColorNomAsg(QWidget* owner, TMarcoLaterales& marco);
  // The samples show the attributes.
  void MuestraColores(const ColoresFila& colores);
  void BColorAsigClick();

 private:
  TMarcoLaterales& marco_;
  TMuestraColor* ShapeMuestra;
  TMuestraColor* ShapeMuestraSolido;
};

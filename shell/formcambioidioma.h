// The dialog of the printed texts (menu "Cambio de textos en impresión de
// &horarios"): the four words printed on the timetables, the day names, the
// hour table of each time frame and the text of each day and hour.
//
// The four tables edit the program's memory in place: a cell's edit takes
// effect when the cell is left, whichever way the dialog closes later. The
// printed words and day names typed in the fields take effect, and are
// written into section "Otros" of the working copy, only with OK. Each cell
// shows and edits one CP1252 text of memory, cut to its field's length.
// GUI thread only.
#pragma once

#include <QDialog>
#include <QPointer>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/nombresdias.h"
#include "shell/archivos/idioma.h"
#include "shell/formcambioidioma_comun.h"

class QLabel;
class QLayout;
class QLineEdit;
class QTableWidget;
class QTableWidgetItem;

// One cell's text in memory: where it is, how many characters it holds and,
// for a length-prefixed text, its length byte. A null text: the cell has no data.
struct DatoCelda {
  char* texto = nullptr;
  std::size_t longMax = 0;
  std::uint8_t* longitud = nullptr;
  const char* mascara = nullptr;  // the input picture, when the text has one
};

class TFormCambioIdioma : public QDialog {
  Q_OBJECT
 public:
  explicit TFormCambioIdioma(QWidget* dueno);

  void FormCreate();
  void BOKClick();
  void MostrarDias();
  // Rows and columns as the tables number them: the title row is row 0, so
  // data rows run from 1.
  DatoCelda OvcTableHorasGetCellData(int fila, int columna);
  DatoCelda OvcTableHoras2GetCellData(int fila, int columna);
  DatoCelda OvcTableDiasGetCellData(int fila, int columna);
  DatoCelda OvcTableDiasHorasGetCellData(int fila, int columna);
  void OvcTableDiasDoneEdit();

 private:
  using LeeCelda = DatoCelda (TFormCambioIdioma::*)(int fila, int columna);
  struct Tabla {
    QTableWidget* vista;
    LeeCelda dato;
    int primeraColumna;  // the handler's number of the view's column 0
  };

  void ConstruyeComponentes();
  // The printed title words with their edits, and the day names.
  QLayout* ConstruyeTitulos();
  QLayout* ConstruyeDias();
  // The four tables, each writing its edits back through CeldaEditada.
  void ConstruyeTablas();
  QTableWidget* NuevaTabla(const char* nombre, int filas, const QStringList& titulos, LeeCelda dato,
                           int primeraColumna);
  void LlenaTabla(const Tabla& tabla);
  void CeldaEditada(const Tabla& tabla, QTableWidgetItem* celda);
  void OcultaMediasHoras();

  std::array<QLineEdit*, kNumTitulosImpresos> edTitulos_{};
  std::array<QLabel*, kDiasSemana> lDias_{};
  std::vector<Tabla> tablas_;
  QTableWidget* OvcTableDias = nullptr;
  QTableWidget* OvcTableHoras = nullptr;
  QTableWidget* OvcTableHoras2 = nullptr;
  QTableWidget* OvcTableDiasHoras = nullptr;
};

// The dialog while it runs; null otherwise.
extern QPointer<TFormCambioIdioma> FormCambioIdioma;

// Builds the dialog owned by dueno, translates it, runs it modally, frees it
// and then applies the font and texts to the open frames.
void MCambioTextosImpHorariosClick(QWidget* dueno, const AccionesIdioma& acciones);

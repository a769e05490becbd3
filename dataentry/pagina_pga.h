// The "Pr/Gr/As" page of the data frame: the cross table of the lines in
// memory (teachers x groups by default), the row and column kind buttons,
// "Otra Asig." and "Nueva Asig.", the panel that edits the line of the
// active cell, and the dragging of a line from one cell to another. The
// frame's Cut, Copy, Paste and Delete act on the active cell here, through
// the line the page holds; its own popup menu offers the same four.
// New lines take their slot as the frame's line editing commands do: a free
// record no row of asig.dbf holds.
// Expects: a QApplication, the GUI thread, an allocated engine model; the
// frame and the data module outlive the page.
#pragma once

#include <QAbstractTableModel>
#include <QComboBox>
#include <QWidget>
#include <functional>
#include <string>

#include "dataentry/datos/cruce_pga.h"
#include "dataentry/pagina_marco.h"

class QGridLayout;
class QLineEdit;
class QPushButton;
class QTableView;
class TDataMod;
class TMarcoDatos;

namespace dataentry {

class ModeloPGA : public QAbstractTableModel {
 public:
  explicit ModeloPGA(const pga::Cruce& cruce, QObject* padre) : QAbstractTableModel(padre), cruce_(cruce) {}
  int rowCount(const QModelIndex& = {}) const override { return cruce_.NumFilas() + 1; }
  int columnCount(const QModelIndex& = {}) const override { return cruce_.NumColumnas() + 1; }
  QVariant data(const QModelIndex& indice, int rol) const override;
  void Activa(int fila, int columna) { activa_ = {fila, columna}; }
  void Recarga() {
    beginResetModel();
    endResetModel();
  }
  void Repinta() { emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1)); }

 private:
  const pga::Cruce& cruce_;
  std::pair<int, int> activa_{1, 1};
};

// An editable box of the panel whose drop-down is the look-up dialog of
// the lines grids (abbreviation and name, searched as the planner types)
// instead of a plain list; typed text still goes in as it is.
class CajaLista : public QComboBox {
 public:
  using QComboBox::QComboBox;
  // Runs in place of the plain list; unset, the plain list drops down.
  std::function<void()> alDesplegar;
  void showPopup() override;
};

class PaginaPGA : public QWidget, public PaginaMarco {
 public:
  PaginaPGA(TMarcoDatos& marco, TDataMod& datos, QWidget* padre = nullptr);

  // Entering the page from the frame: no grid or table of the frame is
  // current, and the lists are the subject names, teachers and groups in
  // their tables' order.
  void TabPGAShow();
  // Entering the page: teachers x groups again, the lists rebuilt.
  void TabPGAShow(pga::Listas listas);
  void MontarTablaPGA();
  int LineaCeldaPGA(int fila, int columna) const { return cruce_.LineaCelda(fila, columna); }
  void PonerLineaCeldaPGA(int linea, int fila, int columna);
  // The active cell (row, column), 1-based.
  std::pair<int, int> CeldaActiva() const { return {fila_, columna_}; }
  void OvcTablePGAActiveCellChanged(int fila, int columna);
  void OvcTablePGADoneEdit();
  void BOtraAsigClick();
  void BNuevaAsigClick();
  // A line dragged from one cell to another; true when it moved.
  bool ArrastraLinea(int filaOrigen, int columnaOrigen, int filaDestino, int columnaDestino);
  // Called after the lines changed outside the page (the edit commands).
  void Refresca();
  pga::Cruce& Cruce() { return cruce_; }
  pga::Cruce::TomaRanura Toma() const { return toma_; }
  // Told after every active cell change whether the cell holds a line.
  std::function<void(bool)> alCambiarCelda;
  // The frame's Cut, Copy, Paste and Delete on the active cell.
  enum class OrdenCelda { Cortar, Copiar, Pegar, Borrar };
  void EdicionCeldaPGA(OrdenCelda orden);
  // The line held by Cut or Copy; empty while its ASIG is.
  TLineaAsig LineaDeposito{};

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void Construye();
  void ConstruyePopupMenu2();
  void ConstruyePanel(QGridLayout* rejilla);
  void BFilasPGAClick(char tipo);
  void BColumPGAClick(char tipo);
  void MarcaBotones();
  void MuestraLinea(int linea);
  void EscribeLinea(TLineaAsig& l);
  QComboBox* LookupDe(char tipo) const;
  // Each look-up box of the panel drops down its look-up dialog; the
  // abbreviation picked goes in as if typed.
  void EnlazaListas();
  void EligeEnLista(QComboBox& caja);

  pga::Cruce cruce_;
  pga::Listas listas_;
  pga::Cruce::TomaRanura toma_;
  ModeloPGA* modelo_ = nullptr;
  QTableView* OvcTablePGA = nullptr;
  QPushButton *BProfFilas = nullptr, *BGrupFilas = nullptr, *BAsigFilas = nullptr;
  QPushButton *BProfColum = nullptr, *BGrupColum = nullptr, *BAsigColum = nullptr;
  QPushButton *BOtraAsig = nullptr, *BNuevaAsig = nullptr;
  CajaLista *wwDBLookupComboDlgAsig2 = nullptr, *wwDBLookupComboDlgProf2 = nullptr,
            *wwDBLookupComboDlgGrup2 = nullptr, *wwDBLookupComboDlgAulas2 = nullptr,
            *wwDBLookupComboDlgNomActiv2 = nullptr;
  QLineEdit *EdNAlum = nullptr, *EdNHoras = nullptr, *EdSesion = nullptr, *EdEdificio = nullptr,
            *EdNCon = nullptr, *EdNConFlex = nullptr, *EdSesicon = nullptr;
  QComboBox *wwDBComboTipoHora2 = nullptr, *wwDBComboBoxNivelCon2 = nullptr;
  int fila_ = 1, columna_ = 1;
  int filaPulsada_ = -1, columnaPulsada_ = -1;
  bool arrastrando_ = false;
  bool sinRaton_ = false;  // a press on the table is ignored until the next release
  bool cargando_ = false;  // the panel is being filled: its edits store nothing
};

// NCON, NCONFLEX and NIVELCON as the panel shows them: empty above 29997.
std::string TextoConexion(int n);
// And as it stores them: a number below 1 (or no number) is no connection.
int ConexionDeTexto(const std::string& texto);

}  // namespace dataentry

// TFormEditarSesion1 ("Editar"): the modal session editor, opened from a
// grid cell or a session list. It shows the stored session (gSesionActual)
// with the lines of its line or connection in a grid over asig.dbf,
// reassigns the teacher, group and room of an unplaced session, splits a
// multiple session, shows the connection grid's backgrounds, moves to
// another session (by the grid, by a similar session, by the search dialog)
// and writes a free text at the opener's cell. It shares the reassignment,
// the split, the search and the writing of free texts with the session
// panel; it never changes the edited session (gSesionEditada). Changes are
// made in the engine model at once; "&Cerrar" undoes nothing.
// Opened from a session list there is no cell: its text page is disabled.
// GUI thread only; modal.
#pragma once

#include <QDialog>
#include <array>
#include <memory>
#include <string>

#include "engine/registros.h"
#include "platform/dbase/datasource.h"
#include "solutions/edicion/reasignar.h"

class QLabel;
class QPushButton;
class QTabWidget;
class TDGConex;
class wwDBLookupComboDlg;
namespace platform::widgets {
class wwDBGrid;
}

class TFormEditarSesion1 : public QDialog {
  Q_OBJECT

 public:
  explicit TFormEditarSesion1(QWidget* owner);
  ~TFormEditarSesion1() override;

  // The opener's cell; without one (a session list) the text page is off.
  void FijaCelda(const TEntidad* array, int entidad, int dia, int franja);
  void FijaSinCelda(const TEntidad* array, int entidad);

  int SesionEditor = -1;
  int UltimaBusqueda = -1;
  const TEntidad* ArrayEntidad = nullptr;
  int Entidad = -1;
  int Dia = 0;
  int Franja = 0;
  bool HayCelda = false;

  void TraducirTitulos();
  void CargarSesion();
  void MostrarSesionActual();
  void MostrarTextos();
  ResultadoReasignacion Reasignar();

  void FormActivate();
  void BCerrarClick();
  void BOtraSesionClick();
  void BOtraAsigClick();
  void BLimpiarClick();
  void BOKTextosClick();
  void BDisgregarClick();
  void BAyudaClick();
  void DataSourceAsigEditSesDataChange();
  void wwDBLookupComboDlgTextoExit(int k);

  QTabWidget* PageControl;
  QWidget *TabSesion, *TabTextoLibre;
  QLabel *labNomAsg, *labProf, *labGrup, *labAula, *labSesion, *labTipo, *labProfVar, *labAulaVar, *labses, *labdh;
  wwDBLookupComboDlg *wwDBLookupComboDlgProfesLib, *wwDBLookupComboDlgGruposLib, *wwDBLookupComboDlgAulasLib;
  platform::widgets::wwDBGrid* DBGridAsig;
  TDGConex* DGConex;
  QPushButton *BOtraSesion, *BLimpiar, *BBuscaSesion, *BCerrar, *BDisgregar, *BAyuda;
  std::array<wwDBLookupComboDlg*, kLineasTextoLibre> wwDBLookupComboDlgTexto{};
  wwDBLookupComboDlg *wwDBLookupComboDlgProfesTexto, *wwDBLookupComboDlgGruposTexto, *wwDBLookupComboDlgAulasTexto;
  QPushButton *BOKTextos, *BCancelarTextos;

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  void ConstruyeSesion();
  void ConstruyeTexto();
  void Conecta();
  void AbreTablas();
  void ColumnasRejilla();
  void MuestraLineas(const TSesion& s);
  void SeleccionaFilaEscrita();
  void DBGridAsigCalcCellColors(const platform::dbase::RecordView& fila, const std::string& campo, QColor& fuente,
                                QColor& fondo);
  TextosReasignacion Cajas() const;
  TextosReasignacion Etiquetas() const;
  int MarcoTexto(const TTextoLibre& t) const;
  void PonEntidadDelAbridor();

  std::unique_ptr<platform::dbase::DataSource> DataSourceAsigEditSes;
  bool cargando_ = false;
  bool activado_ = false;
};

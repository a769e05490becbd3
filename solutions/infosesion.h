// TFormInfoSesion: the session panel docked at the side of the solution
// frames. Its page "Sesión" shows the edited session, reassigns it, splits
// it, shows how its line or connection is distributed and copies, cuts and
// pastes it at the cell selected in the first solution frame; its page
// "Texto libre" does the same for free texts. It works on the editing
// globals (gSesionEditada, gSesionActual, gTextoEditado, gTextoActual), so
// the grids and the panel see each other's choices. GUI thread only.
#pragma once

#include <QWidget>
#include <array>
#include <string>

#include "engine/registros.h"
#include "solutions/edicion/reasignar.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class TDGConex;
class TMarcoSoluc;
class wwDBLookupComboDlg;

class TFormInfoSesion : public QWidget {
  Q_OBJECT

 public:
  explicit TFormInfoSesion(QWidget* owner);

  // The panel's own state.
  int SesionPanel = -1;
  int UltimaBusqueda = -1;
  const TEntidad* ArrayEntidad = nullptr;
  int Entidad = -1;
  int Dia = 0;
  int Franja = 0;

  void TraducirTitulos();
  void MostrarSesion();
  void MostrarDatosSesion();
  void MostrarTextos();
  ResultadoReasignacion Reasignar();
  void GuardarTextosNuevos();
  void DisgregarSesion(int sesion);

  // Handlers.
  void TabSesionEnter();
  void TabTextoLibreEnter();
  void BLimpiarClick();
  void BBuscaSesionClick();
  void BDisgregarClick();
  void BCopiarClick();
  void BQuitarClick();
  void BPonerClick();
  void DGConexSelectCell(int columna, int fila);
  void DGConexDblClick();
  void wwDBLookupComboDlgLibChange();
  void wwDBLookupComboDlgAulasLibEnter();
  void DBLookupComboDlgTextoExit(int k);
  void DBLookupComboDlgTextoDropDown();
  void BCopiarTextoClick();
  void BQuitarTextoClick();
  void BPonerTextoClick();
  void BLimpiarTextoClick();
  void BEditarClick();

  QLabel* labHoras;
  QTabWidget* PageControl;
  QWidget* TabSesion;
  QWidget* TabTextoLibre;
  QLabel *labNomAsg, *labProf, *labGrup, *labAula, *labProfVar, *labAulaVar;
  QLabel *labConex, *labConexFlex, *labBanda, *labses, *labdh;
  wwDBLookupComboDlg *wwDBLookupComboDlgProfesLib, *wwDBLookupComboDlgGruposLib, *wwDBLookupComboDlgAulasLib;
  TDGConex* DGConex;
  QPushButton *BLimpiar, *BBuscaSesion, *BDisgregar, *BCopiar, *BQuitar, *BPoner;
  std::array<wwDBLookupComboDlg*, 5> DBLookupComboDlgTexto{};
  wwDBLookupComboDlg *wwDBLookupComboDlgProfesTexto, *wwDBLookupComboDlgGruposTexto, *wwDBLookupComboDlgAulasTexto;
  QComboBox* wwDBComboBoxMarcoTexto;
  QPushButton *BCopiarTexto, *BQuitarTexto, *BPonerTexto, *BLimpiarTexto;
  QLabel *LTitSesEditada, *LSesEditada;
  QPushButton* BEditar;

 private:
  void ConstruyeSesion();
  void ConstruyeTexto();
  void ConstruyeTira(QWidget* tira);
  void Conecta();
  void AbreTablas();
  void MuestraRejillaConex();
  void HabilitaSesion(bool sesion, bool editada);
  bool TomaCelda();
  TextosReasignacion Cajas() const;
  TextosReasignacion Etiquetas() const;
  void RefrescaMarco();
  void AnotaTexto(int k, const QString& texto);
  int MarcoTexto() const;
};

// The service that creates, docks and shows the panel for a solution frame
// (ServiciosSoluc::MuestraPanelSesion): the panel is built on first use,
// then given the session or free text (-1 none) and the frame's cell.
void MuestraPanelSesion(TMarcoSoluc& marco, int sesion, int texto);

// The panel's half of the description of the session picked: its label of
// the stored session shows `panel` (CP1252). Nothing while no panel exists.
void MuestraDescripcionEnPanel(const std::string& panel);

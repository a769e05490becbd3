#pragma once
// PaginaDepart: the "Depart." page of the data frame. One department at a
// time: its name, its teachers and its lines, the lines' total hours; the
// lines of other departments stay in the table and in memory. Lines turn
// into assignment lines and back (departamentos_lineas.h), and the page
// exchanges a package with the department program (paquete_depart.h).
//
// Guarantees:
// - The page owns its two grids, its three data sources and the lines sent to
//   a department; memory follows every change typed into a line at once.
// - Every routine that walks the department tables keeps the frame's row
//   handlers quiet meanwhile (TDataMod::Validando).
// - What it needs of the frame (the current grid and table, the edit
//   commands, the errors list) it reaches through TMarcoDatos's public face.
// Expects: the frame and the data module outlive it; built by the frame
// before its popup menu exists, connected (Conecta) after. GUI thread.

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dataentry/pagina_marco.h"
#include "platform/dbase/datasource.h"

class TDataMod;
class TMarcoDatos;
namespace platform::widgets {
struct Column;
class wwDBGrid;
}

namespace dataentry {

class PaginaDepart : public QWidget, public PaginaMarco {
 public:
  PaginaDepart(TMarcoDatos& marco, TDataMod& datos, QWidget* padre = nullptr);
  PaginaDepart(const PaginaDepart&) = delete;
  PaginaDepart& operator=(const PaginaDepart&) = delete;

  // The data sources on their tables, the lines grid with the columns the
  // frame makes for it, and the rows' handlers.
  void Enlaza(std::vector<platform::widgets::Column> columnas);
  // The navigator, the search, the buttons and the frame's "MEnviaraDepart"
  // item to their handlers; after the frame built its popup menu.
  void Conecta();

  void TabDepartShow();
  void DataSourceDepartDataChange();
  void TotalesDepartamento();
  void DataSourceAsigDepartDataChange(platform::dbase::Table& tabla);
  void BMarcarDepartClick();
  void BDesmarcarDepartClick();
  void DBGridAsigDepartEnter();
  void DBGridAsigDepartExit();
  // The cell rules of the department lines grid.
  void DBGridAsigDepartCellChanged();
  void BCrearAsignaturasClick();
  void BReconstruirDepartClick();
  // Builds or extends department lines from assignment lines: departamento
  // empty, the current department's teachers' lines; a name, the lines whose
  // IDs gLineasSeleccionadas holds, for that department.
  void CrearLineasDepart(const std::string& departamento);
  // The rows marked in the frame's current grid go to the chosen department.
  void MEnviaraDepartClick();
  // The department the selection goes to; by default the search dialog
  // wwSearchDialogDepart over Depart.dbf. nullopt: the planner cancelled.
  std::function<std::optional<std::string>()> EligeDepartamento;

  // The exchange package (pagina_depart_paquete.cpp).
  void BExportarDepartClick();
  void BImportarDepartClick();

  platform::widgets::wwDBGrid* DBGridAsigDepart = nullptr;
  platform::widgets::wwDBGrid* DBGridProfesDepart = nullptr;

 private:
  void Construye();
  void FiltraDepartamento();
  void MarcaDepartamento(bool activa);
  std::optional<std::string> BuscaDepartamento();
  // The department package.
  void LineasDepartAMemoria();
  // Reads the package on database, checks it and takes it into the lines
  // and the teachers' grids; then guarda keeps it (false: it said why).
  // A refused package changes nothing and guarda does not run.
  void ImportaPaqueteDepart(const std::string& database, const std::function<bool()>& guarda);

  platform::dbase::DataSource DataSourceDepart;
  platform::dbase::DataSource DataSourceAsigDepart;
  platform::dbase::DataSource DataSourceProfList;
  std::vector<int> lineasSeleccionadas_;  // gLineasSeleccionadas: the lines sent to a department
};

}  // namespace dataentry

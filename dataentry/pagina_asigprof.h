#pragma once
// The "Asig. de prof." page of the data frame: the teachers' allocation rows
// of TablaAsigProf in DBGridAsigDeProf. Memory is the reference: the table is
// written again from the model every time the page shows, and a row the
// planner changes reaches its allocation record at once; the placeholder
// subject of a new row becomes "-" as the cursor moves on.
// Expects: as every PaginaMarco; an allocated model and TablaAsigProf. GUI thread.

#include "dataentry/pagina_marco.h"

namespace dataentry {

class PaginaAsigProf : public PaginaMarco {
 public:
  PaginaAsigProf(TMarcoDatos& marco, TDataMod& datos);

  // The tab "TabAsigProf" with its grid; the handlers of its grid and source.
  QWidget* Construye();
  void Conecta();
  platform::widgets::wwDBGrid* Rejilla() const { return DBGridAsigDeProf; }
  platform::dbase::DataSource& Fuente() { return DataSourceAsigProf; }

  void TabAsigProfShow();
  // The focus entered the page: the lines' filter goes, and the side windows.
  void TabAsigProfEnter();
  void DataSourceAsigProfDataChange(platform::dbase::Table& tabla);
  void DBGridAsigDeProfCellChanged();

 private:
  platform::widgets::wwDBGrid* DBGridAsigDeProf = nullptr;
  platform::dbase::DataSource DataSourceAsigProf;
};

}  // namespace dataentry

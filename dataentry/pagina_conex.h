#pragma once
// PaginaConex: the "Conex." page of the data frame. conex.dbf written from
// the engine's connections, and the lines of the connection under the
// cursor in the lines grid below it.
//
// Guarantees:
// - The page owns its lines grid, the data source over conex.dbf, its
//   navigator and the connection search; the lines grid shows the lines that
//   name the connection under the cursor in NCONFLEX when it is flexible, in
//   NCON otherwise.
// - What it needs of the frame (the current grid and tables, the edit
//   commands, the sort order of the lines) it reaches through TMarcoDatos's
//   public face.
// Expects: the frame and the data module outlive it. GUI thread.

#include <QWidget>

#include "dataentry/pagina_marco.h"
#include "platform/dbase/datasource.h"

class TDataMod;
class TMarcoDatos;
namespace platform::widgets {
class wwDBGrid;
}

namespace dataentry {

class PaginaConex : public QWidget, public PaginaMarco {
 public:
  PaginaConex(TMarcoDatos& marco, TDataMod& datos, QWidget* padre = nullptr);
  PaginaConex(const PaginaConex&) = delete;
  PaginaConex& operator=(const PaginaConex&) = delete;

  // The data source on conex.dbf and its handler, the navigator and the
  // search over it. The lines grid meets the frame's shared lines source
  // through the frame, as the entity pages' lines grids do.
  void Enlaza();

  void GrabarTablaConex();
  void TabConexShow();
  void wwNavButton42Click();
  // Another connection under the cursor: its lines, renumbered, their keys
  // resolved. A row being added names no connection yet and shows none.
  void DataSourceConexDataChange(platform::dbase::Table& conex, int campo);
  void FiltraLineasConex();

  platform::widgets::wwDBGrid* DBGridConex = nullptr;

 private:
  void Construye();
  void ConectaConex();

  platform::dbase::DataSource DataSourceConex;
};

}  // namespace dataentry

#pragma once
// The "Asignaturas" page of the data frame: every line of TablaAsig in
// DBGridAsig, in the page's order, under the quick filter (Draw3D8: one combo
// for subject, teacher, group, room and connection).
// Guarantees: a combo text picked or confirmed filters the lines by every
// non-empty combo at once, after the page is committed; while lines have
// errors the filter and the combos stay as they are. An edited line reaches
// its record at once; a row left half-typed is finished as the cursor moves
// on (the placeholder subject becomes "-", known hours get the default
// sessions).
// Expects: as every PaginaMarco; TablaAsig, its list tables and the lines of
// the model. GUI thread.

#include <QStringList>
#include <string>

#include "dataentry/datos/filtro_rapido.h"
#include "dataentry/pagina_marco.h"


namespace dataentry {

class ControlRepartoDias;

class PaginaAsig : public PaginaMarco {
 public:
  PaginaAsig(TMarcoDatos& marco, TDataMod& datos);

  // The tab "TabAsig" with the quick filter and the grid; the handlers of
  // its combos, grid and source.
  QWidget* Construye();
  void Conecta();
  platform::widgets::wwDBGrid* Rejilla() const { return DBGridAsig; }
  platform::dbase::DataSource& Fuente() { return DataSourceAsig; }
  // The quick filter's panel.
  QWidget* Cabecera() const { return Draw3D8; }

  void TabAsigShow();
  void DBGridAsigEnter();
  void DBGridAsigExit();
  // The quick filter stays in sight unless lines have errors.
  void MuestraFiltroAsig();
  void DataSourceAsigDataChange(platform::dbase::Table& tabla);
  void DBGridAsigCellChanged();
  // The wish of the line under the cursor to spread its sessions over days.
  void MuestraRepartoDias(platform::dbase::Table& tabla);
  ControlRepartoDias* RepartoDias() const { return RepartoDiasLinea; }

  // --- The quick filter -----------------------------------------------------------------
  void FiltroRapidoAsig();
  void CBFiltroChange();
  // The text of combo i, in the order of database::DataFrameHooks::Filtro (CP1252).
  std::string TextoFiltro(int i) const;
  // Every combo empty and the panel out of sight; no filter counts as applied.
  void VaciaFiltroRapido();

 private:
  TextosFiltroRapido TextosCombos() const;
  void PonTextosCombos(const TextosFiltroRapido& textos);
  void RellenaCombosFiltro();
  void RellenaCombo(const char* nombre, const QStringList& elementos);

  QWidget* Draw3D8 = nullptr;
  platform::widgets::wwDBGrid* DBGridAsig = nullptr;
  ControlRepartoDias* RepartoDiasLinea = nullptr;
  platform::dbase::DataSource DataSourceAsig;
  // The combo texts of the quick filter in force (all empty: none).
  TextosFiltroRapido filtroAplicado_;
};

}  // namespace dataentry

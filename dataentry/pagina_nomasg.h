#pragma once
// The "Nombres de asig" page of the data frame: the subject names of
// TablaNomAsg in DBGridNomAsg. A changed name reaches its record at once and
// the allocation rows that name it; an abbreviation another name holds is
// refused in its cell (regla_abrev.h); the activity flag of a name that
// lines use as their activity cannot be unticked.
// Expects: as every PaginaMarco; TablaNomAsg and the subject names of the
// model. GUI thread.

#include <optional>

#include "dataentry/pagina_marco.h"
#include "platform/widgets/entry.h"

namespace dataentry {

class ControlRepartoDias;

class PaginaNomAsg : public PaginaMarco {
 public:
  PaginaNomAsg(TMarcoDatos& marco, TDataMod& datos);

  // The tab "TabNomAsg" with its grid; the handlers of its source.
  QWidget* Construye();
  void Conecta();
  platform::widgets::wwDBGrid* Rejilla() const { return DBGridNomAsg; }
  platform::dbase::DataSource& Fuente() { return DataSourceNomAsg; }

  void TabNomAsgShow();
  void TabNomAsgExit();
  void DataSourceNomAsgDataChange(platform::dbase::Table& tabla);
  // Unticking the activity flag of a subject name that lines use is undone.
  void DBGridNomAsgFieldChanged(platform::dbase::Table& tabla, int campo);
  // The wish of the subject under the cursor to spread its sessions over days.
  void MuestraRepartoDias(platform::dbase::Table& tabla);
  ControlRepartoDias* RepartoDias() const { return RepartoDiasAsig; }

 private:
  platform::widgets::wwDBGrid* DBGridNomAsg = nullptr;
  ControlRepartoDias* RepartoDiasAsig = nullptr;
  platform::dbase::DataSource DataSourceNomAsg;
  std::optional<platform::widgets::ScopedEntryRule> reglaAbrev_;
};

}  // namespace dataentry

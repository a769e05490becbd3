#pragma once
// The entity listing on paper: every teacher, group or room of the working
// tables with its assignment lines, read straight from the working tables
// through master-detail links (entity → lines → subject name).
//
// Guarantees: entities print in the order the data frame's table shows
// them (its index); a teacher's and a group's lines are those naming it in
// PROF or GRUP, a room's those whose first room AULA0 is it (a room named
// only as an alternative lists nothing of that line). The form opens its
// three tables when it is made and closes them when it goes. Columns that
// do not fit go on further horizontal pages.
// Expects: the GUI thread; the working tables written.
#include <string>

#include "platform/dbase/table.h"
#include "printing/listados/informe_lista.h"

class QWidget;

class TFormEstructPr : public TInformeLista {
 public:
  enum class Entidad { Profes, Grupos, Aulas };

  // FormCreate: the paper step (owned by `owner`), header, columns and the
  // three tables, the entity table in the order of `indice` (the data
  // module's table's index now).
  TFormEstructPr(QWidget* owner, platform::dbase::Session& sesion, Entidad entidad, const std::string& indice);
  ~TFormEstructPr() override;  // FormDestroy

  platform::dbase::Table Table1;  // Prof.dbf, Grup.dbf or Aula.dbf
  platform::dbase::Table Table2;  // asig.DBF, the lines of Table1's entity
  platform::dbase::Table Table3;  // NomAsg.DBF, the name of Table2's subject

 private:
  void QRBeforePrint();
  void DetalleBeforePrint();
  void SubDetalleBeforePrint();

  Entidad entidad_;
  report::Label* LabelCentro = nullptr;
  report::Label* QRExprNombre = nullptr;
  report::Label* aulas_ = nullptr;
};

extern TFormEstructPr* FormEstructPr;

/*
 * Sets up the data module and keeps its tables pointed at the right folders. The constructor
 * copies file, database and index from Componentes() into each table, links and aliases them, and
 * binds the record-event rules; no table is opened there. Tables refer to a database by alias, so
 * moving to another template means closing its tables, redirecting the alias and declaring the
 * indexes again. Closing, configuring and looking up a component all walk the same list, so a
 * table missing from it would be passed over by each of them.
 */
#include "database/datamod.h"

#include <algorithm>
#include <utility>

#include "database/avisos.h"
#include "database/componentes.h"
#include "database/estado.h"
#include "database/tablas.h"
#include "platform/text/literal_cp1252.h"

namespace fs = std::filesystem;
using platform::dbase::Table;
using platform::dbase::TableEvents;

TDataMod* DataMod = nullptr;

namespace {

constexpr const char* kCarpetaPlantillas = "plantillas";
constexpr const char* kPlantillaInicial = "general";
constexpr const char* kCarpetaDepartamentos = "Departamentos";

// Any base other than PalvexPl gives the main alias; the departments alias belongs to no component
// and is never returned here.
const char* AliasDe(database::Base base) {
  return base == database::Base::PalvexPl ? kAliasPlantillas : kAliasPalvex;
}

}  // namespace

// --- TDatabase ------------------------------------------------------------------------

TDatabase::TDatabase(platform::dbase::Session& sesion, std::string nombre)
    : sesion_(sesion), nombre_(std::move(nombre)) {}

// carpeta is moved from first, so the alias has to be set from carpeta_ and not from the emptied
// parameter.
void TDatabase::Open(fs::path carpeta) {
  carpeta_ = std::move(carpeta);
  sesion_.setAlias(nombre_, carpeta_);
}

// --- TDataMod ---------------------------------------------------------------------------

TDataMod::TDataMod(fs::path carpetaPrograma)
    : Database(sesion_, kAliasPalvex),
      DatabasePlanti(sesion_, kAliasPlantillas),
      DatabaseDepart(sesion_, kAliasDepartamentos) {
  // Gives each table its alias by name only. The folders behind the aliases are set further down,
  // which is early enough because nothing is opened in between.
  for (const database::DefComponente& c : database::Componentes()) {
    Table& t = this->*c.tabla;
    t.setDatabaseName(AliasDe(c.base));
    t.setTableName(c.archivo);
    t.setIndexName(c.indice);
  }
  // The templates frame shows the subjects of the current level and course.
  TablaAsigCurPl.setMasterLink(TablaNivCurPl, "NIVCUR");
  Database.Open(carpetaPrograma);
  DatabaseDepart.Open(carpetaPrograma / kCarpetaDepartamentos);
  ApuntaPlantilla(carpetaPrograma / kCarpetaPlantillas / kPlantillaInicial);
  EnlazaReglas();
}

// Closes the tables while the whole module still exists. The session is the first member, so it is
// destroyed after the tables that use it.
TDataMod::~TDataMod() { CierraTablas(); }

void TDataMod::CierraTablas() {
  for (const database::DefComponente& c : database::Componentes()) (this->*c.tabla).close();
}

void TDataMod::ApuntaPlantilla(const fs::path& carpeta) {
  for (const database::DefComponente& c : database::Componentes()) {
    // An open table keeps its file when the alias moves, so without this the template tables would
    // go on showing the previous folder. They are left closed, and whoever needs them opens them
    // again. The Palvex tables are not touched.
    if (c.base == database::Base::PalvexPl) (this->*c.tabla).close();
  }
  DatabasePlanti.Open(carpeta);
  DeclaraIndicesPlantilla();
}

void TDataMod::DeclaraIndicesPlantilla() {
  for (const database::Tabla tabla : database::kTablasPlantilla) {
    const database::DefTabla& def = database::Definicion(tabla);
    sesion_.declareIndexes(kAliasPlantillas, def.nombre, def.indices);
  }
}

const database::DefComponente& TDataMod::Definicion(const Table& tabla) const {
  const auto& componentes = database::Componentes();
  // Compares addresses, not names: two components may share a file, and only the object itself
  // tells them apart. A Table that is not a member of this module, even one on the same file, ends
  // in the exception below.
  const auto es = [&](const database::DefComponente& c) { return &(this->*c.tabla) == &tabla; };
  const auto it = std::find_if(componentes.begin(), componentes.end(), es);
  if (it == componentes.end()) throw platform::dbase::Error("La tabla " + tabla.tableName() + platform::cp1252(" no es del módulo de datos."));
  return *it;
}

int TDataMod::VaciaTabla(Table& tabla) {
  try {
    // A separate table on the same alias and file does the emptying. It has no rules bound, so the
    // component's delete rules do not run, and the component's own cursor is not used. It goes out
    // of scope on both paths, before the message is shown.
    Table privada(sesion_);
    privada.setDatabaseName(tabla.databaseName());
    privada.setTableName(tabla.tableName());
    privada.emptyTable();
    return 1;
  } catch (const platform::dbase::Error& e) {
    database::AvisaError(e.what());
    return 0;
  }
}

void TDataMod::EnlazaReglas() {
  using Handler = TableEvents::Handler TableEvents::*;
  // One rule: the table, the event of that table and the method to run, all as pointers to
  // members, so that the list below can be constexpr and free of any instance.
  struct Regla {
    Table TDataMod::*tabla;
    Handler evento;
    void (TDataMod::*regla)(Table&);
  };
  // Both lines components share TablaLineaBeforeCancel, while their insert, new-record and delete
  // rules are separate. A rule is tied to the component, not to its file: other components open on
  // the same file do not run it.
  static constexpr Regla kReglas[] = {
      {&TDataMod::TablaNomAsg, &TableEvents::onNewRecord, &TDataMod::TablaNomAsgNewRecord},
      {&TDataMod::TablaNomAsg, &TableEvents::beforeDelete, &TDataMod::TablaNomAsgBeforeDelete},
      {&TDataMod::TablaProf, &TableEvents::onNewRecord, &TDataMod::TablaProfNewRecord},
      {&TDataMod::TablaProf, &TableEvents::beforeDelete, &TDataMod::TablaProfBeforeDelete},
      {&TDataMod::TablaGrup, &TableEvents::onNewRecord, &TDataMod::TablaGrupNewRecord},
      {&TDataMod::TablaGrup, &TableEvents::beforeDelete, &TDataMod::TablaGrupBeforeDelete},
      {&TDataMod::TablaAula, &TableEvents::onNewRecord, &TDataMod::TablaAulaNewRecord},
      {&TDataMod::TablaAula, &TableEvents::beforeDelete, &TDataMod::TablaAulaBeforeDelete},
      {&TDataMod::TablaAsig, &TableEvents::beforeInsert, &TDataMod::OrdenaLineaNuevaAsig},
      {&TDataMod::TablaAsig, &TableEvents::onNewRecord, &TDataMod::TablaAsigNewRecord},
      {&TDataMod::TablaAsig, &TableEvents::beforeDelete, &TDataMod::TablaAsigBeforeDelete},
      {&TDataMod::TablaAsig, &TableEvents::beforeCancel, &TDataMod::TablaLineaBeforeCancel},
      {&TDataMod::TablaAsigEstruct, &TableEvents::beforeInsert, &TDataMod::OrdenaLineaNuevaEstruct},
      {&TDataMod::TablaAsigEstruct, &TableEvents::onNewRecord, &TDataMod::TablaAsigEstructNewRecord},
      {&TDataMod::TablaAsigEstruct, &TableEvents::beforeDelete, &TDataMod::TablaAsigEstructBeforeDelete},
      {&TDataMod::TablaAsigEstruct, &TableEvents::beforeCancel, &TDataMod::TablaLineaBeforeCancel},
      {&TDataMod::TablaAsigProf, &TableEvents::onNewRecord, &TDataMod::TablaAsigProfNewRecord},
      {&TDataMod::TablaAsigProf, &TableEvents::beforeDelete, &TDataMod::TablaAsigProfBeforeDelete},
      {&TDataMod::TablaAsigProf, &TableEvents::beforeCancel, &TDataMod::TablaAsigProfBeforeCancel},
      {&TDataMod::TablaAsigDepart, &TableEvents::onNewRecord, &TDataMod::TablaAsigDepartNewRecord},
      {&TDataMod::TablaAsigDepart, &TableEvents::beforeDelete, &TDataMod::TablaAsigDepartBeforeDelete},
      {&TDataMod::TablaNomAsgPl, &TableEvents::onNewRecord, &TDataMod::TablaNomAsgPlNewRecord},
      {&TDataMod::TablaNomAsgPl, &TableEvents::beforePost, &TDataMod::TablaNomAsgPlBeforePost},
      {&TDataMod::TablaNivCurPl, &TableEvents::beforePost, &TDataMod::TablaNivCurPlBeforePost},
      {&TDataMod::TablaNivCurPl, &TableEvents::beforeDelete, &TDataMod::TablaNivCurPlBeforeDelete},
      {&TDataMod::TablaAsigCurPl, &TableEvents::onNewRecord, &TDataMod::TablaAsigCurPlNewRecord},
      {&TDataMod::TablaAsigCurPl, &TableEvents::beforePost, &TDataMod::TablaAsigCurPlBeforePost},
      {&TDataMod::TablaGrupList, &TableEvents::beforeDelete, &TDataMod::TablaGrupListBeforeDelete},
  };
  // The method pointer is copied into each handler, which also holds this; that ties the handlers
  // to this one object, and the class forbids copying. Each handler is assigned, so of two entries
  // for the same table and event the later would remain.
  for (const Regla& r : kReglas) {
    (this->*r.tabla).events.*r.evento = [this, regla = r.regla](Table& t) { (this->*regla)(t); };
  }
}

// Bound so that a delete on these components passes unchanged.
void TDataMod::TablaNivCurPlBeforeDelete(Table&) {}
// A delete through TablaGrupList runs this empty rule and not TablaGrupBeforeDelete, which is
// bound to TablaGrup alone.
void TDataMod::TablaGrupListBeforeDelete(Table&) {}

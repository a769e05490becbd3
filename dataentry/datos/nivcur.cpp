/*
 * Rebuilds the list of levels and courses from the groups table: the file is deleted and created
 * from its definition, then filled in one pass over the groups. A table error at either stage ends
 * in a message and a 0 result.
 */
#include "dataentry/datos/nivcur.h"

#include <set>
#include <string>

#include "database/avisos.h"
#include "database/datamod.h"
#include "database/tablas.h"
#include "dataentry/datos/controles_apagados.h"
#include "platform/dbase/dbase.h"
#include "platform/text/ansi.h"

using platform::dbase::Table;

namespace dataentry {
namespace {

// The keys seen so far, without regard to case.
class ClavesNivcur {
 public:
  // True the first time a key is offered.
  bool Nueva(const std::string& clave) { return vistas_.insert(platform::ansiUpper(clave)).second; }

 private:
  // Keys are kept in upper case, so "eso" and "ESO" count as one.
  std::set<std::string> vistas_;
};

void AnadeFila(Table& t, int n, const std::string& nivel, const std::string& curso) {
  t.append();
  t.field("N").setInteger(n);
  t.field("NIVEL").setString(nivel);
  t.field("CURSO").setString(curso);
  t.post();
}

void RehaceArchivo(TDataMod& datos) {
  // The table is closed first because its file is about to be deleted through a second table
  // object.
  datos.TablaNivCur.close();
  const database::DefTabla& def = database::Definicion(database::Tabla::NivCur);
  Table nueva(datos.Sesion());
  nueva.setDatabaseName(datos.TablaNivCur.databaseName());
  nueva.setTableName(datos.TablaNivCur.tableName());
  nueva.deleteTable();
  nueva.createTable(def.campos, def.indices);
}

void Llena(TDataMod& datos, int modo) {
  Table& nivcur = datos.TablaNivCur;
  nivcur.open();
  // A separate table object walks the groups, so the position and index of TablaGrupList are not
  // touched.
  Table grupos(datos.Sesion());
  grupos.setDatabaseName(datos.TablaGrupList.databaseName());
  grupos.setTableName(datos.TablaGrupList.tableName());
  grupos.setIndexName("ABREV");
  grupos.open();
  const ControlesApagados apagados(nivcur);
  ClavesNivcur claves;
  int n = 1;
  AnadeFila(nivcur, n++, "", "");
  for (grupos.first(); !grupos.eof(); grupos.next()) {
    const std::string nivel = grupos.record().asString("NIVEL");
    const std::string curso = grupos.record().asString("CURSO");
    // Levels and level-course pairs share one key set, so a group without a course adds no second
    // row for its level. With kConNiveles, groups ESO/1, eso/1 and ESO/"" give the empty row, ESO,
    // and ESO 1.
    if (modo == kConNiveles && claves.Nueva(nivel)) AnadeFila(nivcur, n++, nivel, "");
    if (claves.Nueva(nivel + curso)) AnadeFila(nivcur, n++, nivel, curso);
  }
}

}  // namespace

int CrearTablaNivCur(TDataMod& datos, int modo) {
  try {
    RehaceArchivo(datos);
    Llena(datos, modo);
    datos.TablaNivCur.first();
    return 1;
  } catch (const platform::dbase::Error& e) {
    database::AvisaError(e.what());
    return 0;
  }
}

}  // namespace dataentry

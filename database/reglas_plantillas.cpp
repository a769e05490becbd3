// The post rules of the curriculum templates: a new row may not repeat a
// course, a subject of the template, or a subject within its course.

#include <string>

#include "database/datamod.h"
#include "database/reglas_comun.h"
#include "engine/textoclave.h"
#include "platform/dbase/dbase.h"
#include "platform/ui/uihooks.h"
#include "platform/text/literal_cp1252.h"

using platform::dbase::Abort;
using platform::dbase::RecordFilter;
using platform::dbase::RecordView;
using platform::dbase::Table;

namespace {

bool Insertando(const Table& t) { return t.state() == Table::State::Insert; }

// Whether the template table holds a row with this key on the tag, among
// the rows the filter lets through.
bool ExisteEnPlantilla(platform::dbase::Session& sesion, const char* tabla, const char* indice,
                       const std::string& clave, const RecordFilter& filtro = nullptr) {
  Table privada(sesion);
  privada.setDatabaseName(kAliasPlantillas);
  privada.setTableName(tabla);
  privada.setIndexName(indice);
  privada.open();
  if (filtro) privada.setFilter(filtro);
  return privada.findKey(clave);
}

[[noreturn]] void RechazaDuplicado(const char* clave, const char* defecto) {
  char titulo[kLongTitulo];
  TextoClave("SAtencion", platform::cp1252("Atención"), titulo, sizeof titulo);
  TextoClave(clave, defecto, gMensaje);
  platform::ui().messageBox(titulo, gMensaje, platform::Icon::Warning, platform::Buttons::Ok);
  throw Abort();
}

void RechazaAsigRepetida() { RechazaDuplicado("SAsigExist", "Esta asignatura ya existe."); }

}  // namespace

void TDataMod::TablaNivCurPlBeforePost(Table& DataSet) {
  if (!Insertando(DataSet)) return;
  const std::string nivel = DataSet.field("NIVEL").asString();
  const std::string curso = DataSet.field("CURSO").asString();
  if (nivel.empty() || curso.empty()) return;
  const std::string clave = nivel + curso;
  if (ExisteEnPlantilla(Sesion(), "NivCurPl", "NIVCUR", clave)) {
    RechazaDuplicado("SCursoExist", "Este curso ya existe.");
  }
  DataSet.field("NIVCUR").setString(clave);
}

void TDataMod::TablaNomAsgPlBeforePost(Table& DataSet) {
  if (!Insertando(DataSet)) return;
  const std::string abrev = DataSet.field("ABREV").asString();
  if (abrev.empty()) return;
  if (ExisteEnPlantilla(Sesion(), "NomAsgPl", "ABREV", abrev)) RechazaAsigRepetida();
}

// The same subject may appear once in each level and course.
void TDataMod::TablaAsigCurPlBeforePost(Table& DataSet) {
  if (!Insertando(DataSet)) return;
  const std::string abrev = DataSet.field("ABREV").asString();
  if (abrev.empty()) return;
  const std::string curso = database::AbrevActual(TablaNivCurPl, "NIVCUR");
  const RecordFilter delCurso = [curso](const RecordView& fila) { return fila.asString("NIVCUR") == curso; };
  if (ExisteEnPlantilla(Sesion(), "AsigCurPl", "ABREV", abrev, delCurso)) RechazaAsigRepetida();
}

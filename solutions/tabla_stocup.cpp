/*
 * Rebuilds the room table from gAulas: closes and empties it, reopens it under its index and
 * appends the rows, giving up early if emptying fails.
 */
#include "solutions/tabla_stocup.h"

#include <algorithm>

#include "database/datamod.h"
#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "platform/dbase/errors.h"

namespace {

constexpr const char* kOcupada = "X";

}  // namespace

void RellenaSTOcup(TDataMod& datos, const std::vector<int>& libres) {
  platform::dbase::Table& t = datos.TablaSTOcup;
  t.close();
  if (!datos.VaciaTabla(t)) return;
  t.setIndexName("OCUP");
  t.open();
  t.disableControls();
  {
    CargaMasiva carga(datos);
    int n = 0;
    for (int j = 0; gAulas && j < gNumAulas && j < gMaxAulas; ++j) {
      const TEntidad& aula = gAulas[j];
      // A skipped slot does not advance n, so N runs 1, 2, 3 without gaps.
      if (aula.ID < 0 || aula.ID >= gMaxAulas) continue;
      t.append();
      t.field("N").setInteger(++n);
      t.field("ID").setInteger(aula.ID);
      // A free room's OCUP is left unset: with libres {2}, room 3 gets the mark and room 2 none.
      if (std::find(libres.begin(), libres.end(), aula.ID) == libres.end()) t.field("OCUP").setString(kOcupada);
      t.field("ABREV").setString(TextoCampo(aula.ABREV));
      t.field("NOMBRE").setString(TextoCampo(aula.NOMBRE));
      t.post();
    }
  }
  t.first();
  t.enableControls();
}

#include "database/filas_modelo.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "database/avisos.h"
#include "database/datamod.h"
#include "database/filas_comun.h"
#include "engine/busqueda.h"
#include "engine/cadenas.h"
#include "engine/condiciones.h"
#include "engine/modelo.h"
#include "platform/dbase/dbase.h"

using platform::dbase::RecordView;
using platform::dbase::Table;
using database::AbreComo;
using database::Entero;
using database::EscrituraMasiva;
using database::PonCondiciones;
using database::PonCuadro;
using database::PonTexto;

namespace {

// --- Allocation rows into AsigProf.DBF ------------------------------------------------

std::string Numero(const char* formato, int valor) {
  char texto[16];
  std::snprintf(texto, sizeof texto, formato, valor);
  return texto;
}

void EscribeAsigProf(Table& t, const TAsigProf& a, int n) {
  t.append();
  t.field("N").setInteger(n);
  t.field("ID").setInteger(a.ID);
  PonTexto(t, "ASIG", TextoCampo(a.ASIG));
  PonTexto(t, "NIVEL", TextoCampo(a.NIVEL));
  PonTexto(t, "CURSO", TextoCampo(a.CURSO));
  for (int k = 0; k < kColumnasAsigProf; ++k) {
    PonTexto(t, ("PR" + std::to_string(k + 1)).c_str(), TextoCampo(a.PR[k]));
    PonTexto(t, ("NGR" + std::to_string(k + 1)).c_str(), a.NGR[k] ? Numero("%d", a.NGR[k]) : std::string());
  }
  t.post();
}

}  // namespace

int GrabarTablaAsigProf(TDataMod& datos) {
  const EscrituraMasiva masiva(datos, {&datos.TablaAsigProf});
  if (!datos.VaciaTabla(datos.TablaAsigProf)) return 0;
  try {
    Table t(datos.Sesion());
    AbreComo(t, datos.TablaAsigProf);
    int n = 1;
    for (int i = 0; i < std::min(gNumAsigProf, gMaxAsigProf); ++i) {
      const TAsigProf& a = gAsigProf[i];
      if (a.ID < 0 || a.ID >= gMaxAsigProf) continue;
      gNumeroAsigProf[a.ID] = i + 1;
      EscribeAsigProf(t, a, n++);
    }
    return 1;
  } catch (const platform::dbase::Error& e) {
    database::AvisaError(e.what());
    return 0;
  }
}

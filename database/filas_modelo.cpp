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
#include "database/reglas_comun.h"
#include "engine/busqueda.h"
#include "engine/cadenas.h"
#include "engine/condiciones.h"
#include "engine/modelo.h"
#include "engine/validacion.h"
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
  datos.AsigProfReservadas.clear();  // the rows now are the allocations in memory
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

// --- Allocation rows into memory ------------------------------------------------------

namespace {

// A row whose subject is still the placeholder of a new row, or was
// removed, is no allocation.
bool SinAsignatura(std::string_view asig) { return asig.empty() || asig == "-" || asig == "."; }

void LiberaAsigProf(TAsigProf& a) {
  std::memset(&a, 0, sizeof a);
  a.ID = a.IdAsig = kVacio;
  std::fill(std::begin(a.IdProfes), std::end(a.IdProfes), kVacio);
}

void LeeColumnaProfesor(const RecordView& fila, TAsigProf& a, int k) {
  const std::string columna = std::to_string(k + 1);
  std::string abrev = fila.asString("PR" + columna);
  if (abrev == "*") abrev.clear();
  CopiaTexto(a.PR[k], abrev);
  gPNumBusqueda = &gNumProfes;
  const int profe = BuscaEntidad(gProfes, a.PR[k], -1);
  if (profe < 0 || profe >= gMaxProfes) return;
  a.IdProfes[k] = profe;
  a.NGR[k] = static_cast<std::int8_t>(Entero(fila, ("NGR" + columna).c_str()));
}

void LeeFilaAsigProf(Table& tabla, int indice, int) { LeerRegistroAsigProf(tabla.record(), indice); }

void VaciaAsigProf() {
  for (int i = 0; i < gMaxAsigProf; ++i) LiberaAsigProf(gAsigProf[i]);
  gNumAsigProf = 0;
}

}  // namespace

void LeerRegistroAsigProf(const RecordView& fila, int indice) {
  if (!gAsigProf || indice < 0 || indice >= gMaxAsigProf) return;
  TAsigProf& a = gAsigProf[indice];
  LiberaAsigProf(a);
  const std::string asig = fila.asString("ASIG");
  if (SinAsignatura(asig)) {
    gNumAsigProf = database::CuentaEnUso(gAsigProf, gMaxAsigProf - 1);
    return;
  }
  a.ID = indice;
  gNumeroAsigProf[indice] = Entero(fila, "N");
  CopiaTexto(a.ASIG, asig);
  const int asignatura = BuscaNomAsig(a.ASIG, -1);
  a.IdAsig = asignatura >= 0 && asignatura < gMaxNomAsig ? asignatura : kVacio;
  CopiaTexto(a.NIVEL, fila.asString("NIVEL"));
  CopiaTexto(a.CURSO, fila.asString("CURSO"));
  for (int k = 0; k < kColumnasAsigProf; ++k) LeeColumnaProfesor(fila, a, k);
  if (indice >= gNumAsigProf) gNumAsigProf = indice + 1;
}

int LeerTablaAsigProf(TDataMod& datos) {
  if (!gAsigProf) return 0;
  const database::LecturaFilas lectura{"AsigProf.DBF", gMaxAsigProf, database::SiempreLibre, LeeFilaAsigProf, false,
                                       VaciaAsigProf};
  const int leida = database::LeeFilas(datos, datos.TablaAsigProf, lectura);
  CompruebaAsigProf();
  database::ActualizaPaneles();
  return leida;
}

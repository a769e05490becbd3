/*
 * Copies teacher allocations and department lines between the model's arrays and their tables, in
 * both directions. A writer empties the table and appends one row for each record whose ID is in
 * range, numbering N from 1. A reader passes LeeFilas a function that frees the array and one that
 * fills a single record, which can also be called alone for one row. Rows hold names and records
 * also hold indices, so subjects and teachers must be in memory before these tables are read. A
 * name that matches nothing is kept as text with kVacio as its index.
 */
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
  // Room enough for a 32-bit int under "%d", at most 11 characters and the null; snprintf cuts a
  // longer text instead of overrunning.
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
    // A count of 0 is written as a blank, which Entero turns back into 0 when the column is text.
    PonTexto(t, ("NGR" + std::to_string(k + 1)).c_str(), a.NGR[k] ? Numero("%d", a.NGR[k]) : std::string());
  }
  t.post();
}

}  // namespace

int GrabarTablaAsigProf(TDataMod& datos) {
  datos.AsigProfReservadas.clear();  // the rows now are the allocations in memory
  // Declared outside the try block, so the private table is closed before the grids are switched
  // on again.
  const EscrituraMasiva masiva(datos, {&datos.TablaAsigProf});
  // Appending to a table that could not be emptied would mix old rows with new ones, so the copy
  // stops here.
  if (!datos.VaciaTabla(datos.TablaAsigProf)) return 0;
  try {
    Table t(datos.Sesion());
    AbreComo(t, datos.TablaAsigProf);
    int n = 1;
    for (int i = 0; i < std::min(gNumAsigProf, gMaxAsigProf); ++i) {
      const TAsigProf& a = gAsigProf[i];
      // Records without a usable ID get no row and do not use up a number: n moves on only when a
      // row is written.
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

// Zeroing is not enough for the references, since 0 is the index of a real record; they need
// kVacio to mean none.
void LiberaAsigProf(TAsigProf& a) {
  std::memset(&a, 0, sizeof a);
  a.ID = a.IdAsig = kVacio;
  std::fill(std::begin(a.IdProfes), std::end(a.IdProfes), kVacio);
}

// Relies on LeerRegistroAsigProf having freed the record. A '*' is stored as an empty name. For a
// teacher not found the name stays in PR, while IdProfes keeps kVacio and NGR keeps 0, so the
// row's group count is not taken.
void LeeColumnaProfesor(const RecordView& fila, TAsigProf& a, int k) {
  const std::string columna = std::to_string(k + 1);
  std::string abrev = fila.asString("PR" + columna);
  if (abrev == "*") abrev.clear();
  CopiaTexto(a.PR[k], abrev);
  const int profe = BuscaEntidad(gProfes, gNumProfes, a.PR[k], -1);
  if (profe < 0 || profe >= gMaxProfes) return;
  a.IdProfes[k] = profe;
  a.NGR[k] = static_cast<std::int8_t>(Entero(fila, ("NGR" + columna).c_str()));
}

// Fits the signature LeeFilas calls. The running order is ignored because the row's number comes
// from its N column.
void LeeFilaAsigProf(Table& tabla, int indice, int) { LeerRegistroAsigProf(tabla.record(), indice); }

// Frees up to the capacity and not just up to gNumAsigProf, so no old record survives beyond the
// count.
void VaciaAsigProf() {
  for (int i = 0; i < gMaxAsigProf; ++i) LiberaAsigProf(gAsigProf[i]);
  gNumAsigProf = 0;
}

}  // namespace

// Frees the record before looking at the subject, so reading again a row that has lost its subject
// removes the allocation.
void LeerRegistroAsigProf(const RecordView& fila, int indice) {
  if (!gAsigProf || indice < 0 || indice >= gMaxAsigProf) return;
  TAsigProf& a = gAsigProf[indice];
  LiberaAsigProf(a);
  const std::string asig = fila.asString("ASIG");
  if (SinAsignatura(asig)) {
    // The freed record may have been the last one in use, so the count is worked out anew.
    gNumAsigProf = database::CuentaEnUso(gAsigProf, gMaxAsigProf - 1);
    return;
  }
  a.ID = indice;
  gNumeroAsigProf[indice] = Entero(fila, "N");
  CopiaTexto(a.ASIG, asig);
  const int asignatura = BuscaNomAsig(a.ASIG, -1);
  // An answer outside the subject array becomes kVacio, so IdAsig never holds an index that cannot
  // be used.
  a.IdAsig = asignatura >= 0 && asignatura < gMaxNomAsig ? asignatura : kVacio;
  CopiaTexto(a.NIVEL, fila.asString("NIVEL"));
  CopiaTexto(a.CURSO, fila.asString("CURSO"));
  for (int k = 0; k < kColumnasAsigProf; ++k) LeeColumnaProfesor(fila, a, k);
  // The count is the highest index in use plus one, gaps included: with 5 in use, reading index 7
  // makes it 8, while reading index 3 leaves it at 5.
  if (indice >= gNumAsigProf) gNumAsigProf = indice + 1;
}

int LeerTablaAsigProf(TDataMod& datos) {
  if (!gAsigProf) return 0;
  // Any record may be handed out because VaciaAsigProf frees them all before the first row is
  // read. The false means '*' rows get no special treatment.
  const database::LecturaFilas lectura{"AsigProf.DBF", gMaxAsigProf, database::SiempreLibre, LeeFilaAsigProf, false,
                                       VaciaAsigProf};
  const int leida = database::LeeFilas(datos, datos.TablaAsigProf, lectura);
  // Runs even when the table could not be read, and before the panels are laid out again, since
  // they depend on the errors it finds.
  CompruebaAsigProf();
  database::ActualizaPaneles();
  return leida;
}

// --- Department lines -----------------------------------------------------------------

int gNumeroAsigDepart[gMaxAsigDepart];

namespace {

// Columns count from 1 and k from 0: "PR" with k = 0 gives "PR1".
std::string Columna(const char* campo, int k) { return campo + std::to_string(k + 1); }

void EscribeAsigDepart(Table& t, const TAsigDepart& a, int n) {
  t.append();
  t.field("N").setInteger(n);
  t.field("ID").setInteger(a.ID);
  PonTexto(t, "DEPART", TextoCampo(a.DEPART));
  t.field("MARCA").setBoolean(a.MARCA != 0);
  PonTexto(t, "ASIG", TextoCampo(a.ASIG));
  PonTexto(t, "NIVEL", TextoCampo(a.NIVEL));
  PonTexto(t, "CURSO", TextoCampo(a.CURSO));
  PonTexto(t, "NHORAS", TextoCampo(a.NHORAS));
  PonTexto(t, "SESI", TextoCampo(a.SESI));
  // A null TIPO is written as an empty text, not as a character of value 0; the reader turns an
  // empty text back into null.
  PonTexto(t, "TIPO", a.TIPO ? std::string(1, a.TIPO) : std::string());
  t.field("NGRUPOS").setInteger(a.NGRUPOS);
  t.field("THORAS").setInteger(a.THORAS);
  PonTexto(t, "GRUPOS", TextoCampo(a.GRUPOS));
  t.field("PROFINDET").setBoolean(a.PROFINDET != 0);
  for (int k = 0; k < kColumnasAsigProf; ++k) {
    PonTexto(t, Columna("PR", k).c_str(), TextoCampo(a.PR[k]));
    // Unlike in the allocation rows, a count of 0 is written here as "0".
    PonTexto(t, Columna("NGR", k).c_str(), std::to_string(a.NGR[k]));
    PonTexto(t, Columna("GR", k).c_str(), TextoCampo(a.GR[k]));
  }
  t.post();
}

void LiberaAsigDepart(TAsigDepart& a) {
  a = TAsigDepart{};
  a.ID = a.IdAsig = kVacio;
  std::fill(std::begin(a.IdProfes), std::end(a.IdProfes), kVacio);
}

void VaciaAsigDepart() {
  for (int i = 0; i < gMaxAsigDepart; ++i) LiberaAsigDepart(gAsigDepart[i]);
  gNumAsigDepart = 0;
}

// Only a teacher found by name counts: the '*' pattern answer names none.
int ProfesorDe(const char* abrev) {
  const int profe = BuscaEntidad(gProfes, gNumProfes, abrev, -1);
  return profe >= 0 && profe < gMaxProfes ? profe : kVacio;
}

// Unlike LeeColumnaProfesor, it takes the group count and the groups even when the teacher is
// unknown, so a line can carry groups with no teacher found.
void LeeColumnaDepart(const RecordView& fila, TAsigDepart& a, int k) {
  CopiaTexto(a.PR[k], fila.asString(Columna("PR", k)));
  a.IdProfes[k] = ProfesorDe(a.PR[k]);
  a.NGR[k] = Entero(fila, Columna("NGR", k).c_str());
  CopiaTexto(a.GR[k], fila.asString(Columna("GR", k)));
}

void LeeFilaAsigDepart(Table& tabla, int indice, int) { LeerRegistroAsigDepart(tabla.record(), indice); }

}  // namespace

int GrabarTablaAsigDepart(TDataMod& datos) {
  // Checked before anything is cleared: without the array in memory, the table and its reserved
  // rows stay as they are.
  if (!gAsigDepart) return 0;
  datos.AsigDepartReservadas.clear();  // the rows now are the department lines in memory
  const EscrituraMasiva masiva(datos, {&datos.TablaAsigDepart});
  if (!datos.VaciaTabla(datos.TablaAsigDepart)) return 0;
  try {
    Table t(datos.Sesion());
    AbreComo(t, datos.TablaAsigDepart);
    int n = 1;
    for (int i = 0; i < std::min(gNumAsigDepart, gMaxAsigDepart); ++i) {
      const TAsigDepart& a = gAsigDepart[i];
      if (a.ID < 0 || a.ID >= gMaxAsigDepart) continue;
      gNumeroAsigDepart[i] = n;
      EscribeAsigDepart(t, a, n++);
    }
    return 1;
  } catch (const platform::dbase::Error& e) {
    database::AvisaError(e.what());
    return 0;
  }
}

void LeerRegistroAsigDepart(const RecordView& fila, int indice) {
  if (!gAsigDepart || indice < 0 || indice >= gMaxAsigDepart) return;
  const std::string asig = fila.asString("ASIG");
  // Returns before the record is freed, so a single row without a subject leaves it unchanged. In
  // a whole-table read VaciaAsigDepart has already freed it.
  if (SinAsignatura(asig)) return;
  TAsigDepart& a = gAsigDepart[indice];
  LiberaAsigDepart(a);
  a.ID = indice;
  gNumeroAsigDepart[indice] = Entero(fila, "N");
  a.MARCA = fila.asBoolean("MARCA") ? 1 : 0;
  CopiaTexto(a.DEPART, fila.asString("DEPART"));
  CopiaTexto(a.ASIG, asig);
  const int asignatura = BuscaNomAsig(a.ASIG, -1);
  a.IdAsig = asignatura >= 0 && asignatura < gMaxNomAsig ? asignatura : kVacio;
  CopiaTexto(a.NIVEL, fila.asString("NIVEL"));
  CopiaTexto(a.CURSO, fila.asString("CURSO"));
  CopiaTexto(a.NHORAS, fila.asString("NHORAS"));
  CopiaTexto(a.SESI, fila.asString("SESI"));
  const std::string tipo = fila.asString("TIPO");
  a.TIPO = tipo.empty() ? '\0' : tipo[0];
  a.NGRUPOS = Entero(fila, "NGRUPOS");
  a.THORAS = static_cast<std::int32_t>(fila.asFloat("THORAS"));  // whole hours: the fraction is cut off
  CopiaTexto(a.GRUPOS, fila.asString("GRUPOS"));
  a.PROFINDET = fila.asBoolean("PROFINDET") ? 1 : 0;
  for (int k = 0; k < kColumnasAsigProf; ++k) LeeColumnaDepart(fila, a, k);
  // Only ever raises the count; VaciaAsigDepart is what sets it back to 0.
  if (indice >= gNumAsigDepart) gNumAsigDepart = indice + 1;
}

int LeerTablaAsigDepart(TDataMod& datos) {
  if (!gAsigDepart) return 0;
  Table& t = datos.TablaAsigDepart;
  // The filter is lifted for the read because the array is freed first: lines hidden by it would
  // otherwise vanish from memory.
  const platform::dbase::RecordFilter filtro = t.filter();
  // A closed table has no place to return to, which 0 stands for.
  const platform::dbase::Bookmark fila = t.active() ? t.bookmark() : 0;
  if (filtro) t.clearFilter();
  const database::LecturaFilas lectura{"AsigDepart.DBF", gMaxAsigDepart, database::SiempreLibre, LeeFilaAsigDepart,
                                       false, VaciaAsigDepart};
  // LeeFilas turns table errors into a message and a 0, so the filter and the cursor are put back
  // after a failed read too.
  const int leida = database::LeeFilas(datos, t, lectura);
  if (filtro) t.setFilter(filtro);
  // Comes after the filter, since setting a filter can move the cursor.
  if (fila && t.active()) t.goToBookmark(fila);
  return leida;
}

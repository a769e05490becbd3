// The new-record rules: a new row takes the first free slot of its memory
// array as ID and gets its defaults.

#include <charconv>
#include <optional>
#include <string>

#include "database/datamod.h"
#include "database/estado.h"
#include "database/filas_modelo.h"
#include "database/marcodatos_hooks.h"
#include "database/reglas_comun.h"
#include "engine/modelo.h"
#include "platform/dbase/dbase.h"

using platform::dbase::Abort;
using platform::dbase::Table;
using Pestana = database::DataFrameHooks::Pestana;
using Filtro = database::DataFrameHooks::Filtro;

namespace {

using database::AbandonaAlta;
using database::AlzaBanderas;
using database::LlenandoRegistro;
using database::PrimerHueco;

// New subject names take their background colour from the palette by N,
// over its first 23 colours.
constexpr int kColoresNuevaAsig = 23;
// Lies within the eight brush styles that LeerRegistroNomAsg accepts; a style outside them would
// be read back as 0.
constexpr int kEstiloFondoNuevaAsig = 4;
constexpr int kPasoNumeroEntidad = 10;
constexpr int kCeldasCuadro = 200;  // CUAD1 and CUAD2 of a new entity
constexpr int kMaxConexionFiltro = 999;
// The allocation and department readers take this text as "no subject yet" and leave such a row
// without a record.
constexpr const char* kAsigNueva = ".";
constexpr const char* kAulaComodin = "*";

void Pon(Table& t, const char* campo, std::string_view valor) { t.field(campo).setString(valor); }
void PonEntero(Table& t, const char* campo, long long valor) { t.field(campo).setInteger(valor); }

// The remainder is taken twice because in C++ it keeps the sign of n, and a negative index would
// fall outside the palette. N 5 gives entry 5, 23 gives 0, and -1 gives (-1 + 23) % 23 = 22.
std::int32_t ColorNuevaAsig(int n) {
  const int entrada = ((n % kColoresNuevaAsig) + kColoresNuevaAsig) % kColoresNuevaAsig;
  return gPaleta[entrada];
}

// The colour fields of a new subject name (working table or template).
void PonColoresNuevaAsig(Table& t, int n) {
  PonEntero(t, "POND", 1);
  Pon(t, "COLORFONDO", std::to_string(ColorNuevaAsig(n)));
  PonEntero(t, "ESTILOFOND", kEstiloFondoNuevaAsig);
  Pon(t, "COLORFUENT", "0");
}

// A connection number typed in full: digits only, nothing else.
std::optional<int> NumeroConexion(const std::string& texto) {
  // The parse must end exactly at the end of the text, so "12a" is refused, as are an empty text
  // and a number too big for int. Leading blanks are refused too, which is why the callers trim
  // first. The range is not checked here.
  int n = 0;
  const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
  if (error != std::errc() || fin != texto.data() + texto.size()) return std::nullopt;
  return n;
}

// --- Teachers, groups and rooms --------------------------------------------------------

struct AltaEntidad {
  // What differs between the three entity tables. AltaDeEntidad calls defectos while the row is
  // still being filled and leer once it is posted.
  TEntidad** array;
  int capacidad;
  void (*defectos)(Table&);
  void (*leer)(const platform::dbase::RecordView&, int);
};

// Free records are skipped, so a number left in one does not count. With no record in use the
// result is 0. The array must be allocated: AltaDeEntidad has already left through AbandonaAlta
// when it is not.
int MayorNumero(const TEntidad* array, int capacidad) {
  int mayor = 0;
  for (int i = 0; i < capacidad; ++i) {
    if (array[i].ID != kVacio && array[i].N > mayor) mayor = array[i].N;
  }
  return mayor;
}

void DefectosProf(Table& t) {
  PonEntero(t, "MAXHDIA", gMaxHorasDia);
  PonEntero(t, "MINHDIA", gMinHorasDia);
}

void DefectosGrup(Table& t) {
  PonEntero(t, "MAXALUM", 0);
  Pon(t, "BANDAH", "0");
}

void DefectosAula(Table& t) { PonEntero(t, "MAXALUM", 0); }

// Unlike the line rules, this one posts the row at once and reads it into memory, so the slot is
// taken by the record itself and needs no reservation. Every refusal comes before the record is
// touched.
void AltaDeEntidad(TDataMod& datos, Table& t, const AltaEntidad& tipo) {
  if (datos.CargaMasiva) return;
  if (gNoNuevosNomasgProfGrupAula) throw Abort();
  const TEntidad* array = *tipo.array;
  const int hueco = PrimerHueco(array, tipo.capacidad);
  // The file can be full while memory still has a free slot, so both are tested. AbandonaAlta
  // throws, and hueco is therefore a valid index below this line.
  if (hueco < 0 || t.recordCount() >= tipo.capacidad) AbandonaAlta(t);
  // The destructor puts RegistroNuevo back to -1 on each way out, the Abort of a failed post
  // included.
  const LlenandoRegistro llenando(datos, hueco);
  // The new number goes past the highest one in use and does not fill gaps: with 10, 20 and 35 it
  // is 45, and the first entity gets 10. The same number serves as the provisional abbreviation.
  const int n = MayorNumero(array, tipo.capacidad) + kPasoNumeroEntidad;
  PonEntero(t, "N", n);
  PonEntero(t, "ID", hueco);
  Pon(t, "ABREV", std::to_string(n));
  tipo.defectos(t);
  const std::string vacio(kCeldasCuadro, '.');
  Pon(t, "CUAD1", vacio);
  Pon(t, "CUAD2", vacio);
  // The hook is null until the data frame registers itself; the row is then created without the
  // reload.
  if (database::DataFrameHooks* marco = datos.MarcoDatos()) marco->ActualizarVentanaPref();
  // A row that cannot be posted stops here, before the flags are raised and before the slot is
  // marked used.
  if (!t.post()) throw Abort();
  AlzaBanderas();
  tipo.leer(t.record(), hueco);
}

// --- Assignment lines ------------------------------------------------------------------

struct FiltroCampo {
  Filtro filtro;
  const char* campo;
};
// The connection filter is not in this list because its field depends on the number typed;
// PonConexion chooses it.
constexpr FiltroCampo kFiltrosLinea[] = {
    {Filtro::Asig, "ASIG"}, {Filtro::Prof, "PROF"}, {Filtro::Grup, "GRUP"}, {Filtro::Aula, "AULA0"}};

// Only the check uses the trimmed text; the field receives the combo's text as shown. A text that
// is no number, or one outside 1..999 such as "0" or "1000", leaves both connection fields
// untouched.
void PonConexion(Table& t, const std::string& texto) {
  const std::optional<int> n = NumeroConexion(database::Recortado(texto));
  if (!n || *n < 1 || *n > kMaxConexionFiltro) return;
  Pon(t, ConexionFlexible(*n) ? "NCONFLEX" : "NCON", texto);
}

// A new line on the Asignaturas tab starts with what the quick filters show.
void PrerrellenoFiltros(Table& t, const database::DataFrameHooks& marco) {
  // A blank filter writes nothing, so the default subject set just before by the caller survives
  // unless the subject filter has text.
  for (const FiltroCampo& f : kFiltrosLinea) {
    const std::string texto = marco.TextoFiltro(f.filtro);
    if (!database::Recortado(texto).empty()) Pon(t, f.campo, texto);
  }
  const std::string conexion = marco.TextoFiltro(Filtro::Conex);
  if (!database::Recortado(conexion).empty()) PonConexion(t, conexion);
}

// A new line on an entity tab belongs to the entity shown.
void PrerrellenoEntidad(TDataMod& datos, Table& t, Pestana pestana) {
  // AbrevActual gives an empty text when the entity's table is closed or has no rows, and the
  // field is then written empty.
  switch (pestana) {
    case Pestana::Profes:
      Pon(t, "PROF", database::AbrevActual(datos.TablaProf));
      return;
    case Pestana::Grupos:
      Pon(t, "GRUP", database::AbrevActual(datos.TablaGrup));
      return;
    case Pestana::Aulas: {
      const std::string aula = database::AbrevActual(datos.TablaAula);
      Pon(t, "AULA0", aula);
      // The other four places are emptied so that the line starts with the room shown and no
      // other.
      for (const char* campo : {"AULA1", "AULA2", "AULA3", "AULA4"}) Pon(t, campo, "");
      if (aula == kAulaComodin) PonEntero(t, "AULAN", kIndeterminado);
      return;
    }
    case Pestana::Conex: {
      const std::string conexion = database::AbrevActual(datos.TablaConex);
      const std::optional<int> n = NumeroConexion(database::Recortado(conexion));
      // A text that does not parse as a number goes to NCON unchanged.
      Pon(t, n && ConexionFlexible(*n) ? "NCONFLEX" : "NCON", conexion);
      return;
    }
    case Pestana::Otra:
      return;
  }
}

// Reserved slots count as free here. This only answers whether memory has room; the slot of a new
// line comes from ReservaHueco.
int HuecoLinea() { return PrimerHueco(gLineas, gMaxLineas); }

}  // namespace

void TDataMod::TablaNomAsgNewRecord(Table& DataSet) {
  if (CargaMasiva) return;
  if (gNoNuevosNomasgProfGrupAula) throw Abort();
  const int hueco = PrimerHueco(gNomAsig, gMaxNomAsig);
  if (hueco < 0) AbandonaAlta(DataSet);
  const LlenandoRegistro llenando(*this, 1);
  // N follows the row count, not the slot: with 4 rows the new one is 5 and takes palette entry 5,
  // whatever ID it gets.
  const int n = DataSet.recordCount() + 1;
  NActual = n;
  PonEntero(DataSet, "N", n);
  PonEntero(DataSet, "ID", hueco);
  PonColoresNuevaAsig(DataSet, n);
  // The row stays in insert mode; the record is filled when the tab is read.
  gEstadoDocumento.TablaReescrita();
}

void TDataMod::TablaProfNewRecord(Table& DataSet) {
  AltaDeEntidad(*this, DataSet, {&gProfes, gMaxProfes, DefectosProf, LeerRegistroProf});
}

void TDataMod::TablaGrupNewRecord(Table& DataSet) {
  AltaDeEntidad(*this, DataSet, {&gGrupos, gMaxGrupos, DefectosGrup, LeerRegistroGrup});
}

void TDataMod::TablaAulaNewRecord(Table& DataSet) {
  AltaDeEntidad(*this, DataSet, {&gAulas, gMaxAulas, DefectosAula, LeerRegistroAula});
}

// The order changes only if the table already has a row and memory has a free line, since without
// one the insert would be abandoned anyway.
void TDataMod::OrdenaLineaNuevaAsig(Table& DataSet) {
  if (CargaMasiva || HuecoLinea() < 0) return;
  if (DataSet.recordCount() + 1 > 1) DataSet.setIndexName("N");
}

void TDataMod::OrdenaLineaNuevaEstruct(Table& DataSet) {
  if (CargaMasiva || HuecoLinea() < 0) return;
  DataSet.setIndexName("N");
}

void TDataMod::TablaAsigNewRecord(Table& DataSet) {
  if (CargaMasiva) return;
  // The row is not posted here and its record stays free in memory, so without the reservation a
  // second new row could get the same slot. With 0 and 1 in use and 2 reserved, the next is 3.
  // Cancelling the insert or deleting the row gives the slot back.
  const int hueco = database::ReservaHueco(gLineas, gMaxLineas, LineasReservadas);
  if (hueco < 0) AbandonaAlta(DataSet);
  const LlenandoRegistro llenando(*this, hueco);
  NActual = DataSet.recordCount() + 1;
  PonEntero(DataSet, "N", NActual);
  PonEntero(DataSet, "ID", hueco);
  Pon(DataSet, "ASIG", kAsigNueva);
  if (const database::DataFrameHooks* marco = MarcoDatos()) PrerrellenoFiltros(DataSet, *marco);
  AlzaBanderas();
}

void TDataMod::TablaAsigEstructNewRecord(Table& DataSet) {
  if (CargaMasiva) return;
  const int hueco = database::ReservaHueco(gLineas, gMaxLineas, LineasReservadas);
  if (hueco < 0) AbandonaAlta(DataSet);
  const LlenandoRegistro llenando(*this, hueco);
  // The number is the current NActual, not a fresh count as in TablaAsigNewRecord.
  PonEntero(DataSet, "N", NActual);
  PonEntero(DataSet, "ID", hueco);
  Pon(DataSet, "ASIG", kAsigNueva);
  if (const database::DataFrameHooks* marco = MarcoDatos()) {
    PrerrellenoEntidad(*this, DataSet, marco->PestanaActiva());
  }
  AlzaBanderas();
}

void TDataMod::TablaAsigProfNewRecord(Table& DataSet) {
  if (CargaMasiva) return;
  const int hueco = database::ReservaHueco(gAsigProf, gMaxAsigProf, AsigProfReservadas);
  if (hueco < 0) AbandonaAlta(DataSet);
  const LlenandoRegistro llenando(*this, hueco);
  if (TablaNomAsgList.active()) TablaNomAsgList.first();
  NActual = DataSet.recordCount() + 1;
  PonEntero(DataSet, "N", NActual);
  PonEntero(DataSet, "ID", hueco);
  Pon(DataSet, "ASIG", kAsigNueva);
  AlzaBanderas();
}

void TDataMod::TablaAsigDepartNewRecord(Table& DataSet) {
  if (CargaMasiva) return;
  // The slot stays the row's until the row has a subject and is read.
  const int hueco = database::ReservaHueco(gAsigDepart, gMaxAsigDepart, AsigDepartReservadas);
  if (hueco < 0) AbandonaAlta(DataSet);
  const LlenandoRegistro llenando(*this, 1);
  // A positive NActual is kept as the number; the row count is used only when there is none.
  if (NActual < 1) NActual = DataSet.recordCount() + 1;
  PonEntero(DataSet, "N", NActual);
  DataSet.field("MARCA").setBoolean(true);
  Pon(DataSet, "DEPART", database::AbrevActual(TablaDepart, "DEP"));
  PonEntero(DataSet, "ID", hueco);
  Pon(DataSet, "ASIG", kAsigNueva);
  // Posting stores the row with its ID and defaults before anything is typed; edit then reopens it
  // so that the user can go on filling it.
  if (!DataSet.post()) throw Abort();
  DataSet.edit();
  AlzaBanderas();
}

// --- Templates: no bulk-load check, no flags ---------------------------------------------

void TDataMod::TablaNomAsgPlNewRecord(Table& DataSet) {
  // Templates take N from NActual as it stands, so it must hold the wanted number before the
  // insert.
  PonEntero(DataSet, "N", NActual);
  PonColoresNuevaAsig(DataSet, NActual);
}

void TDataMod::TablaAsigCurPlNewRecord(Table& DataSet) {
  PonEntero(DataSet, "N", NActual);
  Pon(DataSet, "NIVCUR", database::AbrevActual(TablaNivCurPl, "NIVCUR"));
}

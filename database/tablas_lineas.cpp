// Assignment lines between asig.dbf and the model: one table of columns
// with their conversions both ways, the whole-table copies and the one-row
// reader with its write-back.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "database/avisos.h"
#include "database/datamod.h"
#include "database/filas_comun.h"
#include "database/filas_modelo.h"
#include "database/reglas_comun.h"
#include "engine/busqueda.h"
#include "engine/cadenas.h"
#include "engine/claves.h"
#include "engine/modelo.h"
#include "engine/preferencias.h"
#include "engine/validacion.h"
#include "platform/dbase/dbase.h"

using platform::dbase::RecordView;
using platform::dbase::Table;

namespace {

using database::Entero;
using database::EnteroDeTexto;
using database::PonTexto;

// The largest number that fits the three characters of NCON and NCONFLEX.
constexpr int kMaxConexionTexto = 999;
// Must agree with the number of rooms a line holds and with the AULA0..AULA4 columns, because the
// loops below index both with it.
constexpr int kAulas = 5;
constexpr const char* kCamposAula[kAulas] = {"AULA0", "AULA1", "AULA2", "AULA3", "AULA4"};

// Sixteen characters are enough for any 32-bit int, sign and closing null included. With "%03d", 7
// gives "007".
std::string NumeroTablasLineas(const char* formato, int valor) {
  char texto[16];
  std::snprintf(texto, sizeof texto, formato, valor);
  return texto;
}

// A value outside the limits becomes an empty text and so a blank column: with "%03d" and 1..999,
// 7 gives "007", while 0 and 1000 give nothing.
std::string EnRango(const char* formato, int valor, int desde, int hasta) {
  return valor >= desde && valor <= hasta ? NumeroTablasLineas(formato, valor) : std::string();
}

// A number typed in a text column, kept only inside its range.
std::int16_t NumeroEnRango(std::string_view texto, int hasta) {
  const int valor = EnteroDeTexto(database::Recortado(texto));
  // The range is tested on the int, before the cast. After it, 65543 would have wrapped to 7 and
  // passed for a valid number.
  return static_cast<std::int16_t>(valor >= 1 && valor <= hasta ? valor : kVacio);
}

// In the one-character columns a null character in the line and an empty text in the table stand
// for each other, in both directions.
std::string Caracter(char c) { return c ? std::string(1, c) : std::string(); }
char PrimerCaracter(std::string_view texto) { return texto.empty() ? '\0' : texto.front(); }

// The display number N of the record at indice, or kVacio when there is none.
int NumeroDe(const TEntidad* array, int capacidad, int indice) {
  return array && indice >= 0 && indice < capacidad ? array[indice].N : kVacio;
}

// Looks at the first character alone, while AulaConComodin accepts a '*' at any position of any
// room.
bool EmpiezaPorComodin(std::string_view texto) { return !texto.empty() && texto.front() == '*'; }

// The wildcard is tested before the index, so a teacher text starting with '*' gives
// kIndeterminado whatever IdProfe holds.
int ProfN(const TLineaAsig& l) {
  if (EmpiezaPorComodin(TextoCampo(l.PROF))) return kIndeterminado;
  return NumeroDe(gProfes, gMaxProfes, l.IdProfe);
}

int AulasLlenas(const TLineaAsig& l) {
  return static_cast<int>(std::count_if(std::begin(l.AULA), std::end(l.AULA),
                                        [](const auto& aula) { return aula[0] != '\0'; }));
}

bool AulaConComodin(const TLineaAsig& l) {
  return std::any_of(std::begin(l.AULA), std::end(l.AULA),
                     [](const auto& aula) { return TextoCampo(aula).find('*') != std::string_view::npos; });
}

int BuscaAula(const char* abrev) {
  return BuscaEntidad(gAulas, gNumAulas, abrev, -1);
}

// A '*' or two or more rooms leave the room undetermined. With one room, the search only tells
// whether its abbreviation is known; the number itself comes from the record at IdAula. It looks
// at AULA[0], which is where EmpaquetaAulas puts a single room.
int AulaN(const TLineaAsig& l) {
  if (AulaConComodin(l) || AulasLlenas(l) >= 2) return kIndeterminado;
  const int existe = BuscaAula(l.AULA[0]);
  if (existe < 0 || existe >= gMaxAulas) return kVacio;
  return NumeroDe(gAulas, gMaxAulas, l.IdAula);
}

// --- The columns ------------------------------------------------------------------------

// One column of asig.dbf: how the whole write fills it from the line, and
// how the one-row reader takes it into the line (null: never read).
struct ColumnaLinea {
  const char* campo;
  std::string (*escribe)(const TLineaAsig& l);
  void (*lee)(std::string_view texto, TLineaAsig& l);
};

// Takes the buffer by reference to the array, so its size travels with it and the entries below
// need not state it.
template <std::size_t N>
void Copia(char (&destino)[N], std::string_view texto) {
  CopiaTexto(destino, texto);
}

// Writing and reading walk this same table, so a column added here is handled both ways. Numbers
// change form on the way: NCON 7 is written as "007" and read back as 7, and a NALUM of 0 is
// written as a blank. N, ID, PROFN, GRUPN and AULAN are missing because EscribeLinea sets them
// itself.
constexpr ColumnaLinea kColumnas[] = {
    {"ASIG", [](const TLineaAsig& l) { return std::string(TextoCampo(l.ASIG)); },
     [](std::string_view t, TLineaAsig& l) { Copia(l.ASIG, t); }},
    {"GRUP", [](const TLineaAsig& l) { return std::string(TextoCampo(l.GRUP)); },
     [](std::string_view t, TLineaAsig& l) { Copia(l.GRUP, t); }},
    {"PROF", [](const TLineaAsig& l) { return std::string(TextoCampo(l.PROF)); },
     [](std::string_view t, TLineaAsig& l) { Copia(l.PROF, t); }},
    {"AULA0", [](const TLineaAsig& l) { return std::string(TextoCampo(l.AULA[0])); },
     [](std::string_view t, TLineaAsig& l) { Copia(l.AULA[0], t); }},
    {"AULA1", [](const TLineaAsig& l) { return std::string(TextoCampo(l.AULA[1])); },
     [](std::string_view t, TLineaAsig& l) { Copia(l.AULA[1], t); }},
    {"AULA2", [](const TLineaAsig& l) { return std::string(TextoCampo(l.AULA[2])); },
     [](std::string_view t, TLineaAsig& l) { Copia(l.AULA[2], t); }},
    {"AULA3", [](const TLineaAsig& l) { return std::string(TextoCampo(l.AULA[3])); },
     [](std::string_view t, TLineaAsig& l) { Copia(l.AULA[3], t); }},
    {"AULA4", [](const TLineaAsig& l) { return std::string(TextoCampo(l.AULA[4])); },
     [](std::string_view t, TLineaAsig& l) { Copia(l.AULA[4], t); }},
    {"ACTIV", [](const TLineaAsig& l) { return std::string(TextoCampo(l.ACTIV)); },
     [](std::string_view t, TLineaAsig& l) { Copia(l.ACTIV, t); }},
    {"EDIFICIO", [](const TLineaAsig& l) { return Caracter(l.EDIFICIO); },
     [](std::string_view t, TLineaAsig& l) { l.EDIFICIO = PrimerCaracter(t); }},
    {"NALUM", [](const TLineaAsig& l) { return l.NALUM ? NumeroTablasLineas("%d", l.NALUM) : std::string(); },
     [](std::string_view t, TLineaAsig& l) { l.NALUM = static_cast<std::int16_t>(EnteroDeTexto(t)); }},
    {"NHORAS", [](const TLineaAsig& l) { return std::string(TextoCampo(l.NHORAS)); },
     [](std::string_view t, TLineaAsig& l) { Copia(l.NHORAS, t); }},
    {"SESI", [](const TLineaAsig& l) { return std::string(TextoCampo(l.SESI)); },
     [](std::string_view t, TLineaAsig& l) { Copia(l.SESI, t); }},
    {"TIPO", [](const TLineaAsig& l) { return Caracter(l.TIPO); },
     [](std::string_view t, TLineaAsig& l) { l.TIPO = PrimerCaracter(t); }},
    {"NCON", [](const TLineaAsig& l) { return EnRango("%03d", l.NCON, 1, kMaxConexionTexto); },
     [](std::string_view t, TLineaAsig& l) { l.NCON = NumeroEnRango(t, kMaxConexionTexto); }},
    {"NCONFLEX", [](const TLineaAsig& l) { return EnRango("%03d", l.NCONFLEX, 1, kMaxConexionTexto); },
     [](std::string_view t, TLineaAsig& l) { l.NCONFLEX = NumeroEnRango(t, kMaxConexionTexto); }},
    {"NIVELCON", [](const TLineaAsig& l) { return EnRango("%d", l.NIVELCON, 1, kMaxNivelConexion); },
     [](std::string_view t, TLineaAsig& l) { l.NIVELCON = NumeroEnRango(t, kMaxNivelConexion); }},
    {"SESICON", [](const TLineaAsig& l) { return std::string(TextoCampo(l.SESICON)); },
     [](std::string_view t, TLineaAsig& l) { Copia(l.SESICON, t); }},
};

void EscribeLinea(Table& t, const TLineaAsig& l, int n) {
  t.append();
  t.field("N").setInteger(n);
  t.field("ID").setInteger(l.ID);
  for (const ColumnaLinea& c : kColumnas) PonTexto(t, c.campo, c.escribe(l));
  database::PonCondiciones(t, l.condiciones);
  database::PonCuadro(t, l.cuadro);
  // These three are worked out from the line and the records in memory, so teachers, groups and
  // rooms must be up to date before the lines are written.
  t.field("PROFN").setInteger(ProfN(l));
  t.field("GRUPN").setInteger(NumeroDe(gGrupos, gMaxGrupos, l.IdGrupo));
  t.field("AULAN").setInteger(AulaN(l));
  t.post();
}

// --- Reading one row ------------------------------------------------------------------

// A free line keeps its conditions, grid and wish to spread its sessions
// over days: they are edited in memory only.
void VaciaLineaSalvoPreferencias(TLineaAsig& l) {
  // The parts to keep are copied out, the whole line is zeroed, and they are copied back. A member
  // added to the line is therefore cleared unless it is saved here as well.
  TCondicionesPref condiciones;
  TCuadroPref cuadro;
  std::memcpy(condiciones, l.condiciones, sizeof condiciones);
  std::memcpy(cuadro, l.cuadro, sizeof cuadro);
  // Has to be read from the line before the memset wipes it.
  const int repartoDias = PesoRepartoDias(l);
  std::memset(&l, 0, sizeof l);
  std::memcpy(l.condiciones, condiciones, sizeof condiciones);
  std::memcpy(l.cuadro, cuadro, sizeof cuadro);
  PonPesoRepartoDias(l, repartoDias);
  // Zero is a valid slot, so after the memset a cleared index would point at the first record.
  // kVacio marks it as pointing at none.
  l.ID = l.IdAsig = l.IdGrupo = l.IdProfe = l.IdAula = l.IdActiv = kVacio;
  l.NCON = l.NCONFLEX = l.NIVELCON = kVacio;
}

// Lets through real slots only, 0 up to just below kIndeterminado. Anything else becomes kVacio,
// so the callers have a single value for not found.
int Resuelto(int id) { return id >= 0 && id < kIndeterminado ? id : kVacio; }

int BuscaEn(TEntidad* array, int cuenta, const char* abrev) {
  return Resuelto(BuscaEntidad(array, cuenta, abrev, -1));
}

// No room gives kVacio, and two rooms or a '*' give kIndeterminado. Only a single plain
// abbreviation is looked up, in AULA[0], so the rooms must have been packed before.
int IdAula(const TLineaAsig& l) {
  const int llenas = AulasLlenas(l);
  if (llenas == 0) return kVacio;
  if (llenas >= 2 || AulaConComodin(l)) return kIndeterminado;
  return Resuelto(BuscaAula(l.AULA[0]));
}

// Searches the subject names, groups, teachers and rooms in memory, so those have to be loaded
// before the lines. An abbreviation that is not found leaves kVacio.
void ResuelveClaves(TLineaAsig& l) {
  l.IdAsig = Resuelto(BuscaNomAsig(l.ASIG, -1));
  l.IdGrupo = BuscaEn(gGrupos, gNumGrupos, l.GRUP);
  l.IdProfe = EmpiezaPorComodin(TextoCampo(l.PROF)) ? kIndeterminado : BuscaEn(gProfes, gNumProfes, l.PROF);
  // Must run before IdAula: a row with its only room in AULA2 has an empty AULA[0] until it is
  // packed.
  EmpaquetaAulas(l);
  l.IdAula = IdAula(l);
  l.IdActiv = Resuelto(BuscaNomAsig(l.ACTIV, -1));
}

// The connection numbers a typed short number ("7") is written back in
// full ("007"), as the grid shows them.
constexpr std::pair<const char*, std::int16_t TLineaAsig::*> kConexiones[] = {{"NCON", &TLineaAsig::NCON},
                                                                              {"NCONFLEX", &TLineaAsig::NCONFLEX}};

// The current row takes the line's packed rooms, its resolved indices and
// its connection numbers in full.
void EscribeNormalizada(Table& tabla, int indice) {
  // Writes to whatever row the table stands on, so the caller must have it on the row that belongs
  // to indice.
  const TLineaAsig* l = DameLinea(indice);
  if (!l || !tabla.active() || tabla.isEmpty()) return;
  try {
    // A row already being edited or inserted is used as it is; one that is only being browsed must
    // first be put into editing, and a refusal leaves it untouched.
    if (tabla.state() == Table::State::Browse && !tabla.edit()) return;
    // All five columns are written, also the empty ones, so a room moved forward by the packing
    // does not stay behind in its old column.
    for (int k = 0; k < kAulas; ++k) PonTexto(tabla, kCamposAula[k], TextoCampo(l->AULA[k]));
    tabla.field("GRUPN").setInteger(l->IdGrupo);
    tabla.field("PROFN").setInteger(l->IdProfe);
    tabla.field("AULAN").setInteger(l->IdAula);
    // A number that was not accepted is kVacio, and its column keeps the text it had.
    for (const auto& [campo, numero] : kConexiones)
      if (l->*numero != kVacio) PonTexto(tabla, campo, NumeroTablasLineas("%03d", l->*numero));
    tabla.post();
  } catch (const platform::dbase::Error& e) {
    // Drops the half-made edit, so the table does not stay in editing after the error.
    tabla.cancel();
    database::AvisaError(e.what());
  }
}


// Each row read is written back normalised, as a row typed in the grid is.
void LeeFilaAsig(Table& tabla, int indice, int) {
  // Reading comes first because the write-back takes its values from the line in memory, not from
  // the row.
  LeerRegistroAsig(tabla.record(), indice);
  EscribeNormalizada(tabla, indice);
}

// Goes through all the slots up to gMaxLineas, not just those counted. The count restarts at 0 and
// LeerRegistroAsig raises it again as the rows come in.
void VaciaLineas() {
  for (int i = 0; i < gMaxLineas; ++i) {
    if (TLineaAsig* l = DameLinea(i)) VaciaLineaSalvoPreferencias(*l);
  }
  gNumLineas = 0;
}

}  // namespace

// Moves the filled rooms to the front and keeps their order: "", "A1", "", "B2", "" becomes "A1",
// "B2" and three empty ones. A room only moves to a lower position, so none is overwritten before
// it has been read.
void EmpaquetaAulas(TLineaAsig& l) {
  int destino = 0;
  for (int k = 0; k < kAulas; ++k) {
    if (l.AULA[k][0] == '\0') continue;
    if (k != destino) std::memcpy(l.AULA[destino], l.AULA[k], sizeof l.AULA[k]);
    ++destino;
  }
  // Without this the moved rooms would also remain in their old places and be counted twice.
  for (int k = destino; k < kAulas; ++k) std::memset(l.AULA[k], 0, sizeof l.AULA[k]);
}

// Fills the line at indice from one row. A slot with no line, or a row whose table has no SESICON
// column, leaves the line as it was.
void LeerRegistroAsig(const RecordView& fila, int indice) {
  TLineaAsig* l = DameLinea(indice);
  if (!l || indice < 0 || indice >= gMaxLineas || !fila.structure().find("SESICON")) return;
  if (TDatosLinea* d = DameDatosLinea(indice)) d->numero = Entero(fila, "N");
  // Has to come before the ID and the columns are set, because it zeroes them.
  VaciaLineaSalvoPreferencias(*l);
  l->ID = indice;
  for (const ColumnaLinea& c : kColumnas) c.lee(fila.asString(c.campo), *l);
  // Works on the texts the loop above has just copied into the line.
  ResuelveClaves(*l);
  // The count is the highest slot in use plus one, and this function never lowers it: reading slot
  // 4 into an empty model gives 5.
  if (indice >= gNumLineas) gNumLineas = indice + 1;
}

void NormalizarFilaAsig(TDataMod& datos, Table& tabla, int indice) {
  // During a bulk load or a validation the row is left alone; LeeFilaAsig does its own write-back
  // while the table is being read.
  if (datos.CargaMasiva || datos.Validando) return;
  const database::EscrituraMasiva masiva(datos, {});
  EscribeNormalizada(tabla, indice);
}

int GrabarTablaAsig(TDataMod& datos) {
  datos.LineasReservadas.clear();  // the rows now are the lines in memory
  const database::EscrituraMasiva masiva(datos, {&datos.TablaAsig, &datos.TablaAsigEstruct, &datos.TablaAsigEditSes});
  if (!datos.VaciaTabla(datos.TablaAsig)) return 0;
  try {
    Table t(datos.Sesion());
    database::AbreComo(t, datos.TablaAsig);
    // Counts the rows written, so skipped slots leave no gap in N: lines in slots 0 and 2 become
    // rows 1 and 2.
    int n = 1;
    for (int i = 0; i < std::min(gNumLineas, gMaxLineas); ++i) {
      const TLineaAsig* l = DameLinea(i);
      if (!l || l->ID < 0 || l->ID >= gMaxLineas) continue;
      if (TDatosLinea* d = DameDatosLinea(l->ID)) d->numero = i + 1;
      EscribeLinea(t, *l, n++);
    }
  } catch (const platform::dbase::Error& e) {
    database::AvisaError(e.what());
    return 0;
  }
  if (datos.TablaAsig.active()) datos.TablaAsig.first();
  return 1;
}

// Returns 0 without the line array or when the table cannot be opened, 1 with memory untouched
// when the table is empty and has no filter, and otherwise what LeeFilas returns.
int LeerTablaAsig(TDataMod& datos) {
  if (!gLineas) return 0;
  Table& t = datos.TablaAsig;
  try {
    if (!t.active()) t.open();
    t.flushBuffers();
    // The delete rule has emptied the record of every row deleted, so an
    // empty table leaves memory as it is.
    if (t.isEmpty() && !t.filtered()) return 1;
  } catch (const platform::dbase::Error& e) {
    database::AvisaError(e.what());
    return 0;
  }
  // A filter would hide rows from the reading, so it is taken off and put back afterwards. It must
  // be saved before clearFilter.
  const platform::dbase::RecordFilter filtro = t.filter();
  t.clearFilter();
  const database::LecturaFilas lectura{"asig.dbf", gMaxLineas, database::SiempreLibre, LeeFilaAsig, false, VaciaLineas};
  const int leida = database::LeeFilas(datos, t, lectura);
  if (filtro) t.setFilter(filtro);
  // These steps need the complete set of lines, so they wait until the whole table has been read.
  AsignaClav();
  CompletarAsigProf();
  database::ActualizaPaneles();
  return leida;
}

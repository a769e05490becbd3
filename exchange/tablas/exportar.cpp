/*
 * Writes the open timetable out as dBASE tables, taking names from the working tables on disk and
 * sessions from the engine's arrays. One entry point copies the working tables to a folder and
 * cleans the copies; the other adds to the tables of PTEMP and ends by recording the counting mode
 * in the INI file. Both fill SOLUC through the same routine, which borrows the data module's
 * TablaSoluc and points it at the target folder. Table errors thrown by the helpers are caught in
 * the two entry points, which close TablaSoluc, show the message and return 0.
 */
#include "exchange/tablas/exportar.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "database/avisos.h"
#include "database/datamod.h"
#include "database/tablas_trabajo.h"
#include "engine/anillos.h"
#include "engine/claves.h"
#include "engine/entidades_sesion.h"
#include "engine/modelo.h"
#include "engine/nombresdias.h"
#include "exchange/tablas/dias_horas_export.h"
#include "exchange/tablas/tablas_intercambio.h"
#include "platform/files/files.h"
#include "platform/ini/inifile.h"
#include "platform/ui/uihooks.h"

namespace exchange {
namespace {

namespace fs = std::filesystem;
using platform::dbase::Table;

constexpr char kIndeterminado[] = "*";
constexpr char kSeccionIni[] = "Transformadores";
constexpr char kClaveMediasHoras[] = "MediasHoras";
constexpr char kTablaSoluc[] = "Soluc.dbf";
// The working tables copied into "Export", as the program folder names them.
constexpr const char* kCopiados[] = {"nomasg.dbf", "prof.dbf", "grup.dbf", "aula.dbf", "asig.dbf", "soluc.dbf"};
// The copies that must not hold the '*' teacher or room.
constexpr const char* kSinIndeterminado[] = {"prof", "aula"};

// Whether SOLUC counts half hours (the exchange tables of PTEMP in
// half-hour mode) or hours.
enum class Cuenta { Horas, MediasHoras };

// ---- one row per session ----

const char* Abrev(TEntidad* entidades, int cuenta, int i) {
  // An index outside the array gives null, which PonTexto takes as "leave the field unset".
  return i >= 0 && i < cuenta ? entidades[i].ABREV : nullptr;
}

void PonTexto(Table& t, const char* campo, const char* texto) {
  if (texto) t.field(campo).setString(texto);
}

void PonGrupo(Table& t, int i) {
  if (i < 0 || i >= gNumGrupos) return;
  TEntidad& g = gGrupos[i];
  t.field("CODGRUPO").setString(g.ABREV);
  t.field("TURNO").setString(g.TURNO());
  t.field("NIVEL").setString(g.NIVEL());
  t.field("CURSO").setString(g.CURSO());
  t.field("GRUPO").setString(g.GRUPO());
}

// The slot of a piece within its day, from 0; an unplaced piece counts as
// laid from the first half of an hour, one piece after another.
int RanuraDelDia(const TSesion& s) {
  // For an unplaced session of three pieces the slots are 0, 1, 2, so in half-hour mode its pieces
  // count 2, 0, 1.
  if (s.posicion < 0) return s.desplSegmento;
  return s.posicion % (2 * gHorasDia);
}

double Sesiones(const TSesion& s, Cuenta cuenta) {
  constexpr double kMedia = 0.5;
  // longitud is in half hours: 3 gives 1.5.
  if (cuenta == Cuenta::Horas) return s.longitud * kMedia;
  // Adding 2 keeps the slot's parity, which is what SesionesMediaHora looks at: an even slot is
  // the first half of an hour.
  return SesionesMediaHora(RanuraDelDia(s) + 2, s.desplSegmento, s.segmentos);
}

void EscribeSesion(Table& t, const TSesion& s, double sesiones, bool conTarea) {
  t.append();
  PonTexto(t, "ASIG", s.asig >= 0 && s.asig < gNumNomAsig ? gNomAsig[s.asig].ABREV : nullptr);
  PonTexto(t, "PROF", Abrev(gProfes, gNumProfes, ProfSesion(s)));
  PonGrupo(t, GrupSesion(s));
  PonTexto(t, "AULA", Abrev(gAulas, gNumAulas, AulaSesion(s)));
  if (conTarea) t.field("TAREA").setString(gLineas[s.linea].ACTIV);
  const bool puesta = s.posicion >= 0;
  // Positions run through the days with 2 * gHorasDia slots each. With gHorasDia 12, position 27
  // is day 27 / 24 + 1 = 2 and slot 3, so HORA is (3 + 2) * 0.5 = 2.5.
  t.field("DIA").setInteger(puesta ? s.posicion / (2 * gHorasDia) + 1 : 0);
  t.field("HORA").setFloat(puesta ? (RanuraDelDia(s) + 2) * 0.5 : 0.0);
  t.field("SESIONES").setFloat(sesiones);
  t.field("NALUM").setString(std::to_string(s.alumnos));
  // Only frame 1 is written as "1"; any other value goes out as "0".
  t.field("MARCO").setString(s.marco == 1 ? "1" : "0");
  t.post();
}

// TablaSoluc pointed at carpeta, emptied and filled. A piece counted with
// the one before it (SESIONES 0) gives no row.
bool LlenaSoluc(TDataMod& datos, const fs::path& carpeta, Cuenta cuenta, bool conTarea) {
  // The table must be closed and pointed at carpeta before VaciaTabla runs, or the emptying would
  // hit the table it was set to before. It stays pointed at carpeta afterwards.
  Table& t = datos.TablaSoluc;
  t.close();
  t.setDatabaseName(platform::cp1252FromPath(carpeta));
  t.setTableName(kTablaSoluc);
  if (!datos.VaciaTabla(t)) return false;
  t.open();
  // gUltimaSesion is the index of the last session, not a count, so the loop includes it.
  for (int i = 0; i <= gUltimaSesion; ++i) {
    const TSesion& s = gSesiones[i];
    if (!EsMiembroReal(s)) continue;
    const double sesiones = Sesiones(s, cuenta);
    // Comparing with 0 is exact here, since the values are 0, 1, 2 or multiples of 0.5.
    if (sesiones != 0) EscribeSesion(t, s, sesiones, conTarea);
  }
  t.close();
  return true;
}

// ---- Export ----

bool CreaCarpetaAvisando(const fs::path& carpeta) {
  if (CreaCarpeta(carpeta)) return true;
  database::AvisaError(database::TextoConValores("SErrorCrearCarpeta", "No se pudo crear la carpeta %s.",
                                                 {platform::cp1252FromPath(carpeta)}));
  return false;
}

bool CopiaTablas(const fs::path& programa, const fs::path& destino) {
  for (const char* nombre : kCopiados) {
    // The lookup ignores case. A working table that is not found is skipped without failing the
    // export, and the copy keeps the name the file has on disk.
    const std::optional<fs::path> origen = platform::findNoCase(programa / nombre);
    if (origen && !CopiarArchivo(destino / origen->filename(), *origen)) return false;
  }
  return true;
}

void QuitaIndeterminados(TDataMod& datos, const fs::path& carpeta, const char* tabla) {
  // A copy that does not exist has nothing to clean. Only the table in carpeta is opened, so the
  // working table keeps its '*' row.
  if (!ArchivoTabla(carpeta, tabla)) return;
  Table t(datos.Sesion());
  t.setDatabaseName(platform::cp1252FromPath(carpeta));
  t.setTableName(tabla);
  t.open();
  const auto indeterminado = [](const platform::dbase::RecordView& r) { return r.asString("ABREV") == kIndeterminado; };
  while (t.locate(indeterminado)) t.deleteRecord();
  t.close();
}

// ---- the names of PTEMP ----

struct CampoCopiado {
  const char* destino;
  const char* origen;
};

// A working table whose names a table of PTEMP takes: rows whose key is new
// there, the '*' row left out where it means "any".
struct Nombres {
  TablaIntercambio destino;
  // A pointer to member lets the static list name the source table without being tied to one
  // TDataMod object.
  Table TDataMod::*origen;
  bool sinIndeterminado;
  std::vector<CampoCopiado> campos;  // the first is the key
};

const std::vector<Nombres>& TablasDeNombres() {
  // For subjects and groups the flag is false, so a '*' row there is copied like any other. The
  // key field must stay first in each list, because AnadeNombres compares the rows by it.
  static const std::vector<Nombres> tablas = {
      {TablaIntercambio::AsigNomt, &TDataMod::TablaNomAsg, false,
       {{"COD", "ABREV"}, {"NOMBRE", "NOMBRE"}, {"CODLARGO", "ABREV8"}}},
      {TablaIntercambio::GruposT, &TDataMod::TablaGrup, false,
       {{"ABREV", "ABREV"}, {"TURNO", "TURNO"}, {"NIVEL", "NIVEL"}, {"CURSO", "CURSO"}, {"GRUPO", "GRUPO"}}},
      {TablaIntercambio::ProfT, &TDataMod::TablaProf, true,
       {{"ABREV", "ABREV"}, {"NOMBRE", "NOMBRE"}, {"DEPART", "DEPART"}}},
      {TablaIntercambio::AulaT, &TDataMod::TablaAula, true,
       {{"ABREV", "ABREV"}, {"NOMBRE", "NOMBRE"}, {"EDIFICIO", "EDIFICIO"}}},
  };
  return tablas;
}

// Collects the keys already in the table, so that each later check needs no new scan.
std::set<std::string> Claves(Table& t, const char* campo) {
  std::set<std::string> claves;
  for (t.first(); !t.eof(); t.next()) claves.insert(t.field(campo).asString());
  return claves;
}

void AnadeNombres(TDataMod& datos, const fs::path& ptemp, const Nombres& n) {
  const std::string nombre = Definicion(n.destino).nombre;
  if (!ArchivoTabla(ptemp, nombre)) return;
  const Table& componente = datos.*n.origen;
  // A separate Table walks the same file, so the data module's component is neither opened nor
  // moved here; it only lends its folder and name.
  Table origen(datos.Sesion());
  origen.setDatabaseName(componente.databaseName());
  origen.setTableName(componente.tableName());
  origen.open();
  Table destino(datos.Sesion());
  destino.setDatabaseName(platform::cp1252FromPath(ptemp));
  destino.setTableName(nombre);
  destino.open();
  std::set<std::string> claves = Claves(destino, n.campos.front().destino);
  for (origen.first(); !origen.eof(); origen.next()) {
    const std::string clave = origen.field(n.campos.front().origen).asString();
    // insert both tests and records the key, so repeats within the source are dropped too: with A
    // already in PTEMP, source rows A, B, B append a single B.
    if ((n.sinIndeterminado && clave == kIndeterminado) || !claves.insert(clave).second) continue;
    destino.append();
    // A field missing on either side is skipped, so tables with fewer columns still take the names
    // they have room for.
    for (const CampoCopiado& c : n.campos)
      if (destino.findField(c.destino) && origen.findField(c.origen))
        destino.field(c.destino).setString(origen.field(c.origen).asString());
    destino.post();
  }
}

// SOLUC of PTEMP takes the working table's layout, then the sessions.
bool EscribeSolucPtemp(TDataMod& datos, const fs::path& ptemp) {
  const std::optional<fs::path> trabajo = platform::findNoCase(datos.CarpetaPrograma() / "SOLUC.DBF");
  const std::string nombre = Definicion(TablaIntercambio::Soluc).nombre;
  // An existing SOLUC is overwritten under the name it already has, which avoids a second file
  // differing only in case; otherwise a new name is formed.
  const fs::path destino = ArchivoTabla(ptemp, nombre).value_or(ptemp / (nombre + ".DBF"));
  // The copy brings the working rows along with the layout, and LlenaSoluc then empties them.
  // Without a working table nothing is copied and the file in PTEMP is used as it stands.
  if (trabajo && !CopiarArchivo(destino, *trabajo)) return false;
  return LlenaSoluc(datos, ptemp, gMediasHoras ? Cuenta::MediasHoras : Cuenta::Horas, true);
}

template <std::size_t N>
std::string Texto(const char (&buffer)[N]) {
  // The length is bounded by the buffer, so a text that fills it with no closing zero is not read
  // past its end.
  return std::string(buffer, ::strnlen(buffer, N));
}

void ActualizaDiasHorasDelModelo(const fs::path& ptemp) {
  std::vector<HoraExportada> horas;
  // Half-hour rows are passed in both modes, because ActualizaDiasHoras does the skipping. The
  // second bound keeps the index inside the table, and index 0 selects the first time frame.
  for (int p = 0; p < 2 * gHorasDia && p < kFilasHoras; ++p) {
    const TFilaHoras& f = gTablaHoras[0][p];
    horas.push_back({Texto(f.etiqueta), Texto(f.inicio), Texto(f.duracion), f.minutoInicio, f.minutosDuracion});
  }
  std::vector<std::string> dias;
  // The day count is capped at kDiasSemana, so NombreDia is not asked for a day beyond the week.
  for (int d = 0; d < std::min(gNumDias, kDiasSemana); ++d) dias.emplace_back(NombreDia(d));
  ActualizaDiasHoras(ptemp, horas, dias, gMediasHoras != 0);
}

bool EscribeMediasHoras() {
  const fs::path ini = RutaIniPrograma();
  if (platform::IniFile(ini).writeInteger(kSeccionIni, kClaveMediasHoras, gMediasHoras ? 1 : 0)) return true;
  database::AvisaError(database::TextoConValores("SErrorEscribirArchivo", "No se pudo escribir el archivo %s.",
                                                 {platform::cp1252FromPath(ini)}));
  return false;
}

}  // namespace

int Exportar(TDataMod& datos) {
  const platform::BusyCursor reloj;
  const fs::path exportacion = CarpetaExport();
  // The copies come first: the cleaning and the filling below work on the files this step puts in
  // the folder.
  if (!CreaCarpetaAvisando(exportacion) || !CopiaTablas(datos.CarpetaPrograma(), exportacion)) return 0;
  try {
    for (const char* tabla : kSinIndeterminado) QuitaIndeterminados(datos, exportacion, tabla);
    return LlenaSoluc(datos, exportacion, Cuenta::Horas, false) ? 1 : 0;
  } catch (const platform::dbase::Error& e) {
    // The error may have come while TablaSoluc was open on the export folder, so it is closed
    // before the message is shown.
    datos.TablaSoluc.close();
    database::AvisaError(e.what());
    return 0;
  }
}

int Exportar2(TDataMod& datos) {
  const platform::BusyCursor reloj;
  const fs::path ptemp = CarpetaPtemp();
  if (!CreaCarpetaAvisando(ptemp)) return 0;
  try {
    // Names go in before the sessions, whose rows refer to subjects, groups, teachers and rooms by
    // the same abbreviations.
    for (const Nombres& n : TablasDeNombres()) AnadeNombres(datos, ptemp, n);
    if (!EscribeSolucPtemp(datos, ptemp)) return 0;
    ActualizaDiasHorasDelModelo(ptemp);
  } catch (const platform::dbase::Error& e) {
    datos.TablaSoluc.close();
    database::AvisaError(e.what());
    return 0;
  }
  // The mode is written last, so a run that failed on a table leaves the INI setting as it was.
  return EscribeMediasHoras() ? 1 : 0;
}

}  // namespace exchange

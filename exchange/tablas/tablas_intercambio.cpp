/*
 * Describes the exchange tables as data and works out where they and the program's INI file lie.
 * Construye assembles every layout into one map, which Definicion builds at its first call and
 * then serves by reference. The path functions hang their names on the program folder without
 * regard to case, except CarpetaPtemp, which asks the platform layer. ArchivoTabla finds a table's
 * file in whichever folder the caller gives it, and only CreaCarpeta changes the disk.
 */
#include "exchange/tablas/tablas_intercambio.h"

#include <initializer_list>
#include <map>
#include <system_error>

#include "database/tablas_trabajo.h"
#include "platform/files/files.h"

namespace exchange {

using database::DefTabla;

namespace {

using platform::dbase::FieldDef;

// The column kinds of the layouts below, through the dBASE layer's factories.
FieldDef C(const char* nombre, int ancho) { return platform::dbase::characterField(nombre, ancho); }
FieldDef S(const char* nombre) { return platform::dbase::smallIntegerField(nombre); }
FieldDef I(const char* nombre) { return platform::dbase::integerField(nombre); }
FieldDef F(const char* nombre) { return platform::dbase::floatField(nombre); }
FieldDef L(const char* nombre) { return platform::dbase::logicalField(nombre); }

// The empty third member is the index list, so a layout has no index unless its builder adds one,
// as Conex does.
DefTabla Layout(const char* nombre, std::initializer_list<FieldDef> campos) { return {nombre, campos, {}}; }

// A dBASE header holds ten characters of a field name: the school system's
// own code and period number are stored under their first ten.
constexpr char kArchivoIni[] = "Velmarin.ini";

// The full name has eleven characters and loses its last. Code that reads or writes the column
// must use this constant, as the long name is not in the layout.
constexpr const char* kAbrevItaca = "ABREV_ITAC";    // ABREV_ITACA
// The full name has twelve characters, so two are lost.
constexpr const char* kSesionOrden = "SESION_ORD";  // SESION_ORDEN

// The school system's keys of groups and courses: its codes run past ten
// characters, and a key cut short no longer matches its timetable entries.
constexpr int kAnchoClaveItaca = 20;

// The widths of the group organiser's texts are its own; these hold every
// value the readers compare.
constexpr int kAnchoClaveTipo = 20;
constexpr int kAnchoAsigTipo = 10;
constexpr int kAnchoConTipo = 4;
constexpr int kAnchoDivTipo = 4;

// Lays out two key columns and then three for each slot, in the order ASIG1, CON1, DIV1, ASIG2 and
// so on. With 20 slots that makes 2 + 3 * 20 = 62 columns.
DefTabla TipGrup() {
  DefTabla def = Layout("TIPGRUP", {C("TNCG", kAnchoClaveTipo), C("TNC", kAnchoClaveTipo)});
  // Slots count from 1 because n is part of the column name. The longest, ASIG20, has six
  // characters, well within the ten a field name may have.
  for (int n = 1; n <= kRanurasTipoGrupo; ++n) {
    const std::string k = std::to_string(n);
    // The joined string lives only until the end of this statement, so the name must be copied by
    // then, not kept as a pointer.
    def.campos.push_back(C(("ASIG" + k).c_str(), kAnchoAsigTipo));
    def.campos.push_back(C(("CON" + k).c_str(), kAnchoConTipo));
    def.campos.push_back(C(("DIV" + k).c_str(), kAnchoDivTipo));
  }
  return def;
}

// The only layout here with an index. Its tag is built on TNCCON, so renaming that column means
// changing both lines.
DefTabla Conex() {
  DefTabla def = Layout("CONEX", {C("TNCCON", kAnchoClaveTipo), I("NCON")});
  def.indices.push_back(platform::dbase::fieldIndex("TNCCON"));
  return def;
}

// Each enumerator of TablaIntercambio needs an entry, as Definicion looks it up without a
// fallback. Widths belong to a table, not to a column name: GRUPO takes 2 characters in GRUPOST
// and ASIGT but 1 in SOLUC, and ENSENANZA takes 5 in proft but 10 in GRUPOST.
std::map<TablaIntercambio, DefTabla> Construye() {
  using T = TablaIntercambio;
  return {
      {T::AsigNomt, Layout("AsigNomt", {C("COD", 10), C("CODLARGO", 10), C("NOMBRE", 80), C("MATERIA", 8),
                                        C("CODTAREA", 12), L("ESTAREA"), C("DENIVEL", 5), C("DECURSO", 3),
                                        C(kAbrevItaca, 20)})},
      {T::ProfT, Layout("proft", {C("ABREV", 10), C("NOMBRE", 80), C("DEPART", 40), C("DNI", 14),
                                  C("X_EMPLEADO", 10), C("F_TOMAPOS", 10), C("ENSENANZA", 5)})},
      {T::AulaT, Layout("AULAT", {C("ABREV", 10), C("NOMBRE", 80), C("EDIFICIO", 1), I("MAXALUM"),
                                  C("DEPCENTRO", 10), C(kAbrevItaca, 20)})},
      {T::GruposT, Layout("GRUPOST", {C("ABREV", 10), C("TURNO", 1), C("NIVEL", 5), C("CURSO", 3), C("GRUPO", 2),
                                      C("DESCRIP", 80), C("MARCO", 1), C("CLAVE", kAnchoClaveItaca),
                                      C("CLAVECURSO", kAnchoClaveItaca), C("ENSENANZA", 10), C("TUTOR", 10)})},
      {T::CursosT, Layout("CURSOST", {C("ABREV", 3), C("TURNO", 1), C("NIVEL", 5), C("CURSO", 3),
                                      C("CLAVE", kAnchoClaveItaca), C("ESTUD", 40)})},
      {T::AsigT, Layout("ASIGT", {C("CASIG", 10), C("CPROF", 10), C("CGRUP", 10), C("CAULA", 10), C("TURNO", 1),
                                  C("NIVEL", 5), C("CURSO", 3), C("GRUPO", 2), F("HORAS"), C("SESIONES", 20),
                                  C("NCONEX", 4), C("CLAVE", kAnchoClaveItaca), C("CLAVECURSO", kAnchoClaveItaca),
                                  C("CTAREA", 10),
                                  C("ASIG_ITACA", 20)})},
      {T::DiasHorasT, Layout("DIASHORAST", {C("DIHO", 10), C("CODDIHO", 10), C("DIA", 20), C("TEXTODIA", 20),
                                            C("HORA", 8), C("TEXTOHOR", 15), C("HORADESDE", 8), C("HORAHASTA", 8),
                                            C("MINUTOS", 8), C("MARCO", 1), C("MARCOXML", 10),
                                            I(kSesionOrden)})},
      {T::Soluc, Layout("SOLUC", {C("ASIG", 10), C("PROF", 10), C("CODGRUPO", 10), C("TURNO", 1), C("NIVEL", 5),
                                  C("CURSO", 3), C("GRUPO", 1), C("AULA", 10), C("TAREA", 10), S("DIA"), F("HORA"),
                                  F("SESIONES"), C("NALUM", 4), C("MARCO", 1)})},
      {T::TipGrup, TipGrup()},
      {T::Conex, Conex()},
      {T::AsigCurT, Layout("ASIGCURT", {C("NIVEL", 5), C("CURSO", 3), C("ASIG", 10), F("HORAS")})},
  };
}

}  // namespace

// The map is a local static, so it is built once, even if threads race to the first call, and the
// reference stays valid until the program ends. A value without an entry makes at() throw
// std::out_of_range.
const DefTabla& Definicion(TablaIntercambio tabla) {
  static const std::map<TablaIntercambio, DefTabla> tablas = Construye();
  return tablas.at(tabla);
}

std::filesystem::path CarpetaPtemp() { return platform::exchangeFolder(); }

std::filesystem::path CarpetaImport() { return platform::resolveNoCase(platform::programFolder() / kCarpetaImport); }

// The path comes back without a check that the folder exists; a writer calls CreaCarpeta first.
std::filesystem::path CarpetaExport() { return platform::resolveNoCase(platform::programFolder() / "Export"); }

std::filesystem::path RutaIniPrograma() { return platform::resolveNoCase(platform::programFolder() / kArchivoIni); }

// create_directories returns false for a folder that is already there, so its result is ignored
// and the second query decides. Both calls take an error code and report failure without throwing;
// a plain file of that name gives false.
bool CreaCarpeta(const std::filesystem::path& carpeta) {
  std::error_code error;
  std::filesystem::create_directories(carpeta, error);
  return std::filesystem::is_directory(carpeta, error);
}

// The table name is Cp1252 text without its extension: "proft" is looked up as "proft.DBF" in any
// case, and the path found carries the spelling on disk.
std::optional<std::filesystem::path> ArchivoTabla(const std::filesystem::path& carpeta, const std::string& tabla) {
  const std::optional<std::filesystem::path> archivo =
      platform::findNoCase(carpeta / platform::pathFromCp1252(tabla + ".DBF"));
  std::error_code error;
  // The empty result is tested before it is dereferenced. A directory named like a table, or a
  // file whose state cannot be read, counts as no table.
  if (!archivo || !std::filesystem::is_regular_file(*archivo, error)) return std::nullopt;
  return archivo;
}

}  // namespace exchange

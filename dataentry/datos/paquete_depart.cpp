/*
 * Exchanges a department's teaching plan as a small set of dBASE tables. The export takes the
 * marked lines and the teachers from the engine's global arrays and writes them with every
 * assignment at zero; the import reads the tables into a Paquete, checks the group counts on
 * copies of the lines, and only then changes the model. LineasEnOrden supplies the slot order that
 * both directions take as an argument. Changed teacher grids reach the working table through a
 * separate call, GrabaCuadrosProf, fed with the indices the import returns. The folder functions
 * copy the package's files in and out under lower-case names.
 */
#include "dataentry/datos/paquete_depart.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <set>

#include "database/avisos.h"
#include "database/datamod.h"
#include "database/filas_comun.h"
#include "database/reglas_comun.h"
#include "database/tablas_trabajo.h"
#include "engine/busqueda.h"
#include "engine/cadenas.h"
#include "engine/claves.h"
#include "engine/mensajes.h"
#include "engine/modelo.h"
#include "engine/patrones.h"
#include "platform/dbase/dbase.h"
#include "platform/files/files.h"
#include "platform/text/ansi.h"
#include "platform/text/literal_cp1252.h"

namespace fs = std::filesystem;
using platform::dbase::FieldDef;
using platform::dbase::Session;
using platform::dbase::Table;

namespace dataentry {
namespace {

FieldDef C(const char* nombre, int ancho) { return platform::dbase::characterField(nombre, ancho); }
FieldDef S(const char* nombre) { return platform::dbase::smallIntegerField(nombre); }
FieldDef F(const char* nombre) { return platform::dbase::floatField(nombre); }

constexpr int kHorasEtiquetadas = 20;  // HORA1..HORA20, whatever the day's hours
// A teacher's grid is split here: cells from 0 to 199 travel in CUAD1 and the rest in CUAD2.
constexpr int kCeldasCuad1 = 200;
constexpr int kAnchoNombre = 40;
constexpr int kAnchoAsigText = 100;
constexpr int kMaxGruposProf = 99;  // NGRk holds two characters
constexpr std::string_view kCodigosProfe = ".pxzoad";

// A dBASE header holds ten characters of a field name: the two longer
// columns of the package are stored under their first ten.
constexpr const char* kGruposUsados = "NGRUPOSUSA";  // NGRUPOSUSADOS
constexpr const char* kGruposProf = "NGRUPOSPRO";    // NGRUPOSPROF

DefPaquete Depart() {
  DefPaquete def{"depart", {C("DEPART", 40), S("NDIAS"), S("NHORAS"), S("USARMH")}};
  for (int h = 1; h <= kHorasEtiquetadas; ++h) def.campos.push_back(C(("HORA" + std::to_string(h)).c_str(), 20));
  return def;
}

std::map<TablaPaquete, DefPaquete> Construye() {
  using T = TablaPaquete;
  return {
      {T::Depart, Depart()},
      {T::Profe,
       {"profe", {C("NOMBRE", 40), C("ABREV", 10), F("THORAS"), C("DEPART", 40), C("CUAD1", 200), C("CUAD2", 200)}}},
      {T::AsigDepart,
       {"asigdepart",
        {C("ASIG", 10), C("ASIGTEXT", 100), C("NIVEL", 5), C("CURSO", 3), S("NGRUPOS"), F("NHORAS"), S(kGruposUsados),
         F("THORAS")}}},
      {T::AsigDeProf,
       {"asigdeprof",
        {C("PROF", 10), C("ASIG", 10), C("ASIGTEXT", 100), C("NIVEL", 5), C("CURSO", 3), S(kGruposProf),
         F("THORASPROF"), S("NGRUPOSSIN")}}},
  };
}

// One table of the package, on a database of the session.
class TablaDe {
 public:
  // This only names the table; Crea or CadaFila opens it.
  TablaDe(Session& sesion, const std::string& database, TablaPaquete tabla) : t_(sesion) {
    t_.setDatabaseName(database);
    t_.setTableName(DefinicionPaquete(tabla).nombre);
  }
  Table& operator*() { return t_; }
  Table* operator->() { return &t_; }

 private:
  Table t_;
};

// The table written afresh under its lower-case name: the old file, in
// whatever case, goes first, so the new one does not take its name.
void Crea(Table& t, TablaPaquete tabla) {
  t.deleteTable();
  t.createTable(DefinicionPaquete(tabla).campos, {});
  t.open();
}

void Pon(Table& t, const char* campo, std::string_view valor) { t.field(campo).setString(valor); }

// ---- what the export writes ----

bool DelDepartamento(const TAsigDepart& a, const std::string& departamento) {
  return a.ID != kVacio && TextoCampo(a.DEPART) == departamento;
}

// The result points into gAsigDepart, so it must not outlive a change of that array. It keeps the
// order of lineas, which becomes the row order of the package.
std::vector<const TAsigDepart*> LineasActivas(const std::string& departamento, std::span<const int> lineas) {
  std::vector<const TAsigDepart*> activas;
  for (int slot : lineas) {
    if (slot < 0 || slot >= gMaxAsigDepart) continue;
    const TAsigDepart& a = gAsigDepart[slot];
    if (a.MARCA && DelDepartamento(a, departamento)) activas.push_back(&a);
  }
  return activas;
}

// The department's teachers of the model in abbreviation order.
std::vector<const TEntidad*> Profesores(const std::string& departamento) {
  std::vector<const TEntidad*> profes;
  for (int i = 0; i < std::min(gNumProfes, gMaxProfes); ++i) {
    const TEntidad& p = gProfes[i];
    if (p.ID != kVacio && TextoCampo(p.DESCRIP) == departamento) profes.push_back(&p);
  }
  std::stable_sort(profes.begin(), profes.end(), [](const TEntidad* a, const TEntidad* b) {
    return TextoCampo(a->ABREV) < TextoCampo(b->ABREV);  // CP1252 byte order, as the ABREV tag
  });
  return profes;
}

// "Matemáticas (ESO - 1 )": the subject's name, or its abbreviation when no
// subject name has it.
std::string AsigText(const TAsigDepart& a) {
  // A result outside the array counts as not found, and the abbreviation then stands in for the
  // name.
  const int nombre = BuscaNomAsig(a.ASIG, -1);
  const std::string_view asig =
      nombre >= 0 && nombre < gMaxNomAsig ? TextoCampo(gNomAsig[nombre].NOMBRE) : TextoCampo(a.ASIG);
  std::string texto =
      std::string(asig) + " (" + std::string(TextoCampo(a.NIVEL)) + " - " + std::string(TextoCampo(a.CURSO)) + " )";
  return texto.substr(0, kAnchoAsigText);
}

// LeeHoras counts half hours, so "2½" reads as 5 and gives 2.5.
double HorasPorGrupo(const TAsigDepart& a) { return LeeHoras(a.NHORAS) * 0.5; }

void PonLinea(Table& t, const TAsigDepart& a) {
  Pon(t, "ASIG", TextoCampo(a.ASIG));
  Pon(t, "ASIGTEXT", AsigText(a));
  Pon(t, "NIVEL", TextoCampo(a.NIVEL));
  Pon(t, "CURSO", TextoCampo(a.CURSO));
}

void EscribeDepart(Table& t, const std::string& departamento) {
  t.append();
  Pon(t, "DEPART", departamento.substr(0, kAnchoNombre));
  t.field("NDIAS").setInteger(gNumDias);
  t.field("NHORAS").setInteger(gHorasDia);
  t.field("USARMH").setInteger(gMediasHoras);
  for (int h = 1; h <= kHorasEtiquetadas; ++h) {
    // Each hour takes two half-hour slots and the label is read from the first of them, on day 0:
    // HORA1 from slot 0, HORA20 from slot 38.
    Pon(t, ("HORA" + std::to_string(h)).c_str(), TextoCampo(gTablaHoras[0][2 * (h - 1)].etiqueta));
  }
  t.post();
}

void EscribeAsigDepart(Table& t, std::span<const TAsigDepart* const> activas) {
  for (const TAsigDepart* a : activas) {
    t.append();
    PonLinea(t, *a);
    t.field("NGRUPOS").setInteger(a->NGRUPOS);
    t.field("NHORAS").setFloat(HorasPorGrupo(*a));
    t.field(kGruposUsados).setInteger(0);
    // Total hours are groups times hours per group: 3 groups of 2.5 hours give 7.5.
    t.field("THORAS").setFloat(a->NGRUPOS * HorasPorGrupo(*a));
    t.post();
  }
}

void EscribeProfe(Table& t, const TEntidad& p, const std::string& departamento) {
  t.append();
  Pon(t, "NOMBRE", TextoCampo(p.NOMBRE).substr(0, kAnchoNombre));
  Pon(t, "ABREV", TextoCampo(p.ABREV));
  t.field("THORAS").setFloat(0);
  Pon(t, "DEPART", departamento.substr(0, kAnchoNombre));
  // The grid goes out blank, whatever the model holds for the teacher.
  Pon(t, "CUAD1", std::string(kCeldasCuad1, '.'));
  Pon(t, "CUAD2", "");
  t.post();
}

// Writes one row per teacher and active line, so 5 teachers and 8 lines give 40 rows. The zero
// counts matter: ImportaPaquete skips a row whose count is still 0.
void EscribeAsigDeProf(Table& t, const TEntidad& p, std::span<const TAsigDepart* const> activas) {
  for (const TAsigDepart* a : activas) {
    t.append();
    Pon(t, "PROF", TextoCampo(p.ABREV));
    PonLinea(t, *a);
    t.field(kGruposProf).setInteger(0);
    t.field("THORASPROF").setFloat(0);
    t.field("NGRUPOSSIN").setInteger(0);
    t.post();
  }
}

// ---- what the import reads ----

std::string TextoDeFila(const platform::dbase::RecordView& fila, const char* campo) {
  // Trimmed, because the import compares these texts with the model's by plain equality.
  return database::Recortado(fila.asString(campo));
}

// Every row of a table, read by leer; a table that is not there reads as none.
// A field holding no value of its kind refuses the package, naming the row.
template <typename Leer>
void CadaFila(Session& sesion, const std::string& database, TablaPaquete tabla, Leer leer) {
  TablaDe t(sesion, database, tabla);
  if (!t->exists()) return;
  t->open();
  for (int fila = 0; fila < t->recordCount(); ++fila) {
    // Only an unreadable value is reworded, with rows numbered from 1 for the user; other table
    // errors pass through to the caller as they are.
    try {
      leer(t->recordAt(fila));
    } catch (const platform::dbase::UnreadableValue& e) {
      throw platform::dbase::Error(database::TextoValorIlegible(e, fila + 1));
    }
  }
}

// Folds a failed search and an index past the array into kVacio, so callers need a single test
// before using the index.
int BuscaProfePaqueteDepart(const std::string& abrev) {
  const int i = BuscaEntidad(gProfes, gNumProfes, abrev.c_str(), -1);
  return i >= 0 && i < gMaxProfes ? i : kVacio;
}

// The comparison is exact, case included.
bool MismaLinea(const TAsigDepart& a, const AsignacionPaquete& p) {
  return TextoCampo(a.ASIG) == p.asig && TextoCampo(a.NIVEL) == p.nivel && TextoCampo(a.CURSO) == p.curso;
}

// The teacher column of a line that takes the teacher: the one naming it,
// else the first free one; nullopt when all ten name others.
std::optional<int> ColumnaDe(const TAsigDepart& a, const std::string& prof) {
  for (int k = 0; k < kColumnasAsigProf; ++k) {
    // The whole line is searched for the teacher before a free column is considered. With column 0
    // free and the teacher in column 3 the answer is 3; a single pass would enter the teacher
    // twice.
    if (TextoCampo(a.PR[k]) == prof) return k;
  }
  for (int k = 0; k < kColumnasAsigProf; ++k) {
    if (a.PR[k][0] == '\0') return k;
  }
  return std::nullopt;
}

std::string ErrorGrupos(const AsignacionPaquete& p, const TAsigDepart& a) {
  return ConArgumentos(TextoDe("SErrGruposPaqueteDepart",
                               platform::cp1252("El paquete da a %s %s grupos de %s (%s - %s), y la línea tiene %s: "
                               "no se ha importado nada.")),
                       {p.prof, std::to_string(p.grupos), p.asig, p.nivel, p.curso, std::to_string(a.NGRUPOS)});
}

// Grids laid out for another number of days or hours would put every
// availability on other cells.
std::string AvisoSemana(const Paquete& p) {
  const std::string dias = p.conSemana ? std::to_string(p.dias) : "?";
  const std::string horas = p.conSemana ? std::to_string(p.horas) : "?";
  return ConArgumentos(TextoDe("SSemanaPaqueteDepart",
                               platform::cp1252("Las disponibilidades de los profesores no se han importado: el paquete es de "
                               "%s días de %s horas, y el horario de %s días de %s horas.")),
                       {dias, horas, std::to_string(gNumDias), std::to_string(gHorasDia)});
}

// Step 2 of the import on copies of the department's lines; the model is
// left alone until every count fits its line.
class ImportLineas {
 public:
  // Copies the department's marked lines in the order of lineas, which decides the line that is
  // tried first when several share subject, level and course.
  ImportLineas(const std::string& departamento, std::span<const int> lineas) {
    for (int slot : lineas) {
      if (slot < 0 || slot >= gMaxAsigDepart) continue;
      const TAsigDepart& a = gAsigDepart[slot];
      if (a.MARCA && DelDepartamento(a, departamento)) copias_.push_back({slot, a});
    }
  }

  // Empty, or why the package does not fit.
  std::string Aplica(const AsignacionPaquete& p, ResultadoImport& r) {
    // Stops at the first matching line that can take the teacher. A match whose columns all name
    // others is counted in encontrados and passed over; when no line takes the assignment it is
    // dropped without an error.
    for (auto& [slot, a] : copias_) {
      if (!MismaLinea(a, p)) continue;
      ++r.encontrados;
      const std::optional<int> k = ColumnaDe(a, p.prof);
      if (!k) continue;
      // A line of 4 groups accepts up to 4 for one teacher. The fixed limit still applies to
      // larger lines, because 100 would not fit the two characters of NGRk.
      if (p.grupos < 0 || p.grupos > a.NGRUPOS || p.grupos > kMaxGruposProf) return ErrorGrupos(p, a);
      // Name and index are filled in only for a free column. A teacher the model lacks is entered
      // by name with index kVacio.
      if (a.PR[*k][0] == '\0') {
        CopiaTexto(a.PR[*k], p.prof);
        a.IdProfes[*k] = BuscaProfePaqueteDepart(p.prof);
      }
      // The count replaces the old one instead of adding to it, so importing the same package
      // twice gives the same result; if a teacher's assignment is repeated, the last row wins.
      a.NGR[*k] = p.grupos;
      cambiadas_.insert(slot);
      return {};
    }
    return {};
  }

  bool Cambiadas() const { return !cambiadas_.empty(); }

  // Puts back whole lines, so any change made to those slots after the constructor ran would be
  // lost. Untouched copies are not written.
  void Guarda() const {
    for (const auto& [slot, a] : copias_) {
      if (cambiadas_.count(slot)) gAsigDepart[slot] = a;
    }
  }

 private:
  std::vector<std::pair<int, TAsigDepart>> copias_;
  std::set<int> cambiadas_;
};

// The grid of a teacher from the package's two texts: cells past either text,
// and characters that are no teacher's code, stay '.'.
void TomaCuadro(TEntidad& p, const ProfePaquete& fila) {
  // Two cells per hour: 5 days of 12 hours make 120 cells, all within CUAD1. The clamp keeps the
  // writes inside the limit of kRanurasMax.
  const int celdas = std::clamp(gNumDias * gHorasDia * 2, 0, kRanurasMax);
  // The old grid is wiped first, so the loop needs to write only the cells that carry a valid
  // code.
  std::fill(p.cuadro, p.cuadro + celdas, '.');
  for (int c = 0; c < celdas; ++c) {
    const std::string& texto = c < kCeldasCuad1 ? fila.cuad1 : fila.cuad2;
    // Cell 205, when the grid reaches that far, is character 5 of CUAD2.
    const std::size_t i = static_cast<std::size_t>(c < kCeldasCuad1 ? c : c - kCeldasCuad1);
    if (i < texto.size() && kCodigosProfe.find(texto[i]) != std::string_view::npos) p.cuadro[c] = texto[i];
  }
}

// The regular files of a folder that are not hidden, by name.
std::vector<fs::path> Archivos(const fs::path& carpeta) {
  // A folder that cannot be opened gives an empty list, not an error.
  std::vector<fs::path> archivos;
  std::error_code error;
  for (const fs::directory_entry& e : fs::directory_iterator(carpeta, error)) {
    std::error_code tipo;
    if (!e.is_regular_file(tipo) || e.path().filename().native().starts_with('.')) continue;
    archivos.push_back(e.path());
  }
  // Directory iteration has no defined order; sorting makes the copies run in the same order each
  // time.
  std::sort(archivos.begin(), archivos.end());
  return archivos;
}

// The file's name in lower case (ANSI rules over its CP1252 form).
fs::path NombreMinusculas(const fs::path& archivo) {
  return platform::pathFromCp1252(platform::ansiLower(platform::cp1252FromPath(archivo.filename())));
}

// Where a file of that lower-case name lies in carpeta, in whatever case.
fs::path DestinoEn(const fs::path& carpeta, const fs::path& nombre) {
  // Reusing the name already on disk overwrites that file, where a new spelling could leave two
  // files differing only in case.
  return platform::findNoCase(carpeta / nombre).value_or(carpeta / nombre);
}

// The test is case-sensitive, so the name must already have gone through NombreMinusculas.
bool EsTablaOIndice(const fs::path& nombre) {
  const fs::path extension = nombre.extension();
  return extension == ".dbf" || extension == ".mdx";
}

}  // namespace

// Carries on after a failed copy, so the result names every file that could not be written; an
// empty result means none failed.
std::vector<std::string> CopiaPaquete(const fs::path& paquete, const fs::path& destino) {
  std::vector<std::string> fallidos;
  for (const fs::path& archivo : Archivos(paquete)) {
    const fs::path nombre = NombreMinusculas(archivo);
    std::error_code error;
    // The old file goes first in whatever case it has, so the copy ends up with the lower-case
    // name.
    if (const auto viejo = platform::findNoCase(destino / nombre)) fs::remove(*viejo, error);
    if (!CopiarArchivoNuevo(destino / nombre, archivo)) fallidos.push_back(platform::cp1252FromPath(nombre));
  }
  return fallidos;
}

// Stops at the first failed copy and leaves the files already brought in place. Files other than
// tables and indexes are ignored, and a folder without any of them still returns true.
bool TraePaquete(const fs::path& origen, const fs::path& paquete) {
  for (const fs::path& archivo : Archivos(origen)) {
    const fs::path nombre = NombreMinusculas(archivo);
    if (!EsTablaOIndice(nombre)) continue;
    if (!CopiarArchivo(DestinoEn(paquete, nombre), archivo)) return false;
  }
  return true;
}

const DefPaquete& DefinicionPaquete(TablaPaquete tabla) {
  // Built on the first call and kept until the program ends, so the returned references stay
  // valid.
  static const std::map<TablaPaquete, DefPaquete> tablas = Construye();
  return tablas.at(tabla);
}

std::vector<int> LineasEnOrden(const Table& tabla) {
  std::vector<int> lineas;
  std::vector<char> vista(gMaxAsigDepart, 0);
  const auto anade = [&](int id) {
    // Drops repeats and IDs outside the array; an ID is used directly as a slot number.
    if (id < 0 || id >= gMaxAsigDepart || vista[static_cast<std::size_t>(id)]) return;
    vista[static_cast<std::size_t>(id)] = 1;
    lineas.push_back(id);
  };
  if (tabla.active()) {
    for (int fila = 0; fila < tabla.recordCount(); ++fila) anade(tabla.recordAt(fila).asInteger("ID"));
  }
  for (int i = 0; i < std::min(gNumAsigDepart, gMaxAsigDepart); ++i) {
    if (gAsigDepart[i].ID != kVacio) anade(i);
  }
  return lineas;
}

// Nothing is caught here: a table error reaches the caller and the tables written before it
// remain.
void EscribePaquete(Session& sesion, const std::string& database, const std::string& departamento,
                    std::span<const int> lineas) {
  const std::vector<const TAsigDepart*> activas = LineasActivas(departamento, lineas);
  TablaDe depart(sesion, database, TablaPaquete::Depart);
  Crea(*depart, TablaPaquete::Depart);
  EscribeDepart(*depart, departamento);
  TablaDe asigDepart(sesion, database, TablaPaquete::AsigDepart);
  Crea(*asigDepart, TablaPaquete::AsigDepart);
  EscribeAsigDepart(*asigDepart, activas);
  TablaDe profe(sesion, database, TablaPaquete::Profe);
  Crea(*profe, TablaPaquete::Profe);
  TablaDe asigDeProf(sesion, database, TablaPaquete::AsigDeProf);
  Crea(*asigDeProf, TablaPaquete::AsigDeProf);
  for (const TEntidad* p : Profesores(departamento)) {
    EscribeProfe(*profe, *p, departamento);
    EscribeAsigDeProf(*asigDeProf, *p, activas);
  }
}

// Only the assignments table is looked for, since it carries the group counts; the others may be
// absent and then read as having no rows.
bool HayPaquete(const fs::path& carpeta) {
  const auto archivo = platform::findNoCase(carpeta / (DefinicionPaquete(TablaPaquete::AsigDeProf).nombre + ".dbf"));
  std::error_code error;
  return archivo && fs::is_regular_file(*archivo, error);
}

Paquete LeePaquete(Session& sesion, const std::string& database) {
  Paquete p;
  CadaFila(sesion, database, TablaPaquete::AsigDeProf, [&](const platform::dbase::RecordView& fila) {
    p.asignaciones.push_back({TextoDeFila(fila, "PROF"), TextoDeFila(fila, "ASIG"), TextoDeFila(fila, "NIVEL"),
                              TextoDeFila(fila, "CURSO"), fila.asInteger(kGruposProf)});
  });
  CadaFila(sesion, database, TablaPaquete::Profe, [&](const platform::dbase::RecordView& fila) {
    // The two grid texts are taken untrimmed, because a character's position is its cell.
    p.profes.push_back(
        {TextoDeFila(fila, "ABREV"), TextoDeFila(fila, "DEPART"), fila.asString("CUAD1"), fila.asString("CUAD2")});
  });
  CadaFila(sesion, database, TablaPaquete::Depart, [&](const platform::dbase::RecordView& fila) {
    // Only the first row describes the week; any others are ignored.
    if (p.conSemana) return;
    p.conSemana = true;
    p.dias = fila.asInteger("NDIAS");
    p.horas = fila.asInteger("NHORAS");
  });
  return p;
}

// Works in two stages: group counts first, on copies, then the availability grids, directly on
// gProfes. The order matters because a count that does not fit must refuse the package before
// anything has changed.
ResultadoImport ImportaPaquete(const Paquete& paquete, const std::string& departamento, std::span<const int> lineas) {
  ResultadoImport r;
  ImportLineas importacion(departamento, lineas);
  for (const AsignacionPaquete& a : paquete.asignaciones) {
    // A zero is what the export wrote, so it means the row was left unfilled; it does not clear a
    // count the line already has.
    if (a.prof.empty() || a.grupos == 0) continue;
    r.error = importacion.Aplica(a, r);
    // Returning before Guarda discards the copies, which leaves the model as it was.
    if (!r.error.empty()) return r;
  }
  importacion.Guarda();
  r.lineasCambiadas = importacion.Cambiadas();
  // Days and hours are compared separately because equal totals can hide another layout: 5 days of
  // 12 hours and 6 of 10 both have 120 cells.
  const bool otraSemana = !paquete.conSemana || paquete.dias != gNumDias || paquete.horas != gHorasDia;
  for (const ProfePaquete& fila : paquete.profes) {
    if (fila.depart != departamento) continue;
    const int i = BuscaProfePaqueteDepart(fila.abrev);
    if (i == kVacio) continue;
    // Teachers add to the same counter as matching lines, even when their grid is then refused.
    ++r.encontrados;
    if (otraSemana) {
      // The notice is set only once a teacher of the department is found; the line changes already
      // saved stay.
      r.avisoSemana = AvisoSemana(paquete);
      continue;
    }
    TomaCuadro(gProfes[i], fila);
    r.profes.push_back(i);
  }
  return r;
}

// Expects valid indices into gProfes, such as those in ResultadoImport::profes. It writes through
// its own table object, opened like TablaProf.
void GrabaCuadrosProf(TDataMod& datos, std::span<const int> profes) {
  if (profes.empty()) return;
  Table t(datos.Sesion());
  database::AbreComo(t, datos.TablaProf);
  for (int i : profes) {
    const TEntidad& p = gProfes[i];
    // A teacher without a row in the table is skipped; no row is added.
    if (!t.locate([&](const platform::dbase::RecordView& fila) {
          return database::Recortado(fila.asString("ABREV")) == TextoCampo(p.ABREV);
        })) {
      continue;
    }
    t.edit();
    database::PonCuadro(t, p.cuadro);
    t.post();
  }
}

}  // namespace dataentry

/*
 * Creates a group in two phases. Planifica reads the tables and the right list into a Plan, and
 * FaltaDeHuecos compares that Plan with the free slots; only when both are done does CreaGrupo
 * start to write. A slot is an index into an engine array, used as the record's ID; it is free
 * while the engine holds kVacio there and no reservation names it, and each writer reserves its
 * slot as it takes it. Lines taken out are deleted before new ones are written, because the count
 * relies on their slots. QuitaGrupo deletes a group's lines through the same BorraLinea.
 */
#include "dialogs/grupo_plantilla.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "database/datamod.h"
#include "database/reglas_comun.h"
#include "engine/modelo.h"
#include "engine/registros.h"
#include "platform/dbase/dbase.h"

using platform::dbase::RecordView;
using platform::dbase::Table;

namespace grupo_plantilla {

namespace {

constexpr const char* kPlaceholder = "10";
constexpr int kPasoNGrupo = 10;
constexpr int kCeldasCuadro = 200;
constexpr int kEntradasPaleta = 23;
constexpr int kEstiloNuevo = 4;

std::unique_ptr<Table> Grupos(TDataMod& d) { return TablaPropia(d, kAliasPalvex, "grup.DBF", "ABREV"); }
// Opened without an index, unlike the tables around it: lines are found by ID through Localiza,
// while the ABREV index serves findKey on groups and names.
std::unique_ptr<Table> Lineas(TDataMod& d) { return TablaPropia(d, kAliasPalvex, "asig.dbf"); }
std::unique_ptr<Table> Nombres(TDataMod& d) { return TablaPropia(d, kAliasPalvex, "Nomasg.dbf", "ABREV"); }
std::unique_ptr<Table> NombresPlantilla(TDataMod& d) { return TablaPropia(d, kAliasPlantillas, "NomAsgpl.dbf", "ABREV"); }

// --- Slots ------------------------------------------------------------------------------

bool GrupoLibre(int i, const Reservas& r) { return gGrupos && gGrupos[i].ID == kVacio && !r.grupos.count(i); }
bool NomAsigLibre(int i, const Reservas& r) { return gNomAsig && gNomAsig[i].ID == kVacio && !r.nomAsig.count(i); }
// A null from DameLinea counts as not free, so an index without a line object is never handed out.
bool LineaLibre(int i, const TDataMod& d) {
  const TLineaAsig* l = DameLinea(i);
  return l && l->ID == kVacio && !d.LineasReservadas.count(i);
}

template <class Libre>
int CuentaLibres(int capacidad, Libre libre) {
  int n = 0;
  for (int i = 0; i < capacidad; ++i) n += libre(i) ? 1 : 0;
  return n;
}

// Returns the lowest free index, or -1 when there is none. The writers use the result without a
// test, which is why FaltaDeHuecos has to run before them.
template <class Libre>
int PrimeroLibre(int capacidad, Libre libre) {
  for (int i = 0; i < capacidad; ++i) {
    if (libre(i)) return i;
  }
  return -1;
}

// --- What a creation writes ---------------------------------------------------------------

struct FilaLinea {
  int id = -1;  // the kept line's, or -1 for a new one
  std::string asig;
  std::map<std::string, std::string> campos;
};

// Everything CreaGrupo will do, worked out before the first write. An empty grupo means the group
// has to be created.
struct Plan {
  std::optional<int> grupo;                 // the existing group's ID
  std::vector<FilaLinea> filas;             // the right list, in order
  std::vector<int> quitadas;                // existing lines taken out
  std::vector<std::string> nombresNuevos;   // subjects the timetable lacks and the template has
  int lineasNuevas = 0;
};

// A row loaded from a line of the group keeps that line; a second row with
// the same ID (a copy) makes a line of its own.
std::vector<FilaLinea> LeeFilas(Table& lineas, const std::set<int>& existentes) {
  std::vector<FilaLinea> filas;
  std::set<int> tomadas;
  for (int r = 0; r < lineas.recordCount(); ++r) {
    const RecordView v = lineas.recordAt(r);
    FilaLinea f;
    f.asig = v.asString("ASIG");
    for (const char* c : kCamposCopiados) f.campos[c] = v.asString(c);
    const int id = v.asString("ID").empty() ? -1 : v.asInteger("ID");
    // insert().second is true only the first time an ID is seen. Two rows with ID 7 give one line
    // that keeps 7 and one with id -1, which gets a slot of its own. An ID that is not among the
    // group's lines also ends as -1.
    if (existentes.count(id) && tomadas.insert(id).second) f.id = id;
    filas.push_back(std::move(f));
  }
  return filas;
}

// The IDs are gathered into a set before anyone acts on them, so the callers can delete lines
// without disturbing a walk over the records.
std::set<int> LineasDelGrupo(Table& asig, const std::string& abrev) {
  std::set<int> ids;
  for (int r = 0; r < asig.recordCount(); ++r) {
    const RecordView v = asig.recordAt(r);
    if (v.asString("GRUP") == abrev) ids.insert(v.asInteger("ID"));
  }
  return ids;
}

Plan Planifica(TDataMod& d, const DatosGrupo& g, Table& lineas) {
  Plan p;
  auto grupos = Grupos(d);
  if (grupos->findKey(g.abrev)) p.grupo = grupos->record().asInteger("ID");
  auto asig = Lineas(d);
  // For a group that doesn't exist yet the set is empty, so every row counts as a new line and
  // nothing is taken out.
  const std::set<int> existentes = p.grupo ? LineasDelGrupo(*asig, g.abrev) : std::set<int>{};
  p.filas = LeeFilas(lineas, existentes);
  std::set<int> guardadas;
  for (const FilaLinea& f : p.filas) {
    if (f.id >= 0) guardadas.insert(f.id);
    p.lineasNuevas += f.id < 0 ? 1 : 0;
  }
  for (int id : existentes) {
    if (!guardadas.count(id)) p.quitadas.push_back(id);
  }
  auto nombres = Nombres(d);
  auto plantilla = NombresPlantilla(d);
  for (const FilaLinea& f : p.filas) {
    // Skips rows without a subject, subjects the timetable already has, and those the template
    // lacks too; the last kind gets its line but no name record. A subject on several rows is
    // listed once, so it asks for one slot.
    if (f.asig.empty() || nombres->findKey(f.asig) || !plantilla->findKey(f.asig)) continue;
    if (std::find(p.nombresNuevos.begin(), p.nombresNuevos.end(), f.asig) == p.nombresNuevos.end())
      p.nombresNuevos.push_back(f.asig);
  }
  return p;
}

// Checks group, lines and names in that order and reports the first shortage. It only counts and
// reserves nothing, so a refusal leaves the Reservas as they were.
std::optional<Falta> FaltaDeHuecos(const TDataMod& d, const Plan& p, const Reservas& r) {
  if (!p.grupo && CuentaLibres(gMaxGrupos, [&](int i) { return GrupoLibre(i, r); }) < 1)
    return Falta{"SSinHuecoGrupo", "No queda sitio para otro grupo: no se ha creado nada."};
  const int lineas = CuentaLibres(gMaxLineas, [&](int i) { return LineaLibre(i, d); });
  // Lines about to be deleted count as room: 4 free and 2 taken out are enough for 6 new ones, but
  // not for 7.
  if (lineas + static_cast<int>(p.quitadas.size()) < p.lineasNuevas)
    return Falta{"SSinHuecoLineas", "No queda sitio para las líneas del grupo: no se ha creado nada."};
  if (CuentaLibres(gMaxNomAsig, [&](int i) { return NomAsigLibre(i, r); }) < static_cast<int>(p.nombresNuevos.size()))
    return Falta{"SSinHuecoNomAsig", "No queda sitio para los nombres de asignatura: no se ha creado nada."};
  return std::nullopt;
}

// --- Writing ------------------------------------------------------------------------------

bool Localiza(Table& t, int id) {
  return t.locate([id](const RecordView& v) { return v.asInteger("ID") == id; });
}

// The first-use placeholder group of a new timetable goes once the dialog
// writes a group of its own; its delete rule decides.
void QuitaPlaceholder(TDataMod& d, const std::string& abrev) {
  auto grupos = Grupos(d);
  // Acts only when the placeholder is the sole group and the group being written isn't the
  // placeholder itself.
  if (abrev == kPlaceholder || grupos->recordCount() != 1 || grupos->record().asString("ABREV") != kPlaceholder) return;
  try {
    d.TablaGrupBeforeDelete(*grupos);
  } catch (const platform::dbase::Abort&) {
    return;
  }
  grupos->deleteRecord();
}

int NuevoGrupo(TDataMod& d, const DatosGrupo& g, Reservas& r) {
  const int id = PrimeroLibre(gMaxGrupos, [&](int i) { return GrupoLibre(i, r); });
  // Reserved at once, so the next search passes over this slot even while the engine array still
  // shows it as empty.
  r.grupos.insert(id);
  auto grupos = Grupos(d);
  const int filas = grupos->recordCount();
  grupos->append();
  // Steps of ten: with two groups already in the table the new one gets 10 * 2 + 10 = 30.
  grupos->field("N").setInteger(kPasoNGrupo * filas + kPasoNGrupo);
  grupos->field("ID").setInteger(id);
  grupos->field("ABREV").setString(g.abrev);
  grupos->field("TURNO").setString(g.turno);
  grupos->field("NIVEL").setString(g.nivel);
  grupos->field("CURSO").setString(g.curso);
  grupos->field("GRUPO").setString(g.grupo);
  // Both grids start as 200 dots.
  const std::string vacio(kCeldasCuadro, '.');
  grupos->field("CUAD1").setString(vacio);
  grupos->field("CUAD2").setString(vacio);
  grupos->post();
  return id;
}

// An ID that is no longer in the table is ignored. The delete rule is called by hand and must come
// before deleteRecord, while the cursor still stands on the line.
void BorraLinea(TDataMod& d, Table& asig, int id) {
  if (!Localiza(asig, id)) return;
  d.TablaAsigBeforeDelete(asig);
  asig.deleteRecord();
}

void EscribeLinea(TDataMod& d, Table& asig, const FilaLinea& f, const std::string& grupo) {
  // A kept line has only the columns of kCamposCopiados rewritten; its ID, N, subject, group and
  // all other columns stay as they are. A new line carries id -1 and goes on to the append below.
  if (f.id >= 0 && Localiza(asig, f.id) && asig.edit()) {
    for (const auto& [campo, valor] : f.campos) asig.field(campo).setString(valor);
    asig.post();
    return;
  }
  const int id = PrimeroLibre(gMaxLineas, [&](int i) { return LineaLibre(i, d); });
  // Line reservations live in the data module and not in Reservas; LineaLibre looks there.
  d.LineasReservadas.insert(id);
  const int filas = asig.recordCount();
  asig.append();
  asig.field("N").setInteger(filas + 1);
  asig.field("ID").setInteger(id);
  asig.field("ASIG").setString(f.asig);
  asig.field("GRUP").setString(grupo);
  for (const auto& [campo, valor] : f.campos) asig.field(campo).setString(valor);
  asig.post();
}

void NuevoNombre(Table& nombres, Table& plantilla, const std::string& abrev, Reservas& r) {
  if (!plantilla.findKey(abrev)) return;
  const int id = PrimeroLibre(gMaxNomAsig, [&](int i) { return NomAsigLibre(i, r); });
  r.nomAsig.insert(id);
  const RecordView pl = plantilla.record();
  // Counted before append, so the new row isn't included; the N it gives is provisional, as
  // RenumeraNombres sets the final order.
  const int filas = nombres.recordCount();
  nombres.append();
  nombres.field("N").setInteger(filas + 1);
  nombres.field("ID").setInteger(id);
  nombres.field("ABREV").setString(abrev);
  for (const char* c : {"ABREV8", "NOMBRE", "POND"}) nombres.field(c).setString(pl.asString(c));
  // The colour follows from the slot and starts again every 23 entries: slots 2 and 25 share entry
  // 2 of gPaleta.
  nombres.field("COLORFONDO").setString(std::to_string(gPaleta[id % kEntradasPaleta]));
  nombres.field("ESTILOFOND").setInteger(kEstiloNuevo);
  nombres.field("COLORFUENT").setString("0");
  nombres.post();
}

// N of the subject names runs 1..n in abbreviation order.
void RenumeraNombres(Table& nombres) {
  std::vector<platform::dbase::Bookmark> orden;
  for (int r = 0; r < nombres.recordCount(); ++r) orden.push_back(nombres.bookmarkAt(r));
  for (std::size_t i = 0; i < orden.size(); ++i) {
    if (!nombres.goToBookmark(orden[i]) || nombres.record().asInteger("N") == static_cast<int>(i) + 1) continue;
    nombres.edit();
    nombres.field("N").setInteger(static_cast<int>(i) + 1);
    nombres.post();
  }
}

}  // namespace

std::unique_ptr<Table> TablaPropiaCerrada(TDataMod& datos, const char* alias, const char* archivo, const char* indice) {
  auto t = std::make_unique<Table>(datos.Sesion());
  t->setDatabaseName(alias);
  t->setTableName(archivo);
  t->setIndexName(indice);
  return t;
}

std::unique_ptr<Table> TablaPropia(TDataMod& datos, const char* alias, const char* archivo, const char* indice) {
  auto t = TablaPropiaCerrada(datos, alias, archivo, indice);
  t->open();
  return t;
}

// front() takes one byte, which is a whole character in CP1252, accented ones included; UTF-8 text
// would be split. "Tarde", "ESO", "1" and "B" give "TE1B", and without a turno "E1B".
std::string Abreviatura(const std::string& turno, const std::string& nivel, const std::string& curso,
                        const std::string& grupo) {
  std::string abrev;
  for (const std::string* parte : {&turno, &nivel, &curso, &grupo}) {
    if (!parte->empty()) abrev += parte->front();
  }
  return abrev;
}

std::optional<Falta> CreaGrupo(TDataMod& datos, const DatosGrupo& g, Table& lineas, Reservas& reservas) {
  if (!lineas.checkBrowseMode()) return std::nullopt;
  const Plan plan = Planifica(datos, g, lineas);
  if (std::optional<Falta> falta = FaltaDeHuecos(datos, plan, reservas)) return falta;
  // Constructed only after the checks, so a refused creation never starts it, and it lives until
  // the function returns, covering all the writes.
  CargaMasiva carga(datos);
  QuitaPlaceholder(datos, g.abrev);
  if (!plan.grupo) NuevoGrupo(datos, g, reservas);
  auto asig = Lineas(datos);
  for (int id : plan.quitadas) BorraLinea(datos, *asig, id);
  auto nombres = Nombres(datos);
  auto plantilla = NombresPlantilla(datos);
  for (const FilaLinea& f : plan.filas) {
    EscribeLinea(datos, *asig, f, g.abrev);
    // The second test looks at the table as it is now: when two rows share a new subject, the
    // first adds the name and the second finds it there.
    if (std::find(plan.nombresNuevos.begin(), plan.nombresNuevos.end(), f.asig) != plan.nombresNuevos.end() &&
        !nombres->findKey(f.asig))
      NuevoNombre(*nombres, *plantilla, f.asig, reservas);
  }
  RenumeraNombres(*nombres);
  database::AlzaBanderas();
  return std::nullopt;
}

void QuitaGrupo(TDataMod& datos, const Table& grupos, Reservas& reservas) {
  const RecordView fila = grupos.record();
  const std::string abrev = fila.asString("ABREV");
  // An empty abbreviation would match every line whose GRUP is blank, and those lines would be
  // deleted.
  if (abrev.empty()) return;
  const int id = database::IdDeFila(grupos);
  // Gives the slot back to this opening of the dialog: once the engine shows it empty, NuevoGrupo
  // may hand it out again.
  reservas.grupos.erase(id);
  auto asig = Lineas(datos);
  for (int linea : LineasDelGrupo(*asig, abrev)) BorraLinea(datos, *asig, linea);
  datos.LiberaGrupo(id);
}

}  // namespace grupo_plantilla

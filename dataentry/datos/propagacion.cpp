/*
 * Carries a changed abbreviation through the model in memory and then into the tables. Each
 * Renombra function carries nothing when another record holds the new text; otherwise it rewrites
 * the matching texts where its kind appears and returns the indices touched as CambiosNombre.
 * GrabaCambios copies the texts of those records from the model into the rows with the same ID, so
 * the rename has to run first. The remaining functions read the same arrays to list a teacher's
 * allocations, find a name used as activity, and collect and rebuild a line's connections.
 */
#include "dataentry/datos/propagacion.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <string>

#include "database/avisos.h"
#include "database/datamod.h"
#include "dataentry/datos/controles_apagados.h"
#include "engine/cadenas.h"
#include "engine/cargas.h"
#include "engine/claves.h"
#include "engine/modelo.h"
#include "engine/validacion_comun.h"

using platform::dbase::Table;

int gUltimoRegProf = -1;
int gUltimoRegGrup = -1;
int gUltimoRegAula = -1;
int gLineasConFoco = 0;

namespace dataentry {
namespace {

constexpr const char* kCamposAulaPropagacion[] = {"AULA0", "AULA1", "AULA2", "AULA3", "AULA4"};
constexpr const char* kCamposProfe[] = {"PR1", "PR2", "PR3", "PR4", "PR5", "PR6", "PR7", "PR8", "PR9", "PR10"};
constexpr int kPrimeraConexion = 1;
constexpr int kUltimaConexion = 999;
constexpr std::string_view kComodinPropagacion = "*";

// The engine's look-up of each kind, the one the errors pane uses.
int BuscaDeClase(ClaseAbrev clase, std::string_view abrev, int salta) {
  // NomAsig only breaks out of the switch, so the subject look-up below is also the result for a
  // value that matches no case.
  switch (clase) {
    case ClaseAbrev::Profe:
      return BuscaProfe(abrev, salta);
    case ClaseAbrev::Grupo:
      return BuscaGrupo(abrev, salta);
    case ClaseAbrev::Aula:
      return BuscaAula(abrev, salta);
    case ClaseAbrev::NomAsig:
      break;
  }
  return BuscaAsig(abrev, salta);
}

// Another record than id holds the text of this field.
template <std::size_t N>
bool DeOtro(ClaseAbrev clase, const char (&campo)[N], int id) {
  // Any answer but kSinTitular counts, kAbrevReservada included: a "*" in a teacher, group or room
  // field is treated as someone else's text and is never rewritten.
  return TitularDeAbrev(clase, TextoCampo(campo), id) != kSinTitular;
}

// Copies the abbreviation into campo; true when it changed.
bool Reescribe(char (&campo)[kLongAbrev], const char (&abrev)[kLongAbrev]) {
  // Equal texts return false, so a record that already holds the abbreviation is not listed and
  // its row is not written again.
  if (TextoCampo(campo) == TextoCampo(abrev)) return false;
  // The parameter types make both arrays kLongAbrev long, so copying the whole field cannot
  // overrun either.
  std::memcpy(campo, abrev, kLongAbrev);
  return true;
}

// Calls cambia on every line in use; the lines for which it returned true.
std::vector<int> Lineas(const std::function<bool(TLineaAsig&)>& cambia) {
  std::vector<int> cambiadas;
  for (int i = 0; i < std::min(gNumLineas, gMaxLineas); ++i) {
    TLineaAsig* l = DameLinea(i);
    // cambia stands last in the condition, so it sees only lines whose ID lies in 0..gMaxLineas-1.
    // The index i goes into the list, and ReescribeFilas later looks for that number in the ID
    // column.
    if (l && l->ID >= 0 && l->ID < gMaxLineas && cambia(*l)) cambiadas.push_back(i);
  }
  return cambiadas;
}

std::vector<int> Asignaciones(const std::function<bool(TAsigProf&)>& cambia) {
  std::vector<int> cambiadas;
  // Without an array the loop ends before its first turn and the list is empty. No ID is tested
  // here, unlike in Lineas: cambia decides by the row's resolved indices.
  for (int i = 0; gAsigProf && i < std::min(gNumAsigProf, gMaxAsigProf); ++i)
    if (cambia(gAsigProf[i])) cambiadas.push_back(i);
  return cambiadas;
}

std::vector<int> DepartamentosPropagacion(const std::function<bool(TAsigDepart&)>& cambia) {
  std::vector<int> cambiadas;
  for (int i = 0; gAsigDepart && i < std::min(gNumAsigDepart, gMaxAsigDepart); ++i)
    if (cambia(gAsigDepart[i])) cambiadas.push_back(i);
  return cambiadas;
}

// The teacher slots of an allocation or department row that name id.
template <typename Fila>
bool ReescribeProfes(Fila& fila, int id, const char (&abrev)[kLongAbrev]) {
  bool cambio = false;
  // Reescribe stands before cambio in the ||, so it runs for each matching slot. The other way
  // round, the first change would keep the later slots from being rewritten: a teacher in PR2 and
  // PR5 needs both.
  for (int k = 0; k < kColumnasAsigProf; ++k)
    if (fila.IdProfes[k] == id && !DeOtro(ClaseAbrev::Profe, fila.PR[k], id))
      cambio = Reescribe(fila.PR[k], abrev) || cambio;
  return cambio;
}

// A private table on the component's file: it raises none of the
// component's record events, and its record order never moves a row.
void AbrePrivada(Table& privada, const Table& componente) {
  privada.setDatabaseName(componente.databaseName());
  privada.setTableName(componente.tableName());
  privada.open();
}

// The rows whose ID is among ids take what rellena writes into them.
void ReescribeFilas(Table& privada, const std::vector<int>& ids, const std::function<void(Table&, int)>& rellena) {
  const std::set<int> buscadas(ids.begin(), ids.end());
  const int campoId = privada.record().fieldIndex("ID");
  // The whole table is walked, so two rows with the same ID are both rewritten, and an id without
  // a row is passed over without an error.
  for (int fila = 0; fila < privada.recordCount(); ++fila) {
    const platform::dbase::RecordView r = privada.recordAt(fila);
    if (r.isNull(campoId)) continue;
    const int id = r.asInteger(campoId);
    if (!buscadas.contains(id)) continue;
    privada.goToRow(fila);
    privada.edit();
    rellena(privada, id);
    privada.post();
  }
}

void PonTexto(Table& t, const char* campo, std::string_view texto) { t.field(campo).setString(texto); }

// Writes every text a rename can touch, not just the changed one, so the same function serves
// subjects, teachers, groups and rooms. The other columns keep their values.
void RellenaLinea(Table& t, int id) {
  const TLineaAsig* l = DameLinea(id);
  if (!l) return;
  PonTexto(t, "ASIG", TextoCampo(l->ASIG));
  PonTexto(t, "GRUP", TextoCampo(l->GRUP));
  PonTexto(t, "PROF", TextoCampo(l->PROF));
  for (int k = 0; k < 5; ++k) PonTexto(t, kCamposAulaPropagacion[k], TextoCampo(l->AULA[k]));
  PonTexto(t, "ACTIV", TextoCampo(l->ACTIV));
}

// An allocation row or a department line: its subject and its ten teachers.
template <typename T>
void RellenaFilaProfesores(Table& t, const T* array, int capacidad, int id) {
  if (!array || id < 0 || id >= capacidad) return;
  const T& a = array[id];
  PonTexto(t, "ASIG", TextoCampo(a.ASIG));
  for (int k = 0; k < kColumnasAsigProf; ++k) PonTexto(t, kCamposProfe[k], TextoCampo(a.PR[k]));
}

void RellenaAsignacion(Table& t, int id) { RellenaFilaProfesores(t, gAsigProf, gMaxAsigProf, id); }
void RellenaDepartamento(Table& t, int id) { RellenaFilaProfesores(t, gAsigDepart, gMaxAsigDepart, id); }

void Escribe(TDataMod& datos, Table& componente, std::initializer_list<Table*> mismoArchivo,
             const std::vector<int>& ids, const std::function<void(Table&, int)>& rellena) {
  // With no changed records nothing is opened: a renamed group, which touches lines only, leaves
  // the two teacher tables alone.
  if (ids.empty() || !componente.exists()) return;
  // Declared before privada and so destroyed after it, also when a write throws: the private table
  // is gone before the components' controls come back.
  std::vector<std::unique_ptr<ControlesApagados>> apagados;
  for (Table* t : mismoArchivo)
    if (t->active()) apagados.push_back(std::make_unique<ControlesApagados>(*t));
  Table privada(datos.Sesion());
  AbrePrivada(privada, componente);
  ReescribeFilas(privada, ids, rellena);
}

}  // namespace

int TitularDeAbrev(ClaseAbrev clase, std::string_view abrev, int id) {
  const std::string_view texto = SinBlancosFinal(abrev);
  // For a subject name "*" is looked up like any other text; for the other kinds it is answered
  // here, before the look-up.
  if (clase != ClaseAbrev::NomAsig && texto == kComodinPropagacion) return kAbrevReservada;
  // id is the index to skip, so a record does not count as the holder of its own abbreviation.
  const int titular = BuscaDeClase(clase, texto, id);
  return EsRegistro(titular) ? titular : kSinTitular;
}

CambiosNombre RenombraNomAsig(int id) {
  const TNomAsig* nombre = gNomAsig && id >= 0 && id < gMaxNomAsig ? &gNomAsig[id] : nullptr;
  if (!nombre) return {};
  const auto& abrev = nombre->ABREV;
  constexpr ClaseAbrev kClase = ClaseAbrev::NomAsig;
  // If name 4 goes from "MAT" to "FIS" while name 7 already is "FIS", the result is empty and the
  // lines keep "MAT".
  if (DeOtro(kClase, abrev, id)) return {};
  // Two conditions: the field resolves to id, and the old text still in it belongs to no other
  // record.
  const auto suya = [id](int indice, const auto& campo) { return indice == id && !DeOtro(kClase, campo, id); };
  CambiosNombre c;
  c.lineas = Lineas([&](TLineaAsig& l) {
    // Both results are worked out before the ||, so a line with the name as subject and as
    // activity gets both fields rewritten and is listed once.
    const bool asig = suya(l.IdAsig, l.ASIG) && Reescribe(l.ASIG, abrev);
    const bool activ = suya(l.IdActiv, l.ACTIV) && Reescribe(l.ACTIV, abrev);
    return asig || activ;
  });
  c.asignaciones = Asignaciones([&](TAsigProf& a) { return suya(a.IdAsig, a.ASIG) && Reescribe(a.ASIG, abrev); });
  c.departamentos = DepartamentosPropagacion([&](TAsigDepart& d) { return suya(d.IdAsig, d.ASIG) && Reescribe(d.ASIG, abrev); });
  return c;
}

CambiosNombre RenombraProfe(int id) {
  if (!gProfes || id < 0 || id >= gMaxProfes) return {};
  const auto& abrev = gProfes[id].ABREV;
  constexpr ClaseAbrev kClase = ClaseAbrev::Profe;
  if (DeOtro(kClase, abrev, id)) return {};
  CambiosNombre c;
  c.lineas = Lineas([&](TLineaAsig& l) {
    return l.IdProfe == id && !DeOtro(kClase, l.PROF, id) && Reescribe(l.PROF, abrev);
  });
  c.asignaciones = Asignaciones([&](TAsigProf& a) { return ReescribeProfes(a, id, abrev); });
  c.departamentos = DepartamentosPropagacion([&](TAsigDepart& d) { return ReescribeProfes(d, id, abrev); });
  return c;
}

CambiosNombre RenombraGrupo(int id) {
  if (!gGrupos || id < 0 || id >= gMaxGrupos) return {};
  const auto& abrev = gGrupos[id].ABREV;
  constexpr ClaseAbrev kClase = ClaseAbrev::Grupo;
  if (DeOtro(kClase, abrev, id)) return {};
  CambiosNombre c;
  c.lineas = Lineas([&](TLineaAsig& l) {
    return l.IdGrupo == id && !DeOtro(kClase, l.GRUP, id) && Reescribe(l.GRUP, abrev);
  });
  return c;
}

CambiosNombre RenombraAula(int id, std::string_view viejo) {
  // A blank viejo would match every empty room column, so it carries nothing.
  if (!gAulas || id < 0 || id >= gMaxAulas || viejo.empty()) return {};
  const auto& abrev = gAulas[id].ABREV;
  // A text another room holds names that room too: nothing can tell whose
  // the lines are.
  constexpr ClaseAbrev kClase = ClaseAbrev::Aula;
  if (DeOtro(kClase, abrev, id) || TitularDeAbrev(kClase, viejo, id) != kSinTitular) return {};
  CambiosNombre c;
  c.lineas = Lineas([&](TLineaAsig& l) {
    bool cambio = false;
    // All five columns are tried, since nothing keeps viejo from standing in more than one.
    for (auto& aula : l.AULA)
      if (TextoCampo(aula) == viejo) cambio = Reescribe(aula, abrev) || cambio;
    return cambio;
  });
  return c;
}

int GrabaCambios(TDataMod& datos, const CambiosNombre& cambios) {
  const CargaMasiva carga(datos);
  int ok = 1;
  // One try covers the three tables: the first failure skips the tables after it, and nothing here
  // takes back the rows already posted.
  try {
    Escribe(datos, datos.TablaAsig, {&datos.TablaAsig, &datos.TablaAsigEstruct}, cambios.lineas, RellenaLinea);
    Escribe(datos, datos.TablaAsigProf, {&datos.TablaAsigProf}, cambios.asignaciones, RellenaAsignacion);
    Escribe(datos, datos.TablaAsigDepart, {&datos.TablaAsigDepart}, cambios.departamentos, RellenaDepartamento);
  } catch (const platform::dbase::Error& e) {
    database::AvisaError(e.what());
    ok = 0;
  }
  return ok;
}

std::vector<std::string> ResumenAsigProf(std::string_view abrev) {
  std::vector<std::string> items;
  for (int i = 0; gAsigProf && i < std::min(gNumAsigProf, gMaxAsigProf); ++i) {
    const TAsigProf& a = gAsigProf[i];
    for (int k = 0; k < kColumnasAsigProf; ++k) {
      if (TextoCampo(a.PR[k]) != abrev) continue;
      // The engine counts half hours, hence the 0.5 below: 6 half hours and 2 groups give 6 * 0.5
      // * 2 = 6.0 h. A teacher in two slots of a row gives two items.
      const int mediasHoras = HorasAsigProfIndet(a.ASIG, a.NIVEL, a.CURSO);
      char item[128];
      std::snprintf(item, sizeof item, "%d grups de %s niv %s cur %s (%2.1f h)", a.NGR[k],
                    std::string(TextoCampo(a.ASIG)).c_str(), std::string(TextoCampo(a.NIVEL)).c_str(),
                    std::string(TextoCampo(a.CURSO)).c_str(), mediasHoras * 0.5 * a.NGR[k]);
      items.emplace_back(item);
    }
  }
  return items;
}

bool UsadaComoActividad(int id) {
  for (int i = 0; i < std::min(gNumLineas, gMaxLineas); ++i) {
    const TLineaAsig* l = DameLinea(i);
    if (l && l->ID >= 0 && l->IdActiv == id) return true;
  }
  return false;
}

std::vector<int> ConexionesDeLinea(int id) {
  const TLineaAsig* l = DameLinea(id);
  if (!l) return {};
  std::vector<int> conexiones;
  // A number outside 1..999 means no connection: NCON 12 with NCONFLEX 0 gives {12}. Equal numbers
  // in both fields appear twice; RehaceConexiones drops the repeat.
  for (int n : {static_cast<int>(l->NCON), static_cast<int>(l->NCONFLEX)})
    if (n >= kPrimeraConexion && n <= kUltimaConexion) conexiones.push_back(n);
  return conexiones;
}

void RehaceConexiones(const std::vector<int>& conexiones) {
  std::set<int> hechas;
  for (int n : conexiones) {
    if (!hechas.insert(n).second) continue;
    // AsignaClav takes no argument and learns from this global which connection to rebuild. It
    // goes back to kVacio after each call, so that a later key resolution does not drop that
    // arrangement again.
    gConexionRedistribuir = n;
    AsignaClav();
    gConexionRedistribuir = kVacio;
  }
}

}  // namespace dataentry

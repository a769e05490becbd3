// Teachers, groups and rooms between prof.dbf, grup.DBF, aula.DBF and the
// model: the one-row readers and the whole-table copies both ways. One
// table of fields per kind serves the reader and the writer.

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "database/avisos.h"
#include "database/datamod.h"
#include "database/filas_comun.h"
#include "database/filas_modelo.h"
#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "engine/validacion.h"
#include "platform/dbase/dbase.h"

using platform::dbase::RecordView;
using platform::dbase::Table;

namespace {

using database::Entero;
using database::PonTexto;

// The target is a function and not a pointer to member because many texts are reached through
// accessors such as DEPART() or TURNO().
struct CampoTexto {
  const char* campo;
  char* (*destino)(TEntidad&);
  // Size of the target buffer. It bounds the copy when reading and the search for the end of the
  // text when writing.
  std::size_t tam;
};

struct CampoNumero {
  const char* campo;
  std::int32_t TEntidad::*destino;
};

// Both array and cuenta point at the model's globals, so their current values are read at each
// use. The descriptions can therefore exist before the arrays are allocated.
struct LecturaEntidad {
  TEntidad** array;
  int capacidad;
  int* cuenta;
  std::span<const CampoTexto> textos;
  std::span<const CampoNumero> numeros;
  bool conMarco;  // groups: BANDAH, the time frame
};

constexpr CampoTexto kTextosProf[] = {
    {"NOMBRE", [](TEntidad& e) { return e.NOMBRE; }, kLongNombre},
    {"DEPART", [](TEntidad& e) { return e.DEPART(); }, kLongNombre},
};
// The teacher's MAXHDIA is kept in MAXALUM, the member that holds the capacity of groups and
// rooms. Code that reads MAXALUM must know which kind of record it has.
constexpr CampoNumero kNumerosProf[] = {{"MAXHDIA", &TEntidad::MAXALUM}, {"MINHDIA", &TEntidad::MINHDIA}};

constexpr CampoTexto kTextosGrup[] = {
    {"TURNO", [](TEntidad& e) { return e.TURNO(); }, TEntidad::kLongTurno},
    {"NIVEL", [](TEntidad& e) { return e.NIVEL(); }, TEntidad::kLongNivel},
    {"CURSO", [](TEntidad& e) { return e.CURSO(); }, TEntidad::kLongCurso},
    {"GRUPO", [](TEntidad& e) { return e.GRUPO(); }, TEntidad::kLongGrupo},
    {"TUTOR", [](TEntidad& e) { return e.TUTOR(); }, TEntidad::kLongTutor},
    {"DESCRIP", [](TEntidad& e) { return e.DESCRIP; }, kLongNombre},
};
constexpr CampoNumero kNumerosGrupAula[] = {{"MAXALUM", &TEntidad::MAXALUM}};

constexpr CampoTexto kTextosAula[] = {
    {"NOMBRE", [](TEntidad& e) { return e.NOMBRE; }, kLongNombre},
    {"EDIFICIO", [](TEntidad& e) { return e.EDIFICIO(); }, kLongNombre},
};

// Fills the slot indice from one row. With no array, or a slot outside the capacity, it returns
// without changing anything and without telling the caller.
void LeeEntidad(const LecturaEntidad& tipo, const RecordView& fila, int indice) {
  TEntidad* array = *tipo.array;
  if (!array || indice < 0 || indice >= tipo.capacidad) return;
  TEntidad& e = array[indice];
  CopiaTexto(e.ABREV, fila.asString("ABREV"));
  e.N = Entero(fila, "N");
  // The slot decides the ID, whatever the row's own ID column says. It also marks the record as
  // taken, since a free one is recognised by kVacio.
  e.ID = indice;
  // Groups have no NOMBRE among their texts, so without this a reused slot would keep an old name.
  // It has to come before the loop, which fills NOMBRE for teachers and rooms.
  std::memset(e.NOMBRE, 0, sizeof e.NOMBRE);
  for (const CampoTexto& t : tipo.textos) CopiaTexto(t.destino(e), t.tam, fila.asString(t.campo));
  for (const CampoNumero& n : tipo.numeros) e.*n.destino = Entero(fila, n.campo);
  // The time frame picks an occupancy layer: anything but frame 1 is frame 0.
  if (tipo.conMarco) e.BANDAH = Entero(fila, "BANDAH") == 1 ? 1 : 0;
  // The occupancy stays: the model hands every slot its cells when it is
  // allocated, and freeing a record leaves them empty.
  if (indice >= *tipo.cuenta) *tipo.cuenta = indice + 1;
}

// --- Whole tables ---------------------------------------------------------------------

constexpr char kAbrevComodin[] = "*";

// Everything GrabaEntidades and LeeEntidades need to know about one kind, so both work for
// teachers, groups and rooms with no branch on the kind.
struct TablaEntidad {
  const char* tipo;     // the validators' name of the kind
  Table TDataMod::*componente;
  Table TDataMod::*lista;
  LecturaEntidad campos;
  // Indexed by the record's ID, so an ID must be checked against the capacity before it is used
  // here.
  int* numeros;         // display numbers by slot
  // The '*' row written after the records while this holds; null: none.
  bool (*conComodin)();
  const char* nombreComodin;
  database::LecturaFilas lectura;
};

bool ProfIndeterminado() { return gProfIndet != 0; }
bool AulaIndeterminada() { return gAulaIndet != 0 || gAulasAlter != 0; }

// Each row read lands on its own record (records keep their conditions,
// grids and occupancy, so only free ones take displaced rows) and is
// numbered in the table's order.
const TablaEntidad kProf{"Prof",
                         &TDataMod::TablaProf,
                         &TDataMod::TablaProfList,
                         {&gProfes, gMaxProfes, &gNumProfes, kTextosProf, kNumerosProf, false},
                         gNumeroProfe,
                         ProfIndeterminado,
                         "***Asig. con Prof. indeterminado***",
                         {"prof.dbf", gMaxProfes, [](int i) { return gProfes[i].ID == kVacio; },
                          [](Table& tabla, int indice, int orden) {
                            LeerRegistroProf(tabla.record(), indice);
                            gNumeroProfe[indice] = orden;
                          },
                          true, [] { gNumProfes = 0; }}};
// With both wildcard members null, the group table never gets a '*' row.
const TablaEntidad kGrup{"Grup",
                         &TDataMod::TablaGrup,
                         &TDataMod::TablaGrupList,
                         {&gGrupos, gMaxGrupos, &gNumGrupos, kTextosGrup, kNumerosGrupAula, true},
                         gNumeroGrupo,
                         nullptr,
                         nullptr,
                         {"grup.DBF", gMaxGrupos, [](int i) { return gGrupos[i].ID == kVacio; },
                          [](Table& tabla, int indice, int orden) {
                            LeerRegistroGrup(tabla.record(), indice);
                            gNumeroGrupo[indice] = orden;
                          },
                          true, [] { gNumGrupos = 0; }}};
const TablaEntidad kAula{"Aula",
                         &TDataMod::TablaAula,
                         &TDataMod::TablaAulaList,
                         {&gAulas, gMaxAulas, &gNumAulas, kTextosAula, kNumerosGrupAula, false},
                         gNumeroAula,
                         AulaIndeterminada,
                         "***Asig. con Aula indeterminada***",
                         {"aula.DBF", gMaxAulas, [](int i) { return gAulas[i].ID == kVacio; },
                          [](Table& tabla, int indice, int orden) {
                            LeerRegistroAula(tabla.record(), indice);
                            gNumeroAula[indice] = orden;
                          },
                          true, [] { gNumAulas = 0; }}};

// A text that fills its buffer may have no closing null, so the length stops at tam.
std::string_view Texto(const char* campo, std::size_t tam) { return {campo, strnlen(campo, tam)}; }

// The row is stored by the final post, after all its fields are set. Conditions and grid are
// written too, but LeeEntidad does not read them back: in memory the record keeps its own.
void EscribeEntidad(Table& t, const LecturaEntidad& campos, TEntidad& e) {
  t.append();
  t.field("N").setInteger(e.N);
  t.field("ID").setInteger(e.ID);
  PonTexto(t, "ABREV", TextoCampo(e.ABREV));
  for (const CampoTexto& c : campos.textos) PonTexto(t, c.campo, Texto(c.destino(e), c.tam));
  for (const CampoNumero& n : campos.numeros) t.field(n.campo).setInteger(e.*n.destino);
  // BANDAH is a one-character text column, unlike the other numbers, so the frame goes out as "0"
  // or "1".
  if (campos.conMarco) PonTexto(t, "BANDAH", std::to_string(e.BANDAH));
  database::PonCondiciones(t, e.condiciones);
  database::PonCuadro(t, e.cuadro);
  t.post();
}

// Stands for no record of the model: N is 0 and ID is kIndeterminado. It needs a NOMBRE column,
// which the teacher and room layouts have and the group layout lacks.
void EscribeComodin(Table& t, const char* nombre) {
  t.append();
  t.field("N").setInteger(0);
  t.field("ID").setInteger(kIndeterminado);
  PonTexto(t, "ABREV", kAbrevComodin);
  PonTexto(t, "NOMBRE", nombre);
  t.post();
}

// Replaces the whole table with the records in memory. Returns 1 when done, and 0 when there is no
// array, the table could not be emptied or a dBASE error stopped the writing.
int GrabaEntidades(TDataMod& datos, const TablaEntidad& tipo) {
  TEntidad* array = *tipo.campos.array;
  if (!array) return 0;
  Table& componente = datos.*tipo.componente;
  // Lives until the function returns, so the emptying, the writing and the final move to the first
  // row all happen under it.
  const database::EscrituraMasiva masiva(datos, {&componente, &(datos.*tipo.lista)});
  if (!datos.VaciaTabla(componente)) return 0;
  try {
    Table t(datos.Sesion());
    database::AbreComo(t, componente);
    // The lower of the two limits keeps the loop inside the array even if the count exceeds the
    // capacity.
    for (int j = 0; j < std::min(*tipo.campos.cuenta, tipo.campos.capacidad); ++j) {
      TEntidad& e = array[j];
      // Skips free records and protects the next line, which uses the ID as an index.
      if (e.ID < 0 || e.ID >= tipo.campos.capacidad) continue;
      // The number follows the position in the array, gaps included: with slots 0 and 2 in use and
      // slot 1 free, they get 1 and 3.
      tipo.numeros[e.ID] = j + 1;
      EscribeEntidad(t, tipo.campos, e);
    }
    if (tipo.conComodin && tipo.conComodin()) EscribeComodin(t, tipo.nombreComodin);
  } catch (const platform::dbase::Error& e) {
    database::AvisaError(e.what());
    return 0;
  }
  if (componente.active()) componente.first();
  return 1;
}

// The check of the records and the refresh of the panels run whatever LeeFilas returned; only a
// missing array skips them.
int LeeEntidades(TDataMod& datos, const TablaEntidad& tipo) {
  if (!*tipo.campos.array) return 0;
  const int leida = database::LeeFilas(datos, datos.*tipo.componente, tipo.lectura);
  CompruebaEntidades(tipo.tipo, -1);
  database::ActualizaPaneles();
  return leida;
}

// Whether the table holds no row; a table that cannot be opened counts as
// holding rows, so that its reader says why.
bool SinFilas(Table& t) {
  try {
    // A table opened here stays open for the reader that follows.
    if (!t.active()) t.open();
    return t.isEmpty();
  } catch (const platform::dbase::Error&) {
    return false;
  }
}

}  // namespace

// Spells out the same description as kProf, whose row reader calls this function. A change to the
// teacher's fields must reach both.
void LeerRegistroProf(const RecordView& fila, int indice) {
  LeeEntidad({&gProfes, gMaxProfes, &gNumProfes, kTextosProf, kNumerosProf, false}, fila, indice);
}

// The last value, true, is what makes the reader take BANDAH; teachers and rooms pass false.
void LeerRegistroGrup(const RecordView& fila, int indice) {
  LeeEntidad({&gGrupos, gMaxGrupos, &gNumGrupos, kTextosGrup, kNumerosGrupAula, true}, fila, indice);
}

void LeerRegistroAula(const RecordView& fila, int indice) {
  LeeEntidad({&gAulas, gMaxAulas, &gNumAulas, kTextosAula, kNumerosGrupAula, false}, fila, indice);
}


int GrabarTablaProf(TDataMod& datos) { return GrabaEntidades(datos, kProf); }
int GrabarTablaGrup(TDataMod& datos) { return GrabaEntidades(datos, kGrup); }
int GrabarTablaAula(TDataMod& datos) { return GrabaEntidades(datos, kAula); }

// Has no test for an empty table, unlike the group reader below: an empty teacher table goes on to
// LeeEntidades.
int LeerTablaProf(TDataMod& datos) { return LeeEntidades(datos, kProf); }

// An emptied group table is taken for a mistake: the groups stay.
int LeerTablaGrup(TDataMod& datos) { return SinFilas(datos.TablaGrup) ? 1 : LeeEntidades(datos, kGrup); }

int LeerTablaAula(TDataMod& datos) { return LeeEntidades(datos, kAula); }

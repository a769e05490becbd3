// The delete rules: a deleted row frees the memory record its ID names and
// removes, or asks before removing, the references to it.

#include <algorithm>
#include <cstring>
#include <span>
#include <string>

#include "database/datamod.h"
#include "database/estado.h"
#include "database/filas_modelo.h"
#include "database/reglas_comun.h"
#include "engine/cadenas.h"
#include "engine/grupos_usados.h"
#include "engine/modelo.h"
#include "engine/ocupacion.h"
#include "engine/textoclave.h"
#include "platform/dbase/dbase.h"
#include "platform/ui/uihooks.h"
#include "platform/text/literal_cp1252.h"

using platform::dbase::Abort;
using platform::dbase::Table;

namespace {

using database::AlzaBanderas;
using database::CuentaEnUso;
using database::EnRango;

constexpr const char* kAsigBorrada = "-";
constexpr const char* kComodin = "*";

// --- Freeing records -------------------------------------------------------------------

// A free line, as the model's own emptying leaves it: no references and an
// empty availability grid for whatever line takes the slot next.
void LiberaLinea(TLineaAsig& l) {
  // Value initialisation leaves zeros, but 0 is a valid index: without the assignments below, a
  // free line would seem to name the first subject, group, teacher and room. The ID must be kVacio
  // too, or the slot would never be found free.
  l = TLineaAsig{};
  l.ID = l.IdAsig = l.IdGrupo = l.IdProfe = l.IdAula = l.IdActiv = kVacio;
  l.NCON = l.NCONFLEX = l.NIVELCON = kVacio;
  std::memset(l.cuadro, '.', sizeof l.cuadro);
}

// Serves both allocation rows and department lines. Each teacher column needs kVacio because a
// zero there would name teacher 0.
template <typename T>
void LiberaFilaProfesores(T& fila) {
  fila = T{};
  fila.ID = fila.IdAsig = kVacio;
  std::fill(std::begin(fila.IdProfes), std::end(fila.IdProfes), kVacio);
}

void RecuentaLineas() { gNumLineas = CuentaEnUso(gLineas, gMaxLineas - 1); }

// Teachers, groups and rooms: the same rules over a different array.
struct TipoEntidad {
  // The addresses of the global pointer and counter are kept, not their values, so these constants
  // see an array that is allocated after they are built. The pointers to members let one loop
  // serve teachers, groups and rooms.
  TEntidad** array;
  int capacidad;
  int* cuenta;
  int celdas;             // occupancy entries of one record
  char tipoComentario;    // of TComentario
  bool tieneComodin;      // the '*' record cannot be deleted
  bool enAsigProf;        // teachers: named by the allocation rows
  std::int32_t TLineaAsig::*referencia;
  char* (*texto)(TLineaAsig&);
  std::span<std::int32_t TSesion::* const> camposSesion;
};

// The session fields that can name a teacher. EntidadEnUso and QuitaDeSesiones both walk these
// lists, so a field added here is both asked about and cleared.
constexpr std::int32_t TSesion::*kSesionProfe[] = {&TSesion::profe, &TSesion::profeElegido,
                                                    &TSesion::profeElegidoGuardado, &TSesion::profeReasig};
constexpr std::int32_t TSesion::*kSesionGrupo[] = {&TSesion::grupo, &TSesion::grupoReasig};
constexpr std::int32_t TSesion::*kSesionAula[] = {&TSesion::aula, &TSesion::aulaElegida,
                                                   &TSesion::aulaElegidaGuardada, &TSesion::aulaReasig};

const TipoEntidad kProfes{&gProfes,      gMaxProfes, &gNumProfes,     kCeldasPersona,
                          'P',           true,       true,            &TLineaAsig::IdProfe,
                          [](TLineaAsig& l) { return l.PROF; },      kSesionProfe};
const TipoEntidad kGrupos{&gGrupos,      gMaxGrupos, &gNumGrupos,     kCeldasPersona,
                          'G',           false,      false,           &TLineaAsig::IdGrupo,
                          [](TLineaAsig& l) { return l.GRUP; },      kSesionGrupo};
const TipoEntidad kAulasReglasBajas{&gAulas,       gMaxAulas,  &gNumAulas,      kCeldasAula,
                         'A',           true,       false,           &TLineaAsig::IdAula,
                         [](TLineaAsig& l) { return l.AULA[0]; },   kSesionAula};

// A comment belongs to its entity: the next one given the slot starts without it.
void LiberaComentarios(char tipo, int id) {
  // Comments may not be allocated, and then there is nothing to free.
  if (!gComentarios) return;
  for (int i = 0; i < gMaxComentarios; ++i) {
    TComentario& c = gComentarios[i];
    if (c.tipo != tipo || c.entidad != id) continue;
    c = TComentario{};
    c.entidad = kVacio;
  }
}

// The caller must have checked id and the array. The occupancy buffer belongs to the slot, so its
// pointer is saved across the reset and its entries are emptied instead. The recount starts from
// the old count, since freeing a record can only lower it: deleting the last of 8 with slot 5 the
// next in use gives 6.
void LiberaEntidad(const TipoEntidad& tipo, int id) {
  TEntidad& e = (*tipo.array)[id];
  std::int32_t* ocupacion = e.ocupacion;
  e = TEntidad{};
  e.ID = kVacio;
  e.ocupacion = ocupacion;
  std::memset(e.cuadro, '.', sizeof e.cuadro);
  if (ocupacion) std::fill(ocupacion, ocupacion + tipo.celdas, kSinPosicion);
  LiberaComentarios(tipo.tipoComentario, id);
  *tipo.cuenta = CuentaEnUso(*tipo.array, std::min(*tipo.cuenta, tipo.capacidad) - 1);
}

// --- Walking the model -------------------------------------------------------------------

template <typename Visita>
void RecorreSesiones(Visita visita) {
  for (int s = 0; s <= gUltimaSesion; ++s) {
    TSesion* sesion = DameSesion(s);
    if (!sesion) return;
    visita(s, *sesion);
  }
}

template <typename Visita>
void RecorreLineas(Visita visita) {
  // Free lines below the count are visited as well; they match no entity because their references
  // are kVacio.
  for (int i = 0; i < gNumLineas; ++i) {
    TLineaAsig* l = DameLinea(i);
    if (!l) return;
    visita(*l);
  }
}

template <typename Visita>
void RecorreAsigProf(Visita visita) {
  if (!gAsigProf) return;
  // The smaller of count and capacity bounds the walk, so a count above the array size cannot lead
  // past its end.
  for (int i = 0; i < std::min(gNumAsigProf, gMaxAsigProf); ++i) visita(gAsigProf[i]);
}

bool SesionUsa(const TipoEntidad& tipo, const TSesion& s, int id) {
  return std::any_of(tipo.camposSesion.begin(), tipo.camposSesion.end(),
                     [&](std::int32_t TSesion::*campo) { return s.*campo == id; });
}

// Only reads: sessions and lines are searched for each kind of entity, allocation rows for
// teachers alone. The result decides both whether the user is asked and whether the references are
// cleaned afterwards.
bool EntidadEnUso(const TipoEntidad& tipo, int id) {
  bool usada = false;
  RecorreSesiones([&](int, const TSesion& s) { usada = usada || SesionUsa(tipo, s, id); });
  RecorreLineas([&](const TLineaAsig& l) { usada = usada || l.*tipo.referencia == id; });
  if (tipo.enAsigProf) {
    RecorreAsigProf([&](const TAsigProf& a) {
      usada = usada || std::find(std::begin(a.IdProfes), std::end(a.IdProfes), id) != std::end(a.IdProfes);
    });
  }
  return usada;
}

bool ConfirmaBorrado() {
  char titulo[kLongTitulo];
  TextoClave("SAtencion", platform::cp1252("Atención"), titulo, sizeof titulo);
  TextoClave("SAsigUsada",
             platform::cp1252("Hay asignaturas que usan este nombre. Si lo borra, será eliminado de ellas. Puede cambiar la "
             "abreviatura. ¿Borrar?"),
             gMensaje);
  // Any answer other than Yes counts as a refusal.
  return platform::ui().messageBox(titulo, gMensaje, platform::Icon::Question, platform::Buttons::YesNo) ==
         platform::Answer::Yes;
}

// Reopening makes the component show the rows just rewritten in the file; one that was closed
// stays closed.
void ReabreSiAbierta(Table& t) {
  if (!t.active()) return;
  t.close();
  t.open();
}

// The text goes together with the index because LeerRegistroAsig resolves by abbreviation: a text
// left behind would be looked up again at the next read. Memory is changed first, since
// GrabarTablaAsig writes the file from it.
void QuitaDeLineas(TDataMod& datos, const TipoEntidad& tipo, int id) {
  RecorreLineas([&](TLineaAsig& l) {
    if (l.*tipo.referencia != id) return;
    std::memset(tipo.texto(l), 0, kLongAbrev);
    l.*tipo.referencia = kVacio;
  });
  RecuentaLineas();
  GrabarTablaAsig(datos);
  ReabreSiAbierta(datos.TablaAsigEstruct);
}

void QuitaDeAsigProf(TDataMod& datos, int id) {
  RecorreAsigProf([&](TAsigProf& a) {
    // The loop does not stop at the first match, so a teacher named in several columns of a row
    // leaves all of them.
    for (int k = 0; k < kColumnasAsigProf; ++k) {
      if (a.IdProfes[k] != id) continue;
      std::memset(a.PR[k], 0, sizeof a.PR[k]);
      a.IdProfes[k] = kVacio;
      // The teacher's sessions leave the timetable: so do the groups it had.
      a.gruposUsados[k] = 0;
    }
  });
  GrabarTablaAsigProf(datos);
}

// Every reference a session holds to the entity goes, and its ring leaves
// the timetable once per reference.
void QuitaDeSesiones(const TipoEntidad& tipo, int id) {
  RecorreSesiones([&](int s, TSesion& sesion) {
    // A group held in both grupo and grupoReasig matches twice: both fields are cleared and
    // SacaAnillo runs twice for that session.
    for (std::int32_t TSesion::*campo : tipo.camposSesion) {
      if (sesion.*campo != id) continue;
      sesion.*campo = kVacio;
      SacaAnillo(s);
    }
  });
}

// Both refusals and the question come before any change, so an aborted delete leaves memory, files
// and timetable as they were. Once accepted, the record is freed first and then the lines,
// allocation rows and sessions that name it are cleaned.
void BorraEntidad(TDataMod& datos, Table& t, const TipoEntidad& tipo) {
  if (gNoNuevosNomasgProfGrupAula) throw Abort();
  const int id = database::IdDeFila(t);
  // Both the reserved ID and the "*" text are needed to protect the row. Groups have no such row
  // and skip the test.
  if (tipo.tieneComodin && id == kIndeterminado && t.record().asString("ABREV") == kComodin) throw Abort();
  // A row whose ID names no record (a '*' row of an older file) has nothing
  // in memory to free.
  if (!*tipo.array || !EnRango(id, tipo.capacidad)) {
    // The row still leaves the file, so the change is flagged even though memory stays the same.
    AlzaBanderas();
    return;
  }
  const bool enUso = EntidadEnUso(tipo, id);
  if (enUso && !ConfirmaBorrado()) throw Abort();
  LiberaEntidad(tipo, id);
  AlzaBanderas();
  // With no references the tables need no rewriting and the sessions no walk.
  if (!enUso) return;
  QuitaDeLineas(datos, tipo, id);
  if (tipo.enAsigProf) QuitaDeAsigProf(datos, id);
  QuitaDeSesiones(tipo, id);
}

// A subject name leaves the lines, the allocation rows and the sessions that
// name it; they keep the text "-" so that the user sees what was lost.
void QuitaNomAsig(TDataMod& datos, int id) {
  // The two tests are independent because one line can name the same subject both as its subject
  // and as its activity.
  RecorreLineas([&](TLineaAsig& l) {
    if (l.IdAsig == id) {
      CopiaTexto(l.ASIG, kAsigBorrada);
      l.IdAsig = kVacio;
    }
    if (l.IdActiv == id) {
      CopiaTexto(l.ACTIV, kAsigBorrada);
      l.IdActiv = kVacio;
    }
  });
  GrabarTablaAsig(datos);
  RecorreAsigProf([&](TAsigProf& a) {
    if (a.IdAsig != id) return;
    CopiaTexto(a.ASIG, kAsigBorrada);
    a.IdAsig = kVacio;
  });
  GrabarTablaAsigProf(datos);
  RecorreSesiones([&](int, TSesion& s) {
    // Only the subject reference is cleared; unlike in QuitaDeSesiones, the session's ring is not
    // taken out of the timetable.
    if (s.asig == id) s.asig = kVacio;
  });
}

}  // namespace

// No question is asked here, and the references are cleaned whether or not there are any. The
// document is marked before the ID is checked, so deleting a row without a record counts as a
// change too.
void TDataMod::TablaNomAsgBeforeDelete(Table& DataSet) {
  if (gNoNuevosNomasgProfGrupAula) throw Abort();
  const int id = database::IdDeFila(DataSet);
  gEstadoDocumento.TablaReescrita();
  if (!gNomAsig || !EnRango(id, gMaxNomAsig)) return;
  gNomAsig[id] = TNomAsig{};
  gNomAsig[id].ID = kVacio;
  gNumNomAsig = CuentaEnUso(gNomAsig, gMaxNomAsig - 1);
  QuitaNomAsig(*this, id);
}

void TDataMod::TablaProfBeforeDelete(Table& DataSet) { BorraEntidad(*this, DataSet, kProfes); }
void TDataMod::TablaGrupBeforeDelete(Table& DataSet) { BorraEntidad(*this, DataSet, kGrupos); }
void TDataMod::TablaAulaBeforeDelete(Table& DataSet) { BorraEntidad(*this, DataSet, kAulasReglasBajas); }

// Works from an index, without a table row or a question. The group's record and the sessions
// naming it are cleared, while the lines that name it stay as they are.
void TDataMod::LiberaGrupo(int id) {
  if (!gGrupos || !EnRango(id, gMaxGrupos)) return;
  LiberaEntidad(kGrupos, id);
  QuitaDeSesiones(kGrupos, id);
  AlzaBanderas();
}

void TDataMod::TablaAsigBeforeDelete(Table& DataSet) {
  AlzaBanderas();
  // The reservation is dropped before the record is looked up, because a row never read into
  // memory may hold nothing else. Erasing an ID that is not in the set, such as -1, does nothing.
  LineasReservadas.erase(database::IdDeFila(DataSet));
  TLineaAsig* l = DameLinea(database::IdDeFila(DataSet));
  if (!l) return;
  LiberaLinea(*l);
  RecuentaLineas();
}

void TDataMod::TablaAsigEstructBeforeDelete(Table& DataSet) { TablaAsigBeforeDelete(DataSet); }

void TDataMod::TablaAsigProfBeforeDelete(Table& DataSet) {
  AlzaBanderas();
  const int id = database::IdDeFila(DataSet);
  // Done before the range check so that a row still without a record gives its slot back as well.
  AsigProfReservadas.erase(id);
  if (!gAsigProf || !EnRango(id, gMaxAsigProf)) return;
  LiberaFilaProfesores(gAsigProf[id]);
  gNumAsigProf = CuentaEnUso(gAsigProf, gMaxAsigProf - 1);
}

void TDataMod::TablaAsigDepartBeforeDelete(Table& DataSet) {
  AlzaBanderas();
  const int id = database::IdDeFila(DataSet);
  // A department row keeps its reservation after being posted, until it has a subject and is read;
  // deleting it earlier must release the slot here.
  AsigDepartReservadas.erase(id);
  if (!gAsigDepart || !EnRango(id, gMaxAsigDepart)) return;
  LiberaFilaProfesores(gAsigDepart[id]);
  gNumAsigDepart = CuentaEnUso(gAsigDepart, gMaxAsigDepart - 1);
}

void TDataMod::TablaLineaBeforeCancel(Table& DataSet) {
  // Only a cancelled insert makes the row disappear. Cancelling the edit of a stored row leaves it
  // in the table, still entitled to its slot.
  if (DataSet.state() == Table::State::Insert) LineasReservadas.erase(database::IdDeFila(DataSet));
}

void TDataMod::TablaAsigProfBeforeCancel(Table& DataSet) {
  if (DataSet.state() == Table::State::Insert) AsigProfReservadas.erase(database::IdDeFila(DataSet));
}

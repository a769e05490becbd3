/*
 * Chooses the table and the row filter that a subject look-up offers, keeping the choice in an
 * EstadoListaAsig that the caller passes from one call to the next. An entry function must run
 * first, since the button functions work on the list, level and course it left there.
 */
#include "dataentry/datos/listas.h"

#include "dataentry/datos/filtros.h"

using platform::dbase::RecordFilter;
using platform::dbase::Table;

namespace dataentry {
namespace {

bool Utilizable(const Table* t) { return t && t->active() && t->recordCount() > 0; }

// The level and course of the group, from the groups list; unchanged when
// the group is not there.
void NivelDelGrupo(EstadoListaAsig& e, const Table& grupos) {
  if (!grupos.active()) return;
  for (int fila = 0; fila < grupos.recordCount(); ++fila) {
    const platform::dbase::RecordView r = grupos.recordAt(fila);
    if (r.asString("ABREV") != e.grupo) continue;
    e.nivel = r.asString("NIVEL");
    e.curso = r.asString("CURSO");
    return;
  }
}

RecordFilter DeNivelYCurso(const std::string& nivel, const std::string& curso) {
  return FiltroY({{"NIVEL", nivel}, {"CURSO", curso}});
}

// The catalogue of the level and course, or the activities when either is unknown.
void EligeSegunNivel(EstadoListaAsig& e, const ListasAsig& l) {
  if (!e.nivel.empty() && !e.curso.empty()) {
    e.lista = l.catalogo;
    e.filtro = DeNivelYCurso(e.nivel, e.curso);
    return;
  }
  e.lista = &l.nombres;
  e.filtro = FiltroActividades();
}

}  // namespace

RecordFilter FiltroActividades() { return FiltroY({{"ACTIV", "1"}}); }

void EntraListaAsig(EstadoListaAsig& e, const ContextoListaAsig& c, const ListasAsig& l) {
  // BotonNivCur alternates on this tag, so each entry starts again from the wide view.
  e.tag = 0;
  e.filtro = nullptr;
  e.botones = true;
  e.grupo = c.grupo;
  e.nivel = c.nivel;
  e.curso = c.curso;
  if (e.grupo.empty()) {
    e.botones = false;
    return;
  }
  // From here on an early return keeps the list of the previous entry; only the filter has been
  // cleared.
  if (!c.hayArchivoCatalogo) return;
  e.lista = &l.nombres;
  if (!Utilizable(l.catalogo)) return;
  // The row's own level and course win; if either is missing, the group's record replaces both.
  if (e.nivel.empty() || e.curso.empty()) NivelDelGrupo(e, l.grupos);
  EligeSegunNivel(e, l);
}

void EntraListaAsigDepart(EstadoListaAsig& e, const ContextoListaAsig& c, const ListasAsig& l) {
  e.filtro = nullptr;
  e.botones = false;
  if (!c.hayArchivoCatalogo) return;
  e.lista = &l.nombres;
  if (!Utilizable(l.catalogo)) return;
  e.nivel = c.nivel;
  e.curso = c.curso;
  EligeSegunNivel(e, l);
}

void BotonTodo(EstadoListaAsig& e) {
  e.filtro = nullptr;
  e.tag = 0;
}

void BotonNivCur(EstadoListaAsig& e, const ListasAsig& l) {
  if (e.tag != 0 && e.tag != 1) return;
  if (e.nivel.empty() || e.curso.empty()) NivelDelGrupo(e, l.grupos);
  // The two tables name these columns differently, so the filter must follow the list in use.
  const bool catalogo = e.lista != nullptr && e.lista == l.catalogo;
  const std::string campoNivel = catalogo ? "NIVEL" : "DENIVEL";
  const std::string campoCurso = catalogo ? "CURSO" : "DECURSO";
  if (e.tag == 0) {
    // For level ESO and course 1, this click shows ESO rows with course "" or "1"; the next leaves
    // only course "1".
    e.filtro = Filtro({{{campoNivel, e.nivel}, {campoCurso, ""}}, {{campoNivel, e.nivel}, {campoCurso, e.curso}}});
    e.tag = 1;
  } else {
    e.filtro = FiltroY({{campoNivel, e.nivel}, {campoCurso, e.curso}});
    e.tag = 0;
  }
}

}  // namespace dataentry

// Ring facts kept for one search scope.
//
// Inside a search scope (engine/ambito.h) no ring link, line, length or
// offset changes, so what a ring walk answers about them may be kept: which
// ring a session belongs to, the ring's handle as seen from each member,
// the (line, length) pairs of its members, their (subject, group, type)
// triples and its members whose room is chosen among alternatives. A ring is
// worked out once, on its first question in the scope, and costs one walk of
// its members.
//
// Outside a scope nothing is kept: every function here answers "not kept"
// and the caller walks the ring as it is. Each thread keeps its own facts;
// a thread other than the GUI thread calls AnillosGuardadosAlDia before it
// asks, while the GUI thread changes nothing. A session whose links do not come
// back to it (a broken list) is never kept either. Whoever rewrites ring
// links, lines, lengths or offsets while a scope may be open calls
// OlvidaAnillosGuardados, so that nothing kept before is read after.
#pragma once

#include <algorithm>
#include <compare>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/ambito.h"
#include "engine/modelo.h"

// A member's subject, group and type, ordered in that order.
struct AsignaturaGrupo {
  std::int32_t asig;
  std::int32_t grupo;
  char tipo;
  auto operator<=>(const AsignaturaGrupo&) const = default;
};

struct AnilloGuardado {
  int id;       // the same for every member of one ring, different for any other ring; -1: not kept
  int primera;  // PrimeraSesionAnillo's answer for this member
  std::uint64_t firmaClaves;       // one bit per (line, length) pair: a pair whose bit is off is not there
  int inicioClaves, cuentaClaves;  // the ring's sorted (line, length) pairs in the pool of pairs
  int inicioAulas, cuentaAulas;    // its real members with a room to choose, in the pool of members
  int inicioAsig, cuentaAsig;      // its members' sorted (subject, group, type), in their pool
  int miembros;                    // its members, fillers too
};

namespace anillos_ambito {

// What the inline questions below read; written by anillos_ambito.cpp only.
struct Vigencia {
  std::uint64_t ambito = 0;  // the scope the kept facts belong to, 0 for none
  const TSesion* sesiones = nullptr;
  std::uint64_t generacion = 0;
  const std::uint64_t* sello = nullptr;  // by session: the generation it was worked out in
  const AnilloGuardado* datos = nullptr;  // by session
  const std::uint64_t* claves = nullptr;  // the pool of pairs
  const int* aulas = nullptr;             // the pool of members
  const AsignaturaGrupo* asignaturas = nullptr;  // the pool of triples
};
extern constinit thread_local Vigencia gVigencia;

// How many times OlvidaAnillosGuardados was called, on the GUI thread.
extern std::uint64_t gOlvidos;

// Works a's ring out in the open scope; the answer of AnilloEnAmbito.
const AnilloGuardado* Clasifica(int a);

// Whether every pair of x's ring is in y's ring, both kept; the answer for
// two rings is kept too, as the same rings are compared again and again.
int ParesIncluidos(const AnilloGuardado& x, const AnilloGuardado& y);

}  // namespace anillos_ambito

// The kept facts of a's ring, or null when they are not kept (no scope open,
// a outside the list, or a's links do not come back to it).
inline const AnilloGuardado* AnilloEnAmbito(int a) {
  const anillos_ambito::Vigencia& v = anillos_ambito::gVigencia;
  if (v.ambito == 0 || v.ambito != AmbitoAbierto() || v.sesiones != gSesiones || a < 0 || a >= gMaxSesiones ||
      v.sello[a] != v.generacion)
    return anillos_ambito::Clasifica(a);
  const AnilloGuardado& d = v.datos[a];
  return d.id < 0 ? nullptr : &d;
}

// AnillosEquivalentes over kept rings: 1 when every member of a's ring has a
// member of b's ring with the same line and length, else 0; nullopt when
// either ring is not kept.
inline std::optional<int> LineasIncluidasEnAmbito(int a, int b) {
  const AnilloGuardado* x = AnilloEnAmbito(a);
  const AnilloGuardado* y = x ? AnilloEnAmbito(b) : nullptr;
  if (!y) return std::nullopt;
  if (x->id == y->id) return 1;
  if ((x->firmaClaves & ~y->firmaClaves) != 0) return 0;
  return anillos_ambito::ParesIncluidos(*x, *y);
}

// The real members of a's ring whose room is chosen among alternatives, in
// ring order; nullopt when the ring is not kept.
inline std::optional<std::span<const int>> MiembrosConAulaAElegir(int a) {
  const AnilloGuardado* x = AnilloEnAmbito(a);
  if (!x) return std::nullopt;
  return std::span<const int>(anillos_ambito::gVigencia.aulas + x->inicioAulas,
                              static_cast<std::size_t>(x->cuentaAulas));
}

// The (subject, group, type) of the members of a's ring, sorted, without
// repeats; nullopt when the ring is not kept.
inline std::optional<std::span<const AsignaturaGrupo>> AsignaturasDelAnillo(int a) {
  const AnilloGuardado* x = AnilloEnAmbito(a);
  if (!x) return std::nullopt;
  return std::span<const AsignaturaGrupo>(anillos_ambito::gVigencia.asignaturas + x->inicioAsig,
                                          static_cast<std::size_t>(x->cuentaAsig));
}

// The number of members of a's ring, fillers too, as a walk from a counts
// them; nullopt when the ring is not kept.
inline std::optional<int> MiembrosDelAnillo(int a) {
  const AnilloGuardado* x = AnilloEnAmbito(a);
  if (!x) return std::nullopt;
  return x->miembros;
}

// Drops everything kept: the links or the members' lines, lengths or
// offsets were rewritten. What was worked out from the occupancy read rings
// too (which occupant's ring holds a subject), so it is dropped as well.
inline void OlvidaAnillosGuardados() {
  anillos_ambito::gVigencia.ambito = 0;
  ++anillos_ambito::gOlvidos;
  CambiaOcupacion();
}

// Drops what this thread kept when the GUI thread dropped its facts since
// this thread's last call.
void AnillosGuardadosAlDia();

// Ring facts kept for one search scope.
//
// Inside a search scope (engine/ambito.h) no ring link, line, length or
// offset changes, so what a ring walk answers about them may be kept: which
// ring a session belongs to, the ring's handle as seen from each member,
// the (line, length) pairs of its members and its members whose room is
// chosen among alternatives. A ring is worked out once, on its first
// question in the scope, and costs one walk of its members.
//
// Outside a scope nothing is kept: every function here answers "not kept"
// and the caller walks the ring as it is. A session whose links do not come
// back to it (a broken list) is never kept either. Whoever rewrites ring
// links, lines, lengths or offsets while a scope may be open calls
// OlvidaAnillosGuardados, so that nothing kept before is read after.
#pragma once

#include <optional>
#include <span>

struct AnilloGuardado {
  int id;       // the same for every member of one ring, different for any other ring
  int primera;  // PrimeraSesionAnillo's answer for this member
};

// The kept facts of a's ring, or null when they are not kept (no scope open,
// a outside the list, or a's links do not come back to it).
const AnilloGuardado* AnilloEnAmbito(int a);

// AnillosEquivalentes over kept rings: 1 when every member of a's ring has a
// member of b's ring with the same line and length, else 0; nullopt when
// either ring is not kept.
std::optional<int> LineasIncluidasEnAmbito(int a, int b);

// The real members of a's ring whose room is chosen among alternatives, in
// ring order; nullopt when the ring is not kept.
std::optional<std::span<const int>> MiembrosConAulaAElegir(int a);

// Drops everything kept: the links or the members' lines, lengths or
// offsets were rewritten.
void OlvidaAnillosGuardados();

// The used-group counters of the teacher-allocation rows, kept in step with
// the placed sessions.
//
// A line whose teacher is '*' takes one group of its allocation row's count
// for the teacher chosen for it while at least one of its sessions is placed
// with that teacher (and not reassigned to another). Whoever places or takes
// off a ring for good tells these functions afterwards, so that after any
// sequence of placements and removals the counters are what the placed
// sessions account for; a search that moves a ring and puts it back at once
// keeps its teachers and needs no call. A counter never leaves 0..255, and
// the first column of the row holding the teacher is the one that changes
// (when lowering, the first with a count above 0). Qt-free; nothing here
// allocates more than a handful of pairs per ring.
#pragma once

#include <span>

#include "engine/registros.h"

// One group more, or one group back, for profe in the row.
void SumaGrupoUsado(TAsigProf& fila, int profe);
void RestaGrupoUsado(TAsigProf& fila, int profe);

// After a's ring was placed: each of its '*' lines whose chosen teacher no
// placed session outside the ring holds counts one group for that teacher.
void AnotaGruposAnillo(int a);
// After the rings of the list were taken off: each of their '*' lines whose
// chosen teacher no placed session holds any more gives that group back,
// once however many of the rings held it.
void DescuentaGruposAnillos(std::span<const int> anillos);
inline void DescuentaGruposAnillo(int a) { DescuentaGruposAnillos(std::span<const int>(&a, 1)); }
// Takes a's ring off the timetable for good (QuitaAnillo) and gives its
// lines' groups back; the slot QuitaAnillo returns.
int SacaAnillo(int a);

// Every counter from nothing, from the placed sessions alone (their rows
// linked again by EnlazaAsigProf): what a file read or a regeneration does.
void RecuentaGruposUsados();

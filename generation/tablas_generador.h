// The scratch tables of the slot evaluation and the table of combinations'
// count.
//
// gUsoAulas is allocated by the line ordering through the hook that
// InstalaTablasGenerador installs (engine/numerar.h), zero-filled, with one
// record per room counted in gNumAulas plus the model's reserve records; it
// is null before the first ordering and after the ordering frees its arrays.
// Readers index it only below NumUsoAulas(). Each thread has its own
// gUsoAulas: the ordering allocates the GUI thread's, a thread that evaluates
// slots ahead of the search (adelanto.h) makes its own (PreparaTablasDelHilo).
// The two caches of the minimum test hold one entry per teacher slot and are
// reset by the generation entry; they hold what the teachers' grids give, the
// same on every thread, so any thread may fill an entry (atomically).
// Everything else runs on the GUI thread; nothing is locked.
#pragma once

#include <cstdint>

#include "engine/modelo.h"

// Field values of TUsoAula.
inline constexpr int kAulaSinProfe = 29999;    // profe: no member of the ring takes the room
inline constexpr int kHolguraDesconocida = 29999;
inline constexpr int kNoCandidata = 30000;     // holgura: not a candidate; uso: not counted

// What the slot evaluation knows of one room while it evaluates a ring.
struct TUsoAula {
  std::int32_t profe;    // teacher of the ring's member that takes the room
  std::int32_t holgura;  // MAXALUM minus the pupils of the ring's teacher
  std::int32_t uso;      // occupied half-slots in the week; 0 = chosen by the line already
};
static_assert(sizeof(TUsoAula) == 12);

extern constinit thread_local TUsoAula* gUsoAulas;
// Entries of gUsoAulas that may be read (0 while it is not allocated).
int NumUsoAulas();

// Caches of the minimum-sessions test, per teacher; -1 = not yet computed.
extern int gCacheCargaProf[gMaxProfes];
extern int gCacheDiasSinMinimo[gMaxProfes];
void ReiniciaCachesMinimo();

// Gives a thread other than the GUI thread its own gUsoAulas, of the size the
// ordering gave the GUI thread's (null when that one is not allocated).
void PreparaTablasDelHilo();

// How many rows 0..199 of gCombinaciones hold valid combinations.
extern int gNumCombinaciones;

// Allocates gUsoAulas for the current room count; on failure shows the
// out-of-memory notice "EN NUMERAR 6" and returns 0.
int ReservaTablasGenerador();
void LiberaTablasGenerador();

// Hands the two functions above to the line ordering; called once at
// start-up (and by tests in their set-up).
void InstalaTablasGenerador();

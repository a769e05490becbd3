// The driver the run loops call for each ring: resolves '*' teachers by
// trying a distribution of the line's teacher-allocation row, then searches.
//
// In a placing run a ring whose members have a '*' teacher gets a teacher
// from the allocation row (AsignaProfesIndeterminados); the rings of the
// same line below it in the session list are then placed one after another
// with that distribution (at most kMaxParesColocados of them). When one
// fails, every ring placed by that walk is taken out again, the counts of
// the row go back, and the distribution is tried once more; a second
// failure stops the run, and the lines of the ring that stays out with no
// session placed give their teachers' groups back (grupos_usados.h), so that
// the counters rest at what the placed sessions account for. Nothing here
// allocates per slot; everything runs on the GUI thread.
#pragma once

// Rings that one walk over a line's '*' rings may place and take back.
inline constexpr int kMaxParesColocados = 20;

// 1 placed (or the search was interrupted); 0 failed, with the run state set
// to stop.
int IntentaColocar(int sesion, int origen);
// 1 when a distribution was made (attempt 0 only).
int AsignaProfesIndeterminados(int sesion, int intento);
// "PonerTodas" only: rearranges the flexible connection of the session (up
// to six arrangements) and rewrites its sessions in the new column order; 1
// when the rings at the session's index changed lines or segments, else 0
// (also when the rewrite would change the number of sessions or move a
// placed one, and then nothing changes).
int ReintentaConexFlex(int sesion);
// The index just below the lowest member of n's ring (n < 0 unchanged).
int AnilloAnterior(int n);
// The index just above the top member of n's ring (n < 0 unchanged).
int AnilloSiguiente(int n);

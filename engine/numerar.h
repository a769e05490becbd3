// The line ordering: which lines the generator places first.
//
// Numerar resolves the keys, runs the pre-generation checks (pruebas.h) and
// leaves in gOrdenLineas every line with its difficulty key, sorted by
// ascending key with OrdenaShell, so that the generator, which walks the
// session list from its end, places the hardest lines first.
// Guarantees: the arrays below and those of the checks are allocated afresh
// (zero-filled) at every call and are only read or written within the counts
// they were allocated for; when it returns 0 none of them stays allocated.
// On success gOrdenLineas, the loads, gPonderacionGrupos, gAlumnosAnillo and
// the generator's tables stay allocated; the ratios and gLineasConexion are
// freed. The session-list builder (apila.h) consumes gOrdenLineas.
// Expects: an allocated engine model whose session list has been emptied
// (VaciaSesiones).
#pragma once

// Pupils of the ring under evaluation per teacher: scratch of the generator's
// slot evaluation, allocated here for gNumProfes (+ 5) entries. Each thread
// has its own: this is the GUI thread's; a thread that evaluates slots ahead
// of the search makes its own.
extern constinit thread_local int* gAlumnosAnillo;

// The generator's own scratch tables whose records the engine does not know
// (the slot evaluation's room table gUsoAulas). Numerar calls reserva before
// allocating anything else, and libera wherever it frees its arrays; reserva
// allocates zero-filled tables for the current counts, shows its own
// out-of-memory notice ("EN NUMERAR 6") and returns 0 on failure. Unset: the
// ordering runs without them.
struct TablasGenerador {
  int (*reserva)() = nullptr;
  void (*libera)() = nullptr;
};
void FijaTablasGenerador(TablasGenerador tablas);

// 1 when the lines are ordered in gOrdenLineas; 0 when the keys could not be
// resolved, memory ran out or the checks found errors (each has shown or
// written its own report).
int Numerar();

// Frees every array Numerar allocates (null afterwards).
void LiberaArraysNumerar();

// The status text of the ordering and of the session list: "-Un momento...
// organizando" followed by the step (" 1", " 2", " 3").
void MuestraOrganizando(const char* paso);

// The callbacks of the sort over gOrdenLineas: the comparison is 1 when entry
// a has the larger key, -1 when the smaller, 0 when equal; the exchange swaps
// the two entries.
int ComparaDificultad(int a, int b);
void IntercambiaOrden(int a, int b);

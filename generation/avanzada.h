// The advanced search: every complete placement of a ring, scored.
//
// ColocaAvanzada searches the ring at every depth up to gPotencia without
// condition levels. Each complete placement the root finds is recorded in a
// row of gCombinaciones (rows 0..199) with its moves and a valuation of the
// timetable it leads to; the rows are sorted by score, lowest first, and the
// best is applied, or the one the user picks in the change review.
//
// Guarantees:
// - A placement whose search tree holds more moves than a row is not
//   recorded: a row with part of its moves would double-book when applied.
// - A row remembers the rooms and teachers chosen for its rings when it was
//   found, and applying it places the rings with them; a row that can no
//   longer be placed whole is taken back, leaving the timetable as it was.
// - Every row and move index is checked; an answer of the review that names
//   no stored row applies nothing.
// Runs on the GUI thread; a valuation walks every entity and placed session.
#pragma once

struct TNodoBusqueda;

// 1 when a combination was applied, else 0 (none found, none chosen, stop).
int ColocaAvanzada(int sesion, int origen);

// Records the search tree under raiz as row gNumCombinaciones, with its
// valuation, unless the table is full, the tree does not fit in a row or a
// stored row begins with the same moves.
void GuardaCombinacion(const TNodoBusqueda* raiz);

// Values the current timetable into row 201 (teachers only, and the minimum,
// weighting and alternation terms).
void ValoraEstadoActual();

// The sort callbacks: 0 when rows i and j score the same, -1 when j scores
// more, 1 otherwise; and the exchange of two whole rows.
int ComparaCombinaciones(int i, int j);
void IntercambiaCombinaciones(int i, int j);

// Applies row n (0 <= n < gNumCombinaciones): its rings leave their origins,
// then go to their destinations with the rooms and teachers chosen when the
// row was found. 1 when every ring stands at its destination; 0 when n names
// no row or a ring could not be placed (everything then goes back).
int AplicaFilaCombinacion(int n);

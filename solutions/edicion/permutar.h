// Permutation: up to nine sessions marked one by one move round a cycle in
// one operation, each to where the next one was marked and the last to
// where the first was.
//
// gPermutacion holds the marks: entries 1 to 9 in the order of marking,
// without gaps, each the session and the slot where its block started when
// it was marked; entry 0 is only ever emptied. Permuta tries every move
// through the change review (RevisionManual), each move seeing the ones
// before it, and either keeps them all or puts back every ring exactly where
// it stood when the attempt began (FotoColocacion), marks kept so that the
// user can correct them and try again.
//
// Guarantees: a refused or impossible permutation leaves placements, flags
// and allocation counters as they were; an applied one empties the list.
// Nothing is half placed: a ring that the grids refuse at the last moment
// makes the whole cycle impossible. Expects: an allocated engine model with
// its keys resolved. Qt-free; GUI thread only.
#pragma once

#include <array>

#include "solutions/edicion/poner_mano.h"

inline constexpr int kEntradasPermutacion = 10;
inline constexpr int kPrimeraMarca = 1;  // entry 0 is never used

struct TEntradaPermutacion {
  int sesion = -1;
  int posicion = -1;
};
using TPermutacion = std::array<TEntradaPermutacion, kEntradasPermutacion>;

extern TPermutacion gPermutacion;

// "&Limpiar", a new solution frame, a rebuilt session list: no marks.
void LimpiaPermutacion();

enum class MarcaPermutacion { Anadida, Quitada, Llena };

// "&Marcar" on session s found at day dia, half-slot franja: s (or another
// member of its ring) already listed leaves the list, the later entries
// closing the gap; else s enters the first empty entry with its block's
// start; with nine marks nothing is added.
MarcaPermutacion MarcaSesionPermutacion(int s, int dia, int franja);

// The marked sessions, entry by entry (-1 empty), for the painter.
std::array<int, kEntradasPermutacion> SesionesPermutacion();

// "&Permutar": kNadaQuePoner with fewer than two marks; kRespuestaNoPoner
// when impossible or refused; else the review's answer (kRespuestaPoner also
// when nothing needed reviewing).
int Permuta(PreguntasEdicion& preguntas);

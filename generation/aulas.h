// The candidate rooms of a session whose room is a choice among alternatives.
//
// Shared by the slot evaluation and the manual placements of the solution
// views. Reads the model only; writes only the caller's list.
#pragma once

#include <vector>

#include "engine/modelo.h"

// One entry for every room the model can hold, so that no room is left out.
inline constexpr int kMaxAulasPosibles = gMaxAulas;

// Fills lista (kMaxAulasPosibles entries) with the rooms the session may take
// over the run of n half-slots from slot a, -1 for empty or dropped entries:
// first the room already chosen by a placed session of the same line, then
// every room in use matched by one of the line's room abbreviations (a room
// matched twice is listed twice). Entries are dropped when they repeat the
// first, when another ring member of the same matrix column taught by another
// teacher has chosen or been reassigned the room, when it is another member's
// line room, or when every usable layer of the room is taken at some slot of
// the run. Returns the number of entries listed before dropping; 0 (and an
// all -1 list) when the session's room is not a choice among alternatives.
// sesion is a record of the session list (its ring is walked from it).
int AulasPosibles(const TSesion& sesion, int a, int n, int* lista);

// The room already chosen by the first placed session (in index order) of the
// line whose chosen room is in use; -1 when none.
int AulaElegidaDeLaLinea(int linea);

// AulasPosibles with the line's chosen room already looked up
// (AulaElegidaDeLaLinea of the session's line).
int AulasPosiblesConElegida(const TSesion& sesion, int a, int n, int* lista, int elegida);

// The rooms in use (below gNumAulas) that the line's room abbreviations
// AULA0..AULA4 match (ComparaComodin, the abbreviation as the pattern), in
// room order, a room once for every abbreviation that matches it. The
// matching is the same for every evaluation of a run, so it is done once per
// line and kept while neither the line's abbreviations nor the rooms'
// identifiers and abbreviations change.
const std::vector<int>& AulasQueCasan(int linea);

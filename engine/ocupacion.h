// Occupancy, rings and placement primitives.
//
// Writes a ring of sessions into the occupancy layers of its groups, teachers
// and rooms and takes it out again; keeps no state of its own. Every index read
// from data (session, ring link, line, entity, frame, layer, cell) is checked
// against its array before use, and no cell outside the used half-slots of the
// ring's day is ever written. A clash on a ring's first member writes nothing
// and leaves the ring unplaced. Nothing here allocates: these run in the
// innermost loop of generation. Callers that move a placed ring remove it first.
// Every change of cells is counted (CambiaOcupacion, ambito.h), so that a
// search scope may keep what it worked out from the occupancy until then.
#pragma once

#include <cstdint>

#include "engine/registros.h"

// ---- Stored combinations ----

inline constexpr int kMaxMovimientos = 200;     // moves of one combination
inline constexpr int kMaxCombinaciones = 200;   // rows 0..199: the advanced search
inline constexpr int kFilaMovimientos = 200;    // the move log of the search and of manual edits
inline constexpr int kFilaEstadoActual = 201;   // valuation of the current state
inline constexpr int kFilasCombinaciones = 202;

// A move: the ring of sesion goes from origen to destino; -1 means none.
struct TMovimiento {
  std::int32_t sesion;
  std::int32_t destino;
  std::int32_t origen;
};

struct TCombinacion {
  TMovimiento movimientos[kMaxMovimientos];
  std::int32_t numMovimientos;
  // Valuation of the timetable the combination leads to; lower puntuacion is better.
  float huecos;
  float noPreferidas;
  float prohibidas;
  float deficitMacros;
  float fallosMinimo;
  float fallosPonderacion;
  float deficitAlternancia;
  float puntuacion;
};

extern TCombinacion gCombinaciones[kFilasCombinaciones];

// ---- Placing and removing rings ----

// Places the ring of a (any member) with its first member at ring slot s and
// raises gSolucionModificada. 1 when the ring was placed; 0 when its first
// member was refused (a clash, or a slot or frame it cannot take), and the
// ring is left unplaced. A clash on a later member leaves that cell to its
// holder.
int ColocaAnillo(int a, int s);

// Writes one member p (index a) for ring slot s; primero is non-zero for the
// ring's first member. 1 placed; 0 refused (index outside the session list,
// slot outside the used half-slots, frame without a layer: nothing changes) or
// failed (a first member's clash: the whole ring is removed).
int ColocaSesion(TSesion* p, int a, int s, int primero);

// Removes every real member of a's ring, walking from a; raises
// gSolucionModificada. The old position of the first placed member met, or -1.
int QuitaAnillo(int a);

// Removes member p (index a): position -1, flags 0, and every cell of its
// group, teacher and room that holds a session of its ring freed (room layers
// above a freed cell move down). Returns pos, or p's old position when pos is -1.
int QuitaSesion(TSesion* p, int a, int pos);

// Removes the rings of combination n that had an origin, then places those
// that have a destination; both passes from the last move to the first.
void AplicaCombinacion(int n);

// ---- Questions about rings ----

// 1 when a and b are the same session or members of one ring.
int MismoAnillo(int a, int b);

// 1 when the real members of ring a at position c and of ring b at position d
// have the same lines.
int MismasLineasAnillos(int a, int b, int c, int d);

// 1 when the members of ring a at c and of ring b at d that concern entity
// clave of array (gGrupos, gProfes or gAulas) correspond one to one by line
// and by group, teacher and room in force (MismasLineasEntidad: group and
// teacher only). Decides whether neighbouring grid cells show the same content.
int MismasSesionesEntidad(int a, int b, int c, int d, const TEntidad* array, int clave);
int MismasLineasEntidad(int a, int b, int c, int d, const TEntidad* array, int clave);

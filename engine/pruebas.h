// The pre-generation checks: everything the line ordering needs to know
// before a generation, and the feasibility warnings the user may ask for.
//
// Pruebas empties the errors table, renumbers the lines in assignment order,
// runs every data validator, resolves the keys, computes the class load of
// every group, teacher and room and the usable half-slots of every line, and,
// when gPruebasCompletas is set and the user agrees, adds warnings. Its result
// tells the line ordering whether generation may go on; the errors table is
// what the user sees.
// Guarantees: nothing is written outside the arrays below, which are
// (re)allocated by ReservaArraysPruebas when missing or too small for the
// current counts and emptied at the start of every run, so that nothing of
// an earlier run is left in them; a ratio is stored only for an entity with
// usable half-slots, so nothing is divided by zero. The only boxes shown are the
// question " ¿ HACER COMPROBACIONES ? " and the out-of-memory notices.
// Expects: an allocated engine model; the errors destination and the tables'
// walker installed (validacion_enlaces.h) or the defaults used.
#pragma once

#include <cstdint>

// One entry per line for the line ordering: its index, the usable half-slots
// of its combined grid (both written here) and its difficulty key (written by
// the ordering).
struct TOrdenLinea {
  std::int32_t linea;
  std::int32_t usables;
  float clave;
};

// gNumLineas + 5 entries; the session-list builder frees it.
extern TOrdenLinea* gOrdenLineas;
// Load / usable half-slots of each group, teacher and room (count + 5
// entries), written only for entities with usable half-slots and only by
// the warnings step; lines listed in each connection 1..999 (1000 entries).
extern float* gRelacionGrupos;
extern float* gRelacionProfes;
extern float* gRelacionAulas;
extern float* gLineasConexion;

// The caller asks for the warnings step (a full generation).
extern std::uint8_t gPruebasCompletas;

// Allocates, zero-filled, the three loads of cargas.h and the five arrays
// above for the current counts, freeing what was there first. On failure it
// shows the out-of-memory notice of the line ordering ("EN NUMERAR 8", 9, 10,
// then 1 to 5), frees all eight and returns 0; 1 otherwise.
int ReservaArraysPruebas();
// Frees all eight (null afterwards).
void LiberaArraysPruebas();
// Frees the four that live only while the lines are ordered: the three
// ratios and gLineasConexion.
void LiberaRelaciones();

// 1 when generation may proceed; 0 when errors or warnings with a row were
// written, the keys could not be resolved or memory ran out.
int Pruebas();

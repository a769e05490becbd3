// The feasibility warnings of the pre-generation checks, apart from their
// flow (pruebas.cpp).
//
// Each step writes warning rows through AnadeError and reads the loads and
// usable half-slots that Pruebas computed; it never touches an entry beyond
// the counts the arrays were allocated for (ArraysPruebas). Expects the keys
// resolved.
#pragma once

// How many entries of each per-entity array hold data: the counts the
// arrays were allocated for, 0 while they are not allocated.
struct ArraysPruebas {
  int grupos = 0;
  int profes = 0;
  int aulas = 0;
  int lineas = 0;
};
const ArraysPruebas& EntradasPruebas();

// The class load of each entity against its usable half-slots; writes the
// ratios.
void AvisosCapacidad();
// Per line: usable half-slots, free days, the longest session, and
// connected lines that share a room with another teacher.
void AvisosLineas();
// The per-hour summaries: groups, teachers and rooms whose hours with an
// allowed line are fewer than their class load, hours with too few allowed
// lines for a group, and hours allowing more groups than teachers. False
// when a summary buffer could not be allocated (after the notice).
bool AvisosResumen();

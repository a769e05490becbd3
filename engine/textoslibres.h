// The free texts placed in grid cells: finding the text of a cell, and the
// clean-up.
//
// BuscaTextoLibre compares the identifier of the given array's kind only
// (teacher, group or room) and never reads outside the arrays; an unknown
// array or an entity outside its array finds nothing.
// DepuraTextosLibres drops (clears to all zero, identifiers kVacio, position
// -1) every text in use whose cell lies outside the grid in use or that a
// session now covers in the first occupancy layer of its entity, and then
// raises gSolucionModificada. It uses an entity identifier as an index only
// when it lies inside that entity array, and never allocates.
#pragma once

#include "engine/registros.h"

// The index of the first text at that cell (day, half-slot of the day) of
// that teacher, group or room (array gProfes, gGrupos or gAulas), or -1.
int BuscaTextoLibre(int dia, int franja, const TEntidad* array, int entidad);

// The time frame of a text, 0 or 1: the last byte of its fifth line.
int MarcoTextoLibre(const TTextoLibre& texto);

void DepuraTextosLibres();

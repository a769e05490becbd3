// The clean-up of the free texts placed in grid cells.
//
// DepuraTextosLibres drops (clears to all zero, identifiers kVacio, position
// -1) every text in use whose cell lies outside the grid in use or that a
// session now covers in the first occupancy layer of its entity, and then
// raises gSolucionModificada. It uses an entity identifier as an index only
// when it lies inside that entity array, and never allocates.
#pragma once

void DepuraTextosLibres();

// The free texts placed in grid cells: finding the text of a cell, taking a
// free record, and the clean-up.
//
// A text belongs to the teacher, group or room its record names and lies on
// the slot of its position (day x gHorasDia x 2 + half-slot of the day); a
// position of kSinPosicion marks a record not in use.
//
// BuscaTextoLibre runs for every painted cell, so it answers from a lookup of
// the texts in use instead of scanning the records. The lookup is built on
// first use and again after TextosLibresCambiados: whoever writes the
// position or the teacher, group or room of a record (reading a file, a
// change of the week's shape, placing or removing a text by hand) calls
// TextosLibresCambiados when done; the functions here do so themselves. A
// record found is checked against the cell before it is returned, and the
// lookup is rebuilt when the arrays were allocated anew. The lookup takes its
// memory once; nothing else here allocates. An entity is used as an index
// only inside its array's count, and an identifier as an index only inside
// that entity array.
#pragma once

#include "engine/registros.h"

// The index of the first record (in index order) whose position is the cell
// of that day and half-slot of the day and whose teacher (array gProfes),
// group (gGrupos) or room (gAulas) is the entity; -1 when there is none, for
// any other array, an entity outside its array's count, or a cell outside
// the day.
int BuscaTextoLibre(int dia, int franja, const TEntidad* array, int entidad);
// The same for a slot of the week (day x gHorasDia x 2 + half-slot); -1 for
// a negative slot.
int BuscaTextoLibreEn(int posicion, const TEntidad* array, int entidad);

// The time frame of a text, 0 or 1: the last byte of its fifth line.
int MarcoTextoLibre(const TTextoLibre& texto);

// The first record (in index order) not in use or whose five lines are all
// empty, cleared (all zero, identifiers kVacio, position kSinPosicion); -1
// when every record holds a text.
int NuevoTextoLibre();

// Drops (clears as NuevoTextoLibre does) every text in use whose cell lies
// outside the grid in use or that a session now covers in the first
// occupancy layer of its entity, and then raises gSolucionModificada.
void DepuraTextosLibres();

// The records changed: the next search rebuilds its lookup.
void TextosLibresCambiados();

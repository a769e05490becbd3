// Fixing and marking placed sessions by hand.
//
// A fixed session is never displaced by a hand placement; a marked one is
// flagged for later attention. Fixed and marked exclude each other, the
// transient bit of the searches is never touched, and every member of a ring
// changes with it. Each routine takes the cell (entity array, entity, day,
// half-slot of the day) whose session (celda_sesion.h) it acts on, does
// nothing on a cell without one, and raises gSolucionModificada when it
// changes a flag: the flags are saved with the timetable.
#pragma once

#include "engine/registros.h"

// Toggles fixed on the cell's ring (a marked ring is unmarked first).
void FijarSesion(const TEntidad* array, int entidad, int dia, int franja);
// Toggles marked on the cell's ring (a fixed ring is unfixed first).
void MarcarSesion(const TEntidad* array, int entidad, int dia, int franja);
// Every session of the entity (both time-frame layers) takes the clicked
// session's fixed state, unmarked.
void FijarTodo(const TEntidad* array, int entidad, int dia, int franja);
// Every session of the entity takes the clicked session's marked state,
// unfixed.
void MarcarTodo(const TEntidad* array, int entidad, int dia, int franja);
// Every placed session of the timetable takes the clicked session's fixed
// state, unmarked.
void FijarHorario(const TEntidad* array, int entidad, int dia, int franja);

// The session a grid cell shows, as the hand-editing commands find it.
//
// A teacher's or group's cell holds the session of the entity's occupancy
// layer of the time frame shown (gMarcoVisto); a room's ten layers are
// searched in order for the first session of that time frame. Reads only;
// every index is checked.
#pragma once

#include "engine/registros.h"

// The session at day dia, half-slot franja of the entity of array (gProfes,
// gGrupos or gAulas); -1 when none or when the cell lies outside the day.
int SesionDeCelda(const TEntidad* array, int entidad, int dia, int franja);

// The teacher, group and room a session really occupies.
//
// A session carries its line's teacher, group and room, the teacher chosen
// for a '*' teacher, the room chosen among alternatives, and the teacher,
// group and room the user reassigned by hand. A value counts when it names
// an entity: from 0 up to, not including, kIndeterminado. The result is such
// a value or -1; it is not checked against the entity counts, which the
// caller does before it indexes an array with it. Reads only the record.
#pragma once

#include "engine/registros.h"

// The reassigned teacher; else the line's teacher; else, for a '*' teacher,
// the one chosen for it; else -1.
int ProfSesion(const TSesion& sesion);
// The reassigned group; else the line's group; else -1 (a '*' group names
// none).
int GrupSesion(const TSesion& sesion);
// The reassigned room; else the line's room; else, for a room to be chosen
// among alternatives, the one chosen; else -1.
int AulaSesion(const TSesion& sesion);

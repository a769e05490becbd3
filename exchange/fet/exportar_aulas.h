// Rooms of ours that take several sessions at once, as FET rooms that take
// one: a room whose grid gives a capacity of k at some time becomes k FET
// rooms, its copies, the j-th not available where the capacity is below j.
// This unit spreads the placed sessions of such a room over its copies.
//
// Guarantees: each placed activity of the room gets the first copy that is
// available and free for its whole duration, taking the activities by day,
// hour and id; one that finds none keeps the room's own name (its first
// copy), where FET will see the clash our timetable has. Plain values only.
#pragma once

#include <vector>

#include "exchange/fet/exportar_escuela.h"

namespace fet {

void RepartePorCopias(const std::vector<const EntidadExportada*>& copias, std::vector<ActividadExportada*> delAula,
                      int horasDia);

}  // namespace fet

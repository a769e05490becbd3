// The sessions a timetable grid finds in the cells of one entity's day, and
// which of them a cell shows in each time frame.
//
// A teacher or a group keeps one occupancy layer per time frame; a room keeps
// ten layers, one per simultaneous use, of either frame. The gathering reads
// them once per painted day, so that the cells of the day ask no more of the
// occupancy.
// Guarantees: every entry gathered is a session of the session list (0 to
// gUltimaSesion, within its capacity) or -1; an entity outside its kind's
// count, a day outside the week or a cell outside the day gathers nothing.
// Reads the engine model only; never includes a GUI toolkit.
#pragma once

#include <array>

#include "engine/claves.h"
#include "solutions/datos/vista.h"

inline constexpr int kCapasCelda = kCapasAula;

// The room time-frame filter ("Ver Marcos"): a room's occupant counts for
// frame f when Ver[f] is set and the session is of frame f. Without two time
// frames every occupant counts for frame 0.
struct TFiltroMarcos {
  std::array<bool, gCapasOcupacion> Ver{true, true};
};

// [layer][half-slot of the day]: teachers and groups, layer f is their
// occupancy of frame f (layers from 2 on stay empty); rooms, layer n holds
// the n-th occupant of the half-slot in layer order.
struct TSesionesCelda {
  std::array<std::array<int, kFilasHoras>, kCapasCelda> Sesion;

  // The entry, or -1 outside the table.
  int En(int capa, int franja) const;
};

// The occupancy of the day of an entity of the view's kind.
TSesionesCelda RecogeSesionesDia(TTipoVista vista, int entidad, int dia);

// Session s of the session list (0 to gUltimaSesion, within its capacity),
// or null.
const TSesion* SesionEnLista(int s);

// The time frame of a session: 1 or 0.
int MarcoDeSesion(int sesion);

// The session a cell shows in frame marco: a teacher's or group's layer of
// that frame; a room's first occupant, in layer order, that counts for that
// frame by the filter. -1 when none.
int SesionMostrada(const TSesionesCelda& sesiones, TTipoVista vista, const TFiltroMarcos& filtro, int marco,
                   int franja);

// The occupants of a cell that count for frame marco, one for each ring, in
// layer order (a teacher's or group's one session of that frame); the rest
// of the array is -1. Returns how many.
int OcupantesMostrados(const TSesionesCelda& sesiones, TTipoVista vista, const TFiltroMarcos& filtro, int marco,
                       int franja, std::array<int, kCapasCelda>& ocupantes);

// "Exportar a calendario": the published timetables as iCalendar files
// (RFC 5545), one per teacher, group or room, written through libical.
//
// Each placed session (the whole session, however many pieces it has) is one
// weekly event that recurs over the course's dates, in the Europe/Madrid
// time zone (with its VTIMEZONE), the planner's holidays excluded. Its UID is made from the session's key and the entity,
// so that importing the file again updates the events rather than
// duplicating them; the summary holds the subject and the group, the
// location the room, the description the teacher.
// Guarantees: the files are written all together or none (EscrituraCarpeta);
// on failure the result says why, in Spanish, and a range of dates that is
// not a real course (a day that does not exist, the last before the first,
// more than two years) or a publication without clock times writes nothing;
// a course without a single class day is written, and the result warns of
// it. Every text, the calendar's name (X-WR-CALNAME) among them, is escaped
// as RFC 5545 TEXT. The same publication and options give the same bytes:
// DTSTAMP is the publication's date (the course's first day when it has
// none), never the clock. An event's first
// occurrence is the first day of its weekday on or after `desde`, its last
// the last on or before `hasta` (UNTIL, in UTC); a holiday is excluded
// only from the events of its weekday, and a session whose weekday never
// falls in the range, or only on holidays, has no event.
// Never: reads the engine model (only the Publicacion), includes Qt.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "publishing/datos/fechas.h"
#include "publishing/datos/publicacion.h"

struct OpcionesCalendario {
  Fecha desde, hasta;            // the course's first and last day, both included
  std::vector<Fecha> festivos;   // days without classes
};

// The Spanish school year of the course "2026-2027": 1 September to 30 June.
// A course that does not begin with its year gives dates that are no real
// dates, which ExportaCalendarios refuses.
OpcionesCalendario CalendarioPorDefecto(const std::string& curso);

// Why the options cannot make calendars, in Spanish; empty when they can.
std::string ErrorCalendario(const OpcionesCalendario& opciones);
// The same, and a publication without clock times, which no calendar can
// place.
std::string ErrorCalendario(const Publicacion& publicacion, const OpcionesCalendario& opciones);

// When the options leave no class day (every day of the publication's week
// from the first to the last a holiday, or none in the range), the warning
// the planner reads, in Spanish; empty otherwise. Bounded by the course's
// length, which ErrorCalendario caps.
std::string AvisoCalendario(const Publicacion& publicacion, const OpcionesCalendario& opciones);

// The bytes of one entity's .ics file; empty when ErrorCalendario refuses
// the publication and the options.
std::string CalendarioEntidad(const Publicacion& publicacion, const EntidadPublicada& entidad,
                              const OpcionesCalendario& opciones);

// Every published entity's file, "<archivo>.ics" and its bytes, in the
// order of the publication's entities (the zone's rules worked out once for
// all); none when ErrorCalendario refuses the publication and the options.
struct ArchivoCalendario {
  std::string nombre, bytes;
};
std::vector<ArchivoCalendario> CalendariosPublicados(const Publicacion& publicacion,
                                                     const OpcionesCalendario& opciones);

// One file "<archivo>.ics" per published entity into the folder; refused,
// with nothing written, when no entity is published. The result's warning
// is AvisoCalendario's.
ResultadoPublicar ExportaCalendarios(const Publicacion& publicacion, const OpcionesCalendario& opciones,
                                     const std::filesystem::path& carpeta);

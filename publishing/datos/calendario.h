// "Exportar a calendario": the published timetables as iCalendar files
// (RFC 5545), one per teacher, group or room, written through libical.
//
// Each placed session is a weekly event that recurs over the course's dates,
// in the Europe/Madrid time zone (with its VTIMEZONE), the planner's
// holidays excluded. Its UID is made from the session's key and the entity,
// so that importing the file again updates the events rather than
// duplicating them; the summary holds the subject and the group, the
// location the room.
// Guarantees: the files are written all together or none (EscrituraCarpeta);
// on failure the result says why, in Spanish. Never: reads the engine model
// (only the Publicacion), includes Qt.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "publishing/datos/publicacion.h"

struct Fecha {
  int anio = 0, mes = 0, dia = 0;
  friend bool operator==(const Fecha&, const Fecha&) = default;
  friend auto operator<=>(const Fecha&, const Fecha&) = default;
};

// "2026-09-08"; nothing for a text that is no real date.
std::optional<Fecha> LeeFecha(std::string_view texto);
std::string TextoFecha(const Fecha& fecha);

struct OpcionesCalendario {
  Fecha desde, hasta;            // the course's first and last day, both included
  std::vector<Fecha> festivos;   // days without classes
};

// The Spanish school year of the course "2026-2027": 1 September to 30 June.
OpcionesCalendario CalendarioPorDefecto(const std::string& curso);

// One file "<archivo>.ics" per published entity into the folder.
ResultadoPublicar ExportaCalendarios(const Publicacion& publicacion, const OpcionesCalendario& opciones,
                                     const std::filesystem::path& carpeta);

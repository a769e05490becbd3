// The subject timetable's scratch table: for one subject name, which
// teacher teaches it, to which group and in which room, in every day and
// period of the week, written as a dBASE table the report prints.
//
// Guarantees: the table is re-created from nothing on every run (the rows of
// an earlier run never remain): one row per period of the day (per half-hour
// in half-hour mode), `N` the half-slot where the period starts, `Hora` its
// number from "1", and per day `Dia1` … `Dia7` a memo of one line per session
// of the subject placed there, each ended by CR LF. Sessions that are not
// placed, or start off a period boundary, or lie past the days in use, are
// left out. Entity indices are checked before use: one outside its array
// prints as none. A table that cannot be written throws
// platform::dbase::Error with a Spanish message, leaving no half-built
// report behind it. Expects: the engine model of the open timetable.
// Never: changes the model.
#pragma once

#include <string>
#include <string_view>

#include "engine/registros.h"
#include "platform/dbase/table.h"

inline constexpr const char* kTablaHorarioAsig = "horarioasig.dbf";
inline constexpr const char* kIndiceHorarioAsig = "N";

// The memo line of a session: the teacher's name, then " (group-room)",
// " (group)" or " (room)" as far as they are known, then CR LF.
std::string LineaHorarioAsig(const TSesion& sesion);

// The memo line of a teacher's name, a group's and a room's abbreviations,
// each empty when none.
std::string LineaHorarioAsig(std::string_view profe, std::string_view grupo, std::string_view aula);

// Re-creates the table on which `tabla` is set (closed, its database and
// name given) and fills it with the placed sessions of subject `asig`; it
// is left closed. The result is the largest number of sessions in one cell
// (0 when none is placed).
int LlenaHorarioAsig(platform::dbase::Table& tabla, int asig);

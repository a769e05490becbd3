// The timetable of the engine model written as a FET file (.fet), for FET to
// open or for fet-cl to judge.
//
// Guarantees: the file holds the school as FET holds one (days, hours,
// subjects, teachers, one year per group, rooms, each session an activity,
// the sessions of a line one activity group) with the rules of ours FET can
// express, at weight 100: the 'x' and 'z' cells of teachers, groups and rooms
// and of each line's own grid, the sessions of a connection block that start
// together, the rooms of each line, the teachers' maximum hours per day, and
// a subject's sessions for a group on different days; and the wishes to
// spread a line's or a subject's sessions over days at their own weight. A
// room that takes several sessions at once is that many FET rooms. What FET
// cannot express is left out and counted in the file's comments. The file
// replaces its destination atomically: on failure nothing is left there and
// an existing file stays as it was; a FIFO, a device or a folder is never
// replaced.
// Expects: an allocated model holding a timetable as the timetable reader
// leaves it. Never: changes the model or shows anything.
#pragma once

#include <filesystem>
#include <string>

namespace fet {

// Writes the timetable the engine model holds (as CargaHorario leaves it) as a .fet file at `destino`;
// with `fijar`, every placed session locked at its day, hour and room. Returns an empty string when
// written, else a UTF-8 Spanish sentence; nothing is left at `destino` on failure.
std::string ExportaFet(const std::filesystem::path& destino, bool fijar);

// Why the timetable in the model cannot be written as a FET file (two time
// frames in use, no session list), as ExportaFet would say it; "" when it can.
std::string MotivoNoExportable();

}  // namespace fet

// palvex-guardias: the daily cover without windows, for batch jobs and
// scripts: a day's absences, the proposals to cover them, and on request
// the day accepted into the history beside the timetable and its sheet.
//
// It reads the timetable file and its settings file as the program opens
// them (shell/config/carga_horario.h), then works through the join
// (jornada.h) on the history NOMBRE.guardias.sqlite beside it.
// Guarantees:
// - The exit status: kGuardiasHechas when everything asked for was done;
//   kGuardiasEntradaMala when the command line, the timetable (unreadable,
//   or with no session placed), the history (damaged, of a newer version) or
//   the day (a date the timetable has no day for, an unknown teacher,
//   periods outside the day, a teacher absent twice) is no good: nothing
//   written; kGuardiasSinEscribir when the history or the sheet could not be
//   written (a sheet is written whole or not at all; a day saved before a
//   sheet that failed stays saved, and the message says so).
// - Messages go to stderr as "palvex-guardias: ...", each failure one
//   sentence; warnings too (a setting of the history refused, a renamed
//   teacher followed). stdout holds the day: one line per session (or the
//   JSON with --json), then, when accepted or written, one line that says so.
//   Texts are UTF-8.
// Expects: nothing of the model; it allocates the model and frees it.
#pragma once

#include <span>
#include <string_view>

inline constexpr int kGuardiasHechas = 0;
inline constexpr int kGuardiasEntradaMala = 2;
inline constexpr int kGuardiasSinEscribir = 3;

int GuardiasDesdeLinea(std::span<const std::string_view> argumentos);

// palvex-publicar: the timetables of a file published without windows, for
// batch jobs: the web site and the calendars, as the program's "Publicar en
// la web" and "Exportar a calendario" write them.
//
// It reads the timetable file and its settings file as the program opens
// them (shell/config/carga_horario.h), reads the timetable once for publishing and
// writes each folder asked for, whole or not at all.
// Guarantees:
// - The exit status: kPublicado when every folder asked for was written,
//   kArgumentosMalos when the command line or the input is no good (nothing
//   written): among them abbreviations that name no timetable of the kinds
//   chosen, and a calendar that cannot be made (its dates, or a timetable
//   whose hour table holds no clock times); kSinEscribir when a folder could
//   not be written (that folder left as it was; a folder written before it
//   stays written).
// - Messages go to stderr as "palvex-publicar: ..."; unplaced sessions are
//   warned about there and published on the index; so are a web without
//   clock times and a course without a class day. One summary line per
//   folder goes to stdout: "web=\"CARPETA\" archivos=N" or
//   "calendario=\"CARPETA\" archivos=N". Texts are UTF-8.
// Expects: nothing of the model; it allocates the model and frees it.
#pragma once

#include <span>
#include <string_view>

inline constexpr int kPublicado = 0;
inline constexpr int kArgumentosMalos = 2;
inline constexpr int kSinEscribir = 3;

int PublicarDesdeLinea(std::span<const std::string_view> argumentos);

// palvex-generar: a timetable generated without windows, for batches and
// benchmarks.
//
// Generar reads the timetable file and its settings file as the program
// opens them (shell/config/carga_horario.h), runs the strategy asked for
// ("PonerTodas" and the end-game unless told otherwise, then "Mejorar" when
// asked) in
// OpcionesGenerar::busquedas searches at once (busquedas.h), each
// its own process with its own seed (a single search in this one), and
// writes the result through the
// program's own save (a temporary file renamed over the target) with its
// settings file beside it.
//
// Guarantees:
// - The exit status: kCompleto when every session is placed and every hard
//   gap wish of a teacher kept, kIncompleto when some stay unplaced or a
//   hard gap wish is broken (said in one sentence naming the teachers; the
//   best result is written all the same) or no search gave one (nothing
//   written), kEntradaMala when the input cannot be
//   read, is no timetable, cannot be generated, or the output cannot be
//   written; then nothing is written.
// - The input is never written unless OpcionesGenerar::salida names it
//   (without regard to case, as the program names files); nothing is
//   written before the searches end. The output and the settings file
//   beside it are written both or neither. An output (or that settings
//   file) that is a folder, a FIFO, a socket or a device is refused before
//   the search; a symbolic link writes the file it names, which may not
//   exist yet, and stays a link, as the program's own save does.
// - Each failure is said once, in the command's words, with the program's
//   reason at the end of the same line.
// - Progress and every message go to stderr, one summary line to stdout:
//   "colocadas=P/T fase="F" fin=E segundos=S semilla=N busquedas=K
//   estrategia=NOMBRE salida="RUTA" huecos_profes=H profes_con_mas_de_3=M/C
//   huecos_grupos=G repeticiones_dia=R dias_una_clase=U ultima_hora=L
//   horas_no_preferidas=NP horas_prohibidas=PR", the quality figures of the
//   result written (engine/calidad_horario.h; C the teachers with a placed
//   session). With OpcionesGenerar::mejorarSegundos, a complete result is
//   improved (generation/mejorar.h, from the first seed) before it is
//   written, and the line goes on with "mejora_segundos=S mejora_pasos=N"
//   and the same quality fields, each name after "antes_", of the timetable
//   it started from. Texts are UTF-8: the engine's CP1252 texts are converted on
//   their way out.
// Expects: nothing of the model; it allocates the model and frees it.
#pragma once

#include <span>
#include <string_view>

#include "app/generar/opciones.h"

inline constexpr int kCompleto = 0;
inline constexpr int kIncompleto = 1;
inline constexpr int kEntradaMala = 2;

int Generar(const OpcionesGenerar& opciones);

// The command line after the program's name; --ayuda prints the usage.
int GenerarDesdeLinea(std::span<const std::string_view> argumentos);

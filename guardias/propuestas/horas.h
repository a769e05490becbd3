// How the daily cover names the rows of the grid in its texts: by their
// clock times where the timetable has them ("09:00–10:00", "de 09:00 a
// 10:00"), else by their ordinal ("3.ª", "a 3.ª hora"), as a school names
// its periods. Rows count from 0 here and from 1 in every ordinal.
// Never: touches the engine model, includes Qt.
#pragma once

#include <string>

#include "guardias/propuestas/semana.h"

// "3.ª": the ordinal of a period counted from 1.
std::string Ordinal(int periodo);

// Whether every row of the grid has its clock times (a table of empty rows
// has none).
bool TieneHoras(const SemanaGuardias& semana);

// "09:00–10:00"; without clock times "3.ª", or "3.ª–4.ª" for two rows.
std::string NombreTramo(const SemanaGuardias& semana, int fila, int filas);
// "de 09:00 a 10:00"; without clock times "a 3.ª hora", "de 3.ª a 4.ª hora".
std::string DuranteTramo(const SemanaGuardias& semana, int fila, int filas);
// "08:00–09:00, 10:00–10:30" (or "1.ª–2.ª, 5.ª"): periods from 1, ascending,
// each run of consecutive ones named as one stretch.
std::string NombreFilas(const SemanaGuardias& semana, const std::vector<int>& periodos);
// "1: 08:00–08:30, 2: 08:30–09:00, …": each row's number with its clock
// times, for those who type absences as rows; empty without clock times.
std::string LeyendaFilas(const SemanaGuardias& semana);
// When a row starts: "a las 08:00"; without clock times "a 1.ª".
std::string ALaFila(const SemanaGuardias& semana, int fila);

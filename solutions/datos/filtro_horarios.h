// Which timetables a copy to the clipboard or a printed report takes: the
// rules of their selection boxes, in one place for both.
//
// A list of abbreviations is typed as "1A,1B" or "1A, 1B": each name stands
// between commas, and the blanks around it are no part of it (an
// abbreviation holds none); letter case counts. A department is compared
// with the teacher's DEPART without regard to letter case (CP1252 letters,
// accented capitals included) and without the blanks at its ends. A range
// from..to counted from 1 holds every number when either end is below 1.
// Pure functions of their arguments; never touches a window.
#pragma once

#include <string_view>

#include "engine/registros.h"

// Whether the list names the abbreviation. An empty list names nothing.
bool ListaNombraAbreviatura(std::string_view lista, std::string_view abreviatura);

// Whether a box holds more than blanks: an empty list or department box
// filters nothing.
bool Escrito(std::string_view texto);

// Whether the teacher belongs to the department typed.
bool ProfeDeDepartamento(const TEntidad& profe, std::string_view departamento);

// Whether the n-th timetable (from 1) lies in the range from..to.
bool EnRangoHorarios(int desde, int hasta, int n);

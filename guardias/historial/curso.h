// The school year's calendar: whether it is usable, and the first and last
// day (both inclusive) of the term holding a date and of the whole year.
// Pure; dates are yyyy-mm-dd.
#pragma once

#include <string>
#include <string_view>

#include "guardias/historial/dia.h"

namespace guardias {

struct VentanasCurso {
  std::string desdeTrimestre, hastaTrimestre, desdeCurso, hastaCurso;
};

// The first problem of the calendar or of fecha (a date of the year), as a
// message; empty when there is none.
std::string ProblemaCurso(const CursoEscolar& curso, std::string_view fecha);

// The term of fecha and the year; only for a calendar and a date that
// ProblemaCurso accepts.
VentanasCurso VentanasDe(const CursoEscolar& curso, std::string_view fecha);

}  // namespace guardias

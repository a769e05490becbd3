// The cover history as a table: for each teacher, the periods covered in the
// term and the school year that hold a date, the guard periods the timetable
// gave them so far in each, and the ratio of the two.
//
// How it counts:
//   - A cover counts by its length in periods of the grid (a two-period
//     session covered is 2), as the proposals rank by it; the history keeps
//     lengths in half-slots, so a period is `paso` of them.
//   - Guard periods so far: the teacher's guard-duty periods on each day of
//     the timetable's week, times the school days of that weekday from the
//     window's first day to the date (both inclusive; no later than the end of
//     the term or year). A school day is a day of the course whose weekday the
//     timetable has; the course's calendar knows no holidays.
//   - The ratio is covers / guard periods; a teacher without guard periods
//     has none (shown "—"), never a division by zero.
// Who is listed: every teacher of the timetable with guard duty, and every
// teacher with a cover in the year, even one the timetable no longer has
// (marked so: the history keeps people who left). A teacher with neither has
// nothing to show and is left out. Rows come by abbreviation.
// Pure: plain values in, the table out; never touches the model or the disk.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "guardias/historial/curso.h"
#include "guardias/historial/dia.h"
#include "guardias/propuestas/semana.h"

namespace cobertura {

struct FilaCurso {
  std::string profesor;  // abbreviation
  bool enHorario = true;
  double cubiertasTrimestre = 0;  // periods covered
  int guardiasTrimestre = 0;      // guard periods scheduled so far
  double cubiertasCurso = 0;
  int guardiasCurso = 0;
  bool operator==(const FilaCurso&) const = default;
};

// Covers per guard period; none without guard periods.
std::optional<double> Proporcion(double cubiertas, int guardias);

struct TablaCurso {
  std::string fecha;  // yyyy-mm-dd
  int trimestre = 0;  // from 1
  guardias::VentanasCurso ventanas;
  int diasTrimestre = 0;  // school days so far
  int diasCurso = 0;
  std::vector<FilaCurso> filas;
};

// School days of each weekday (Monday 0) from desde to hasta, both
// inclusive (yyyy-mm-dd); all zero when hasta is before desde.
std::vector<int> DiasPorDiaSemana(std::string_view desde, std::string_view hasta);

// The calendar cut at fecha: the terms started by then, the year ending on
// it; the store's counts over it are the covers up to the date, as the
// guard periods are counted (a date in the past leaves later days out).
guardias::CursoEscolar CursoHastaFecha(const guardias::CursoEscolar& curso, std::string_view fecha);

// Expects a calendar and a date that guardias::ProblemaCurso accepts, and the
// history's counts of that term and year up to the date (CursoHastaFecha).
TablaCurso CalculaTablaCurso(const SemanaGuardias& semana, const std::vector<guardias::RecuentoProfesor>& recuento,
                             const guardias::CursoEscolar& curso, std::string_view fecha, int paso);

// The table's columns, one definition for the window and the exports.
enum class ColumnaCurso {
  Profesor,
  CubiertasTrimestre,
  GuardiasTrimestre,
  ProporcionTrimestre,
  CubiertasCurso,
  GuardiasCurso,
  ProporcionCurso,
  Observaciones,
};
inline constexpr int kColumnasCurso = 8;

// The heading of a column (UTF-8, through the language file).
std::string TituloColumna(ColumnaCurso columna);
// The figure of a cell: none in a text column or for a ratio without guard
// periods.
std::optional<double> ValorCelda(const FilaCurso& fila, ColumnaCurso columna);
// The cell as the planner reads it: Spanish decimal comma, a ratio with two
// decimals, "—" for no ratio.
std::string TextoCelda(const FilaCurso& fila, ColumnaCurso columna);

}  // namespace cobertura

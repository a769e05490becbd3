// What the one-timetable report works out without a toolkit: the rows of
// its grid (one per shown period of the day, in each time frame) and the
// list of subjects printed under a timetable.
//
// Rows follow the clock: a whole hour is one cell high (two in half-hour
// mode), every row is at least one line high, and a gap of an hour or more
// between two periods loses its whole hours. Fitted to a timetable's
// content, rows are as high as the most lines a day needs there, stacked
// without gaps.
// Guarantees: the grid's height reaches the lowest bottom of any shown row
// of either frame; scaled to a height, no shown row ends below it (rows
// keep their order and proportions). Every session and entity index is
// checked before use.
// Reads the engine model and the hour tables; never includes a GUI toolkit.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "printing/horarios/datos/columnas.h"
#include "solutions/datos/sesiones_dia.h"
#include "solutions/datos/vista.h"

struct TFilasHorario : TFranjasInforme {
  // [frame][half-slot of the day]: top and height in report pixels; tops
  // from the day's first row.
  std::array<std::array<int, kFilasHoras>, gCapasOcupacion> arriba{}, alto{};

  // The top of the first shown row of frame 0: where the grid starts.
  int Origen() const { return arriba[0][static_cast<std::size_t>(primeraFranja)]; }
  // A shown row of the frame that does not start above the grid.
  bool Mostrada(int marco, int franja) const;
  // From the grid's top to the lowest bottom of a shown row.
  int Alto() const;
  // Rows of the frame from franja down to hasta, as one cell.
  int AltoHasta(int marco, int franja, int hasta) const;
};

// The rows of a layout whose cells are altoCelda pixels high. Clamps the
// layout's shown hours.
TFilasHorario DisponerFilas(TFormatoHorario& formato, double altoCelda);

// The lines each shown half-slot of frame 0 needs in the entity's
// timetable: the most, over the days, of the members of the rings there
// that belong to the entity plus the non-empty lines of its free text.
std::array<int, kFilasHoras> LineasNecesarias(TTipoVista vista, const TFormatoHorario& formato, int entidad);

// Rows of frame 0 fitted to the lines needed: a row needing 1 to lines - 1
// lines is that many lines high, any other the layout's lines; stacked from
// 0 without gaps.
void AjustarFilas(TFilasHorario& filas, const TFormatoHorario& formato, const std::array<int, kFilasHoras>& lineas);

// Scales the rows down so that the grid is at most altoMaximo high; rows of
// a grid that fits stay as they are.
void EscalaFilas(TFilasHorario& filas, int altoMaximo);
// Scales the rows up so that the grid is as high as alto, to the pixel
// rows' rounding allows; a grid at least that high stays as it is.
void EstiraFilas(TFilasHorario& filas, int alto);

// One row of the subject list (CP1252): subject abbreviation and name, the
// group (empty on group timetables) and the teacher's name (empty on teacher
// timetables).
struct TFilaAsignatura {
  std::string abrev, nombre, grupo, profesor;
};

// The subjects of the entity's timetable in session order: one row per
// session with a real line that belongs to the entity, unless a session
// already listed has the same line, or the same subject with the same
// teacher and group.
std::vector<TFilaAsignatura> ListaAsignaturasHorario(TTipoVista vista, int entidad);

// The timetables of a solution view as the clipboard takes them: text with
// one cell between two tabs, ready to be pasted into a document or a
// spreadsheet as a table.
//
// A single view (one teacher, group or room) gives each timetable as days
// across and periods down, optionally framed by the marker lines "PINICIO"
// and "PFIN" that a word-processor macro looks for, and ends with a line of
// empty cells. An all-entities view gives one row per entity, every shown
// period of every day across, its name in the first column. A cell takes
// the lines of its layout, split in half-hour mode into lines of the first
// and of the second half of the hour; each line of a cell is its session's
// elements (TextoCeldaClip), else the line of the free text lying there,
// else nothing.
// Guarantees: the timetables follow the order of the records given (the
// data frame's order); a record that names no entity in use is passed over;
// the text has no size limit and nothing is cut. Reads the engine model,
// the hour table and the layout; writes nothing but its result (CP1252).
// Never touches a window or the clipboard.
#pragma once

#include <span>
#include <string>

#include "shell/config/formato_impresion.h"
#include "solutions/datos/vista.h"

// What the copy dialog chose. Texts are CP1252, as typed.
struct TOpcionesClip {
  int desde = 0, hasta = 0;   // timetables counted from 1; either below 1: all
  std::string abreviaturas{};  // "1A, 1B": only those; empty: all
  std::string departamento{};  // teacher views only; empty: all
  bool soloActual = false;    // only the entity the view shows
  bool marcas = false;        // "PINICIO" and "PFIN" lines (single views)
  bool identificador = false; // the abbreviation on a line of its own (single views)
  bool dias = false;          // day headings
  bool horas = false;         // hour headings
};

// The text of the timetables of the view's kind, taken in the order of the
// records' ID fields; `actual` is the entity the view shows (for
// soloActual). The layout gives the lines per cell, the shown periods and
// the cell elements.
std::string TextoClipHorarios(TTipoVista vista, const TFormatoHorario& formato, std::span<const int> ids,
                              int actual, const TOpcionesClip& opciones);

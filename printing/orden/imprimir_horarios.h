#pragma once
// The print runs of the timetable pages of the current solution frame: the
// print options first, then the report in the preview. Cancelling the
// options ends a run; a centre name typed there is kept for the next runs
// and the about box.
// Expects: the GUI thread; the main window and its current solution frame;
// for ImprimirHorario, the data module with the kind's table.

// The all-teachers, all-groups or all-rooms page: one grid of them all.
void ImprimirHorarios();
// The one-teacher, one-group or one-room page: one timetable per record of
// the kind's table, in the order the data frame shows it.
void ImprimirHorario();

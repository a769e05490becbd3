#pragma once
// The print run of the all-teachers, all-groups or all-rooms page of the
// current solution frame: the print options first, then the report in the
// preview. Cancelling the options ends it; a centre name typed there is kept
// for the next runs and the about box.
// Expects: the GUI thread; the main window and its current solution frame.
void ImprimirHorarios();

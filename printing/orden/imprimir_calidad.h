#pragma once
// The print run of the quality report ("Calidad del horario"), which the
// "Soluciones" menu offers whatever page is in front.
//
// Guarantees: the figures are measured once, when the command runs, from
// the timetable in memory; the form lives in its global while it exists and
// is previewed only when its paper step was confirmed.
// Expects: the GUI thread; the main window as the form's owner.

void ImprimirCalidadHorario();

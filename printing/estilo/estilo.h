#pragma once
// What the reports take from the program's settings: the fonts of the
// timetable layouts and the school's logo in the program folder. The report
// layer itself knows neither, so that it lays out any page alone.
// Expects: the GUI thread.

#include <QFont>
#include <QImage>

#include "shell/config/formato_impresion.h"

namespace report {

// The font of one of a layout's font slots (Fuente); the default font of a
// slot prints as the reports' Arial 10.
QFont reportFont(const Fuente& fuente);
// A layout's font slot (kFuenteBase, kFuenteColumna0 ...); a slot outside
// the layout's prints as the default font.
QFont reportFont(const TFormatoHorario& formato, int slot);

}  // namespace report

// The logo of the program folder (gCarpetaPrograma) that the page headers
// show, or a null image (LogoInforme).
QImage LogoPrograma();

#pragma once
// The school's name, which the page headers print and the about box shows.
// Kept with the program's registry values (NombreCentro, beside IdCentroQV),
// since it belongs to the installation, not to one timetable.
#include <string>
#include <string_view>

// The name as kept, CP1252; empty when it was never set.
std::string NombreCentro();

// Keeps the name (CP1252, blanks at the ends dropped); false when the value
// cannot be written.
bool GuardaNombreCentro(std::string_view nombre);

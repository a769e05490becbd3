// The hooks of the main window, filled with what the subsystems above the
// shell offer. A hook left unset keeps its commands disabled.
#pragma once

struct Ganchos;

Ganchos GanchosPalvex();

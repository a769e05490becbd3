// The hooks of the main window, filled with what the subsystems above the
// shell offer. A hook left unset keeps its commands disabled.
//
// The same call sets, once and before any frame exists, the global hooks of
// the generation dialog and the services the solution frames ask of the
// parts built apart from them; no frame installs a hook of its own.
#pragma once

struct Ganchos;

Ganchos GanchosPalvex();

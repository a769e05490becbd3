// The description of the session picked, shown in the main window: the
// status bar's third panel (and the session panel's label when it exists).
//
// With it, the other services the solution frames and the Qt-free editing
// core ask of the parts built apart from them (servicios.h, the lists' cell
// check, the engine's and the exchange's hooks), filled in one call at
// start-up and never from a frame.
#pragma once

// Sets the description (gMuestraDescripcion), the services of servicios.h
// built in this folder (all but ConfigurarCelda, which the reports offer),
// the cell check of the lists of sessions breaking a rule
// (gCompruebaPrefSesion), the permutation's reset on a rebuilt session list
// (gAlRehacerSesiones) and the write of the lines a teacher exchange changed
// (gGrabaLineasAsig). Each is replaced, never chained: calling it again
// leaves the same services. Palvex's wiring calls it (app/cableado.cpp);
// tests that build frames without that wiring call it themselves.
void InstalaServiciosSoluc();

// The description of the session picked, shown in the main window: the
// status bar's third panel (and the session panel's label when it exists).
#pragma once

// Fills the description services, and the cell check of the lists of
// sessions breaking a rule, where still unset. Called by each new
// solution frame; harmless when called again.
void InstalaServiciosEdicion();

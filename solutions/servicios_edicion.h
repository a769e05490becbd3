// The description of the session picked, shown in the main window: the
// status bar's third panel (and the session panel's label when it exists).
#pragma once

// Fills the description services that are still unset. Called by each new
// solution frame; harmless when called again.
void InstalaServiciosEdicion();

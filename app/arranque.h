// The start of Palvex: the application, the data module and the main window,
// in that order, and the message loop until the window closes.
//
// Guarantees: the program folder is the current directory at start-up; the
// hooks of the main window are filled before it is built; when the engine
// model cannot be allocated the notice has been shown and the program ends
// at once with a failure status, writing nothing. An exception that escapes
// is shown and the program ends with 0. Qt's own texts (the standard dialogs)
// are in Spanish while it runs, or in English where Qt's translations are
// not installed.
// Expects: a QApplication exists; called once, on the GUI thread.
#pragma once

namespace platform {
class UiHooks;
}

// ui: the hooks through which the core reaches the user; null installs the
// main window's own (message boxes, status bar, progress meter). The result
// is the process's exit status.
int EjecutaPalvex(platform::UiHooks* ui = nullptr);

// The start of Palvex: the application, the data module and the main window,
// in that order, and the message loop until the window closes.
//
// Guarantees: the program folder is the current directory at start-up, or,
// installed, the user's own folder (made current, and made or completed from
// the shared data first; the example is opened on its first start); the
// hooks of the main window are filled before it is built; when the engine
// model cannot be allocated the notice has been shown and the program ends
// at once with a failure status, writing nothing; so does a program folder
// that cannot be prepared, after saying so. An exception that escapes
// is shown and the program ends with 0. Qt's own texts (the standard dialogs)
// are in Spanish while it runs, or in English where Qt's translations are
// not installed.
// Expects: a QApplication exists; called once, on the GUI thread.
#pragma once

#include <string>
#include <vector>

#include "platform/files/install.h"

namespace platform {
class UiHooks;
}

// ui: the hooks through which the core reaches the user; null installs the
// main window's own (message boxes, status bar, progress meter).
// argumentos: the command line without the program's name and Qt's own
// options; its first is a timetable to open, relative to the current folder
// at the call. hechos: where the process runs, which decides the program
// folder (a test gives its own). The result is the process's exit status.
int EjecutaPalvex(platform::UiHooks* ui = nullptr, const std::vector<std::string>& argumentos = {},
                  const platform::StartFacts& hechos = platform::startFactsOfThisProcess());

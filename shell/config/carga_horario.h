// Opening a timetable without a window: its data file, then its settings
// file, as the program's "&Abrir horario..." reads them.
//
// ConservaEstructura runs lee (which reads a settings file over what is in
// force) and then puts back the structure the data file just read set (days,
// hours, daily maxima and minima, breaks): the placed sessions depend on it,
// so it wins over a settings file that no longer matches it.
// CargaHorario starts from the settings a program without a global settings
// file starts with, reads the data file through the program's reader
// (archivo_horario.h: a bad file changes nothing and is reported through
// platform::ui()), and then the timetable's own settings file beside it,
// which may be missing (LeeConfiguracionDelLeido).
// Expects: an allocated engine model (ReservaModelo). Never: touches a
// window, rebuilds the day blocks (the caller does, as the main window does
// after reading), or writes anything.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/ui/consola.h"

void ConservaEstructura(const std::function<void()>& lee);

// The settings of a timetable whose data file has just been read: those of a
// new timetable of its structure (configuracion.h), then lee, which reads the
// timetable's settings file over them. A missing or refused settings file
// thus leaves the rows and captions of the file's own day, never those of the
// timetable open before; the structure the data file set stays, as above.
void LeeConfiguracionDelLeido(const std::function<void()>& lee);

// False when the data file could not be read (its message shown).
bool CargaHorario(const std::filesystem::path& ruta);

// CargaHorario for a command without windows, whose terminal holds the
// reader's error as its reason (platform/ui/consola.h): "" when read, else
// the one sentence (UTF-8) that says why not, with that reason.
std::string CargaEntradaDeComando(const std::filesystem::path& ruta, UiComando& ui);

#pragma once
// The command "Importar horarios": the open timetable is replaced by data
// imported from a school-administration system.
//
// The item "FET (.fet)" hands over to ImportarFet (orden_fet.h) once the
// wizard has closed on it.
//
// Guarantees: the save question comes when the data or the solution hold
// unsaved changes, and a failed save stops the command. The open timetable
// stays as it was (its windows, model, file name and flags) until the
// wizard closes on a source with something to read: Cerrar leaves it
// silently; a converter that converted nothing, or a source whose tables
// are absent or empty, says "No hay datos para importar" and leaves it.
// Only then the windows close, the working tables are re-created, the model
// is emptied and the source read. A reader whose source is damaged or
// incomplete has its message shown and the program is left as it starts:
// no timetable, the plain caption, the start menu and tools, the working
// tables re-created empty. A successful import ends with the data frame,
// the data counted as unsaved and, when the lines can be numbered and
// stacked, a first solution frame. Expects: the main window and the data
// module exist; the GUI thread. Never: leaves the working tables
// half-written after a refused source.

#include <functional>

class TDataMod;
class TMainForm;

namespace exchange {

// TMainForm::MImportardatosClick.
void MImportardatos(TMainForm& ventana, TDataMod& datos);

// The hook the Palvex executable installs as Orden::MImportardatos.
std::function<void()> OrdenImportar();

}  // namespace exchange

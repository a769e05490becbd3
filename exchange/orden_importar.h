#pragma once
// The command "Importar horarios": the open timetable is replaced by data
// imported from a school-administration system.
//
// Guarantees: the save question comes when the data or the solution hold
// unsaved changes, and a failed save stops the command before anything is
// closed. Then the windows close, the working tables are re-created, the
// model emptied and the import wizard run; Cerrar leaves an empty program
// with the start menu. A reader whose source is damaged or incomplete has
// its message shown and the command ends as Cerrar does, with the working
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

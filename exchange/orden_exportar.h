#pragma once
// The command "&Exportar": the data and the solution written for the
// school-administration systems, then the export wizard that starts the
// chosen system's converter.
//
// Guarantees: the copies of "Export" and the exchange tables of PTEMP are
// written first (exportar.h); a table, file or folder that cannot be
// written is named in a message and no wizard opens. The wizard is
// translated, shown modally, kept in FormAsistenteExportar while it is up,
// and freed; when it closed on "FET (.fet)", the open timetable is then
// exported to FET (orden_fet.h). Expects: the main window and the data
// module exist; keys resolved; the GUI thread. Never: changes the model or
// the open timetable.

#include <functional>

class TDataMod;
class TMainForm;

namespace exchange {

// TMainForm::MExportarClick.
void MExportar(TMainForm& ventana, TDataMod& datos);

// The hook the Palvex executable installs as Orden::MExportar.
std::function<void()> OrdenExportar();

}  // namespace exchange

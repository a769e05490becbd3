// What a solution frame asks of the parts of the solution views that live
// apart from it: the description of a session in the status bar, the session
// panel, the permutation list and the cell layout dialog.
//
// Each service is filled by its own part when that part is built; until
// then it is unset, and a frame that asks an unset service goes on as if it
// had been done: nothing is shown, kept or cleared. Nothing here keeps a
// frame: the frame is handed over for the length of one call.
// GUI thread only.
#pragma once

#include <functional>

class QString;
class TMarcoSoluc;
struct TFormatoHorario;

struct ServiciosSoluc {
  // Describes session i in the status bar; -1 describes none.
  std::function<void(int sesion)> MostrarSesion;
  // Creates the session panel when it does not exist, docks and shows it,
  // and gives it the session or free text (-1 none) and the frame's entity
  // array to show.
  std::function<void(TMarcoSoluc& marco, int sesion, int texto)> MuestraPanelSesion;
  // Empties the list of sessions chosen for a permutation.
  std::function<void()> LimpiaPermutacion;
  // Runs the cell layout dialog, translated and owned by the frame, on the
  // layout of the frame's grid page `pagina` ("TabProfe", ...); the layout
  // changes only when the user accepts.
  std::function<void(TMarcoSoluc& marco, TFormatoHorario& formato, const QString& pagina)> ConfigurarCelda;
};

extern ServiciosSoluc gServiciosSoluc;

// Reassigning the teacher, group and room of a session from the three
// "Reasignar a:" boxes of the session panel.
//
// Each box is compared with the label that shows the session's own value;
// a box that differs reassigns, after one question per ring member that
// the change would put in the same place twice (asked through the UI hooks,
// caption "Advertencia", Yes/No). A "No" leaves every reassignment of the
// ring as it was before the call. A box whose text names nothing is
// refused with a message and changes nothing; an empty box clears.
//
// Reads and writes the model's sessions only; walks each ring at most once
// per step and stops on a ring that does not close. GUI thread.
#pragma once

#include <string>

struct TextosReasignacion {
  std::string prof, grup, aula;
};

enum class ResultadoReasignacion { Hecha, Rehusada, Desconocida };

// How the modal session editor differs from the panel: it reassigns only an
// unplaced session, an empty room box clears the room of the block, a room
// conflict is any other member in that room whatever its matrix column, and
// the typed type field takes the type the editor shows (cut to 4, trimmed).
struct OpcionesReasignacion {
  bool soloSinColocar = false;
  bool aulaVaciaLimpia = false;
  bool aulaEnCualquierColumna = false;
  const std::string* tipo = nullptr;
};

// Applies cajas to session s (the labels hold what the panel shows for its
// teacher, group and room). Without a session only the typed sessions field
// is tidied. Hecha also when nothing changed.
ResultadoReasignacion Reasignar(int s, const TextosReasignacion& cajas, const TextosReasignacion& etiquetas,
                                const OpcionesReasignacion& opciones = {});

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

// Applies cajas to session s (the labels hold what the panel shows for its
// teacher, group and room). Without a session only the typed sessions field
// is tidied. Hecha also when nothing changed.
ResultadoReasignacion Reasignar(int s, const TextosReasignacion& cajas, const TextosReasignacion& etiquetas);

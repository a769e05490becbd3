// Following a teacher renamed in the timetable.
//
// The store keeps each teacher's abbreviation and the timetable's teacher
// record ID of when it was last saved. A stored abbreviation is renamed when
// all of this holds: the timetable no longer has it; the timetable's
// teacher with its stored ID now carries an abbreviation the store does not
// know; and no other stored abbreviation (nor another teacher of the
// timetable) claims that ID; a teacher of the timetable without an
// abbreviation names nobody. Anything else (a swap of two abbreviations that
// both still exist, a teacher gone, a new one, two claims on one ID) is left
// alone: a wrong rename would move one person's history onto another's.
// Pure: plain values in, the renames out.
#pragma once

#include <string>
#include <vector>

#include "guardias/historial/dia.h"

namespace guardias {

struct Renombre {
  std::string antes;
  std::string ahora;
  bool operator==(const Renombre&) const = default;
};

// guardados: the store's teachers with the ID of when they were saved;
// horario: the timetable's teachers now. The renames, in the order of
// guardados.
std::vector<Renombre> RenombresProfesores(const std::vector<ProfesorHorario>& guardados,
                                          const std::vector<ProfesorHorario>& horario);

}  // namespace guardias

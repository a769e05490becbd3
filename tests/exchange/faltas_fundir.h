#pragma once
// What the merge tests ask of the checker.
#include <string>
#include <vector>

#include "fixtures/verificador.h"

namespace exchange::test {

// What the checker finds in the timetable in memory but the 'x' cells: the
// example placements (ColocaSinChoques) take those as any free cell, so
// both inputs hold them already.
inline std::string FaltasSalvoRelajables() {
  std::vector<fixtures::Violacion> faltas = fixtures::VerificaHorario();
  std::erase_if(faltas, [](const fixtures::Violacion& v) { return v.falta == fixtures::Falta::Relajable; });
  return fixtures::Describe(faltas);
}

}  // namespace exchange::test

/*
 * Matches stored teachers to the timetable's by ID and keeps only the renames with a single
 * possible reading. Both lists are first indexed by abbreviation and by how often each ID occurs;
 * each stored teacher then goes through a chain of tests, and failing one leaves it alone.
 */
#include "guardias/historial/renombres.h"

#include <map>
#include <set>

namespace guardias {

namespace {

std::set<std::string> AbreviaturasDe(const std::vector<ProfesorHorario>& profesores) {
  std::set<std::string> abrevs;
  for (const ProfesorHorario& p : profesores) abrevs.insert(p.abrev);
  return abrevs;
}

std::map<int, int> CuentaPorId(const std::vector<ProfesorHorario>& profesores) {
  std::map<int, int> cuenta;
  for (const ProfesorHorario& p : profesores) ++cuenta[p.id];
  return cuenta;
}

}  // namespace

std::vector<Renombre> RenombresProfesores(const std::vector<ProfesorHorario>& guardados,
                                          const std::vector<ProfesorHorario>& horario) {
  const std::set<std::string> enHorario = AbreviaturasDe(horario);
  const std::set<std::string> enAlmacen = AbreviaturasDe(guardados);
  const std::map<int, int> idsGuardados = CuentaPorId(guardados);
  const std::map<int, int> idsHorario = CuentaPorId(horario);
  std::map<int, std::string> abrevPorId;
  // Teachers without an abbreviation are left out here but still counted in idsHorario, so they
  // can make an ID ambiguous.
  for (const ProfesorHorario& p : horario)
    if (!p.abrev.empty()) abrevPorId[p.id] = p.abrev;

  std::vector<Renombre> renombres;
  // Stored 7 "ANA" against timetable 7 "ANB" gives ANA to ANB. If the store already had ANB, or
  // either list had 7 twice, nothing would be renamed.
  for (const ProfesorHorario& g : guardados) {
    if (enHorario.contains(g.abrev)) continue;
    const auto actual = abrevPorId.find(g.id);
    if (actual == abrevPorId.end()) continue;
    // at() finds both IDs: g comes from guardados, and the lookup above proved that horario has
    // the ID.
    if (idsGuardados.at(g.id) != 1 || idsHorario.at(g.id) != 1) continue;
    if (enAlmacen.contains(actual->second)) continue;
    renombres.push_back({g.abrev, actual->second});
  }
  return renombres;
}

}  // namespace guardias

// What the tests of a structure change on a placed school share: the
// placements of the real sessions, where the shift rule says a change leaves
// them, and the checker's faults that count.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/estructura.h"
#include "engine/modelo.h"
#include "fixtures/verificador.h"

namespace estructura_prueba {

using Colocaciones = std::multiset<std::pair<int, int>>;  // (line, position)

inline bool EsReal(const TSesion& s) { return s.linea >= 0 && s.linea < gMaxLineas; }

inline Colocaciones Colocadas() {
  Colocaciones c;
  for (int i = 0; i <= gUltimaSesion; ++i)
    if (EsReal(gSesiones[i]) && gSesiones[i].posicion >= 0) c.insert({gSesiones[i].linea, gSesiones[i].posicion});
  return c;
}

inline int NoColocadas() {
  int n = 0;
  for (int i = 0; i <= gUltimaSesion; ++i) n += EsReal(gSesiones[i]) && gSesiones[i].posicion < 0;
  return n;
}

// What op at a leaves of the current placements: every member at its new
// place, and a ring with a removed member wholly gone.
inline Colocaciones Esperadas(OperacionEstructura op, int a) {
  const FormaSemana vieja{gNumDias, gHorasDia};
  Colocaciones c;
  std::vector<char> visto(static_cast<std::size_t>(gUltimaSesion) + 1, 0);
  for (int i = 0; i <= gUltimaSesion; ++i) {
    if (visto[i] || gSesiones[i].posicion < 0) continue;
    std::vector<int> anillo;
    int j = i;
    do {
      visto[j] = 1;
      anillo.push_back(j);
      j = gSesiones[j].siguiente;
    } while (j != i);
    Colocaciones nuevas;
    bool quitado = false;
    for (int m : anillo) {
      if (!EsReal(gSesiones[m])) continue;
      const auto p = NuevaPosicion(vieja, op, a, gSesiones[m].posicion);
      quitado |= !p;
      if (p) nuevas.insert({gSesiones[m].linea, *p});
    }
    if (!quitado) c.insert(nuevas.begin(), nuevas.end());
  }
  return c;
}

// The checker's faults, without the relaxable ones: the school's own
// timetable already stands on a few 'x' cells.
inline std::string Faltas() {
  std::vector<fixtures::Violacion> faltas = fixtures::VerificaHorario();
  std::erase_if(faltas, [](const fixtures::Violacion& v) { return v.falta == fixtures::Falta::Relajable; });
  return fixtures::Describe(faltas);
}

}  // namespace estructura_prueba

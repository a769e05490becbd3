// Test-side readings of a session list, kept apart from the search's own
// helpers so that the tests check the search with code it does not share.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/modelo.h"

namespace anillos_prueba {

inline constexpr int kClave = 29998;  // values from here up name no entity

// The entity a session holds: reassigned, else assigned, else chosen.
inline int EnVigor(int reasignado, int asignado, int elegido) {
  for (int v : {reasignado, asignado, elegido})
    if (v >= 0 && v < kClave) return v;
  return -1;
}

// The lowest index of i's ring, walking its links.
inline int Anillo(int i) {
  int menor = i;
  for (int j = gSesiones[i].siguiente, pasos = 0; j != i && j >= 0 && j < gMaxSesiones && pasos < gMaxSesiones;
       j = gSesiones[j].siguiente, ++pasos)
    menor = std::min(menor, j);
  return menor;
}

// Every occupancy cell of every group, teacher and room, then every position:
// two equal snapshots mean the timetable came back byte for byte. Written
// into todo, whose memory a loop over many rings reuses.
inline void LeeRejillas(std::vector<std::int32_t>& todo) {
  todo.clear();
  auto copia = [&](const TEntidad* array, int n, int celdas) {
    for (int i = 0; i < n; ++i)
      if (array[i].ocupacion) todo.insert(todo.end(), array[i].ocupacion, array[i].ocupacion + celdas);
  };
  copia(gGrupos, gNumGrupos, kCeldasPersona);
  copia(gProfes, gNumProfes, kCeldasPersona);
  copia(gAulas, gNumAulas, kCeldasAula);
  for (int i = 0; i <= gUltimaSesion; ++i) todo.push_back(gSesiones[i].posicion);
}

inline std::vector<std::int32_t> Rejillas() {
  std::vector<std::int32_t> todo;
  LeeRejillas(todo);
  return todo;
}

// The same, with every cell naming its occupant's ring instead of the member:
// members of a connection block share their group's and room's cells, and
// which member a shared cell names depends on the order they were written.
inline std::vector<std::int32_t> RejillasPorAnillo() {
  std::vector<std::int32_t> todo = Rejillas();
  const auto posiciones = todo.end() - (gUltimaSesion + 1);
  for (auto celda = todo.begin(); celda != posiciones; ++celda)
    if (*celda >= 0 && *celda <= gUltimaSesion) *celda = Anillo(*celda);
  return todo;
}

}  // namespace anillos_prueba

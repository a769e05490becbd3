/*
 * Works out, for one session, which rooms could take it at a given position. AulasLibres first
 * turns the room records in use into a list of identifiers, then asks CapacidadAula how many
 * layers each room offers there and overwrites with -1 those that LibreEnTramo rejects, so that
 * entries keep their place.
 */
#include "solutions/edicion/aulas_libres.h"

#include "engine/busqueda.h"
#include "engine/disponibilidad.h"
#include "engine/modelo.h"

namespace {

// Whether some layer below capas is free at each of the tramo half-slots
// from posicion.
bool LibreEnTramo(const TEntidad& aula, int capas, int posicion, int tramo) {
  if (!aula.ocupacion || capas <= 0) return false;
  for (int k = 0; k < tramo; ++k) {
    const int ranura = posicion + k;
    if (ranura < 0 || ranura >= gRanurasMax) return false;
    // The free layer may differ between half-slots: with capas 2, layer 0 taken at the first and
    // layer 1 at the second still passes.
    bool libre = false;
    for (int capa = 0; capa < capas && capa < kCapasAula && !libre; ++capa)
      libre = aula.ocupacion[capa * gRanurasMax + ranura] == kSinPosicion;
    if (!libre) return false;
  }
  return true;
}

}  // namespace

int AulasLibres(const TSesion& s, int posicion, int tramo, std::vector<int>& libres) {
  libres.clear();
  if (!gAulas) return 0;
  for (int j = 0; j < gNumAulas && j < gMaxAulas; ++j) {
    if (gAulas[j].ID == kVacio) continue;
    libres.push_back(BuscaEntidad(gAulas, gNumAulas, gAulas[j].ABREV, -1));
  }
  if (posicion < 0) return static_cast<int>(libres.size());
  for (int& id : libres) {
    if (id < 0 || id >= gMaxAulas) {
      id = -1;
      continue;
    }
    const TEntidad& aula = gAulas[id];
    const int capas = CapacidadAula(aula.cuadro, posicion, s.longitud);
    if (!LibreEnTramo(aula, capas, posicion, tramo)) id = -1;
  }
  return static_cast<int>(libres.size());
}

/*
 * Turns a grid cell into an index in the entity's occupancy and returns the session found there
 * for the time frame shown.
 */
#include "solutions/edicion/celda_sesion.h"

#include "solutions/datos/vista.h"
#include "solutions/edicion/edicion_comun.h"

using namespace edicion;

int SesionDeCelda(const TEntidad* array, int entidad, int dia, int franja) {
  const TEntidad* e = Entidad(array, CapacidadDe(array), entidad);
  if (!e || !e->ocupacion || franja < 0 || franja >= FranjasDia() || dia < 0 || dia >= gNumDias) return kSinPosicion;
  const int ranura = dia * FranjasDia() + franja;
  if (ranura >= gRanurasMax) return kSinPosicion;
  const int marco = gMarcoVisto == 1 ? 1 : 0;
  if (array != gAulas) {
    const int s = e->ocupacion[marco * gRanurasMax + ranura];
    return SesionEnUso(s) ? s : kSinPosicion;
  }
  // A room's layers are not tied to a time frame, so the session's own marco decides; an entry
  // that is not in use is passed over.
  for (int capa = 0; capa < kCapasAula; ++capa) {
    const int s = e->ocupacion[capa * gRanurasMax + ranura];
    const TSesion* sesion = SesionEnUso(s);
    if (sesion && sesion->marco == marco) return s;
  }
  return kSinPosicion;
}

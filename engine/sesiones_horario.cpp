/*
 * Walks the session list once and counts the records EsSesionDelHorario accepts, those with a
 * negative position also as unplaced; changes nothing.
 */
#include "engine/sesiones_horario.h"

#include "engine/anillos.h"

bool EsSesionDelHorario(const TSesion& s) { return EsMiembroReal(s) && s.desplSegmento <= 0; }

SesionesHorario CuentaSesionesHorario() {
  SesionesHorario cuenta;
  if (!gSesiones) return cuenta;
  for (int i = 0; i <= UltimaSesionValida(); ++i) {
    const TSesion& s = gSesiones[i];
    if (!EsSesionDelHorario(s)) continue;
    ++cuenta.total;
    if (s.posicion < 0) ++cuenta.sinColocar;
  }
  return cuenta;
}

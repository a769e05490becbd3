/*
 * Measures a session in half-slots and writes that as hours: with a Paso() of 2, desplSegmento 1
 * of segmentos 3 gives 4, "2.0".
 */
#include "engine/duracion_sesion.h"

#include "engine/modelo.h"
#include "engine/validacion_comun.h"

namespace {

constexpr double kHorasPorMedia = 0.5;

}  // namespace

int DuracionSesion(const TSesion& s) {
  const int paso = Paso();
  if (s.longitud > paso) return s.longitud;
  return (s.segmentos - s.desplSegmento) * paso;
}

std::string TextoDuracion(int medias) {
  if (medias <= 0) return {};
  return FormateaMensaje("%1.1f", {medias * kHorasPorMedia});
}

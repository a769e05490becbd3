#include "engine/entidades_sesion.h"

namespace {

constexpr int kNinguna = -1;

bool NombraEntidad(int v) { return v >= 0 && v < kIndeterminado; }

// The reassigned value, else the assigned one, else, when the assigned one
// is '*', the one chosen for it.
int EnVigor(int reasignado, int asignado, int elegido) {
  if (NombraEntidad(reasignado)) return reasignado;
  if (NombraEntidad(asignado)) return asignado;
  if (asignado == kIndeterminado && NombraEntidad(elegido)) return elegido;
  return kNinguna;
}

}  // namespace

int ProfSesion(const TSesion& sesion) {
  return EnVigor(sesion.profeReasig, sesion.profe, sesion.profeElegido);
}

int GrupSesion(const TSesion& sesion) { return EnVigor(sesion.grupoReasig, sesion.grupo, kNinguna); }

int AulaSesion(const TSesion& sesion) {
  return EnVigor(sesion.aulaReasig, sesion.aula, sesion.aulaElegida);
}

// Walking the rings of the session list.
//
// The members of a ring link through their `siguiente` field and the last
// comes back to the first. Every walk here is bounded: a link that leaves the
// list or a ring that never comes back ends it, so no walk runs for ever,
// whatever a file or a half-built list left behind.
#pragma once

#include "engine/modelo.h"

// A member of a real line (not a filler cell of a connection block).
inline bool EsMiembroReal(const TSesion& s) { return s.linea >= 0 && s.linea < gMaxLineas; }

// The member's offset from the start of its ring.
inline int DesplazamientoEnAnillo(const TSesion& s) { return s.desplBloque + s.desplSegmento; }

// Calls visita(index, member) on every member of the ring of a, a first,
// until visita returns false.
template <typename F>
void RecorreAnillo(int a, F visita) {
  int s = a;
  for (int pasos = 0; pasos < gMaxSesiones; ++pasos) {
    TSesion* sesion = DameSesion(s);
    if (!sesion || !visita(s, *sesion)) return;
    s = sesion->siguiente;
    if (s == a) return;
  }
}

// The member of a's ring with the lowest index: where a walk of the ring in
// the order its sessions were made starts.
inline int MenorDelAnillo(int a) {
  int menor = a;
  RecorreAnillo(a, [&](int m, const TSesion&) {
    menor = m < menor ? m : menor;
    return true;
  });
  return menor;
}

// Small bounded helpers over sessions, rings and entities for the search.
// Every index read from data is checked against its array; a ring whose
// links leave the list or never come back ends its walk.
#pragma once

#include <cstdint>

#include "engine/anillos.h"
#include "engine/entidades_sesion.h"
#include "engine/modelo.h"

namespace gen {

inline TSesion* Sesion(int i) {
  if (!gSesiones || i < 0 || i >= gMaxSesiones) return nullptr;
  return gSesiones + i;
}

// A member of a real line (not a filler cell of a connection block).
inline bool EsReal(const TSesion& s) { return EsMiembroReal(s); }

inline bool EsFijaOMarcada(const TSesion& s) {
  return (s.flags & (TSesion::kFijada | TSesion::kMarcaPrueba)) != 0;
}

using ::RecorreAnillo;

// The record of entity v in an array of the given capacity, when it is in use.
inline TEntidad* EntidadEnUso(TEntidad* array, int capacidad, int cuenta, int v) {
  if (!array || v < 0 || v >= capacidad || v >= cuenta) return nullptr;
  if (array[v].ID == kVacio) return nullptr;
  return array + v;
}
inline TEntidad* ProfeEnUso(int v) { return EntidadEnUso(gProfes, gMaxProfes, gNumProfes, v); }
inline TEntidad* GrupoEnUso(int v) { return EntidadEnUso(gGrupos, gMaxGrupos, gNumGrupos, v); }
inline TEntidad* AulaEnUso(int v) { return EntidadEnUso(gAulas, gMaxAulas, gNumAulas, v); }

// A value that names an entity (below the '*' marker).
inline bool EsClave(int v) { return v >= 0 && v < kIndeterminado; }

// The first of up to three values that is a key, else kVacio.
inline int Primera(int a, int b, int c) {
  if (EsClave(a)) return a;
  if (EsClave(b)) return b;
  if (EsClave(c)) return c;
  return kVacio;
}

// The cell of layer capa at slot s of an occupancy, or null outside it.
inline std::int32_t* Celda(std::int32_t* ocupacion, int capas, int capa, int s) {
  if (!ocupacion || capa < 0 || capa >= capas || s < 0 || s >= gRanurasMax) return nullptr;
  return ocupacion + capa * gRanurasMax + s;
}

// The shape of the week, clamped to what the occupancy holds (7 days of 20
// hours), so that a damaged count never reads past an entity's cells.
inline constexpr int kMaxDiasSemana = 7;
inline constexpr int kMaxHorasDia = 20;
static_assert(kMaxDiasSemana * kMaxHorasDia * 2 <= gRanurasMax);
inline int Dias() { return gNumDias < 0 ? 0 : (gNumDias > kMaxDiasSemana ? kMaxDiasSemana : gNumDias); }
inline int MediasDia() {
  return 2 * (gHorasDia < 0 ? 0 : (gHorasDia > kMaxHorasDia ? kMaxHorasDia : gHorasDia));
}

}  // namespace gen

namespace gen {

// Length in half-slots of a member's span: its own length when longer than
// one step, else the rest of its session from its segment on.
inline int Tramo(const TSesion& m) {
  const int paso = Paso();
  if (m.longitud > paso) return m.longitud;
  return (m.segmentos - m.desplSegmento) * paso;
}

// The occupancy of an entity record, or null. A member is checked against
// the occupancy of its group, teacher and room in force (GrupSesion,
// ProfSesion, AulaSesion).
inline std::int32_t* Ocupacion(TEntidad* e) { return e ? e->ocupacion : nullptr; }

// The occupant of a cell, or -1 (also outside the array).
inline int Ocupante(std::int32_t* ocupacion, int capas, int capa, int s) {
  const std::int32_t* c = Celda(ocupacion, capas, capa, s);
  return c ? *c : kSinPosicion;
}

// Half-slots of the used week.
inline int RanurasSemana() { return Dias() * MediasDia(); }

}  // namespace gen

// The view kinds of the solution frames and of the timetable reports, the
// teachers, groups or rooms each kind shows, and what the views share beyond
// one frame: the rows of the all-entities view of the current frame and the
// time frame the grid commands work in.
//
// Qt-free. The entity arrays and counts are the engine model's; the count of
// a kind is kept inside its array's capacity, so an index below it is always
// a slot of the array. gEntidadesVista holds gNumEntidadesVista entity
// indices, in row order (row r shows entry r - 1), and -1 in every entry
// after them. Each frame keeps its own rows; these are a copy of the rows of
// the frame that became current last (PublicaEntidadesVista), for the code
// that works on the current frame without holding it (the reports). Never:
// shows anything, or keeps a frame. GUI thread only.
#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "engine/cadenas.h"
#include "engine/modelo.h"

// 1 to 3: one teacher, group or room (days across, periods down); 4 to 6: all
// of them (one row per entity, every period of every day across).
enum TTipoVista : int {
  kVistaProfe = 1,
  kVistaGrupo = 2,
  kVistaAula = 3,
  kVistaProfes = 4,
  kVistaGrupos = 5,
  kVistaAulas = 6,
};

inline bool EsVistaIndividual(TTipoVista v) { return v >= kVistaProfe && v <= kVistaAula; }

// The single kind of the same entities: kVistaProfes gives kVistaProfe.
inline TTipoVista ClaseVista(TTipoVista v) {
  return EsVistaIndividual(v) ? v : static_cast<TTipoVista>(v - kVistaAula);
}

// gProfes, gGrupos or gAulas.
inline TEntidad* ArrayVista(TTipoVista v) {
  switch (ClaseVista(v)) {
    case kVistaProfe: return gProfes;
    case kVistaGrupo: return gGrupos;
    case kVistaAula: return gAulas;
    default: return nullptr;
  }
}

// gNumProfes, gNumGrupos or gNumAulas, within the array's capacity.
inline int NumEntidadesVista(TTipoVista v) {
  switch (ClaseVista(v)) {
    case kVistaProfe: return std::clamp(gNumProfes, 0, gMaxProfes);
    case kVistaGrupo: return std::clamp(gNumGrupos, 0, gMaxGrupos);
    case kVistaAula: return std::clamp(gNumAulas, 0, gMaxAulas);
    default: return 0;
  }
}

// What the names column of an all-entities view shows for an entity: a
// teacher's name, a group's or room's abbreviation (CP1252).
inline std::string_view NombreFilaVista(TTipoVista v, const TEntidad& e) {
  return ClaseVista(v) == kVistaProfe ? TextoCampo(e.NOMBRE) : TextoCampo(e.ABREV);
}

// The most rows an all-entities view may have: the largest capacity of the
// teachers, groups and rooms.
inline constexpr int kMaxEntidadesVista = std::max({gMaxProfes, gMaxGrupos, gMaxAulas});

extern std::array<int, kMaxEntidadesVista> gEntidadesVista;
extern int gNumEntidadesVista;

// The time frame (0 or 1) whose occupancy layer the grid commands read and
// write.
extern int gMarcoVisto;

// Copies the rows of a frame into gEntidadesVista and gNumEntidadesVista;
// rows beyond kMaxEntidadesVista are left out.
void PublicaEntidadesVista(std::span<const int> filas);

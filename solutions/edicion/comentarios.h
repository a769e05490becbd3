// The texts of the comment page of a solution frame: the private comment of
// the whole solution and the comment of one teacher, group or room, with
// the abbreviation pattern of the entities it is stored for.
//
// Texts are CP1252 with line breaks as CR LF, as the timetable file keeps
// them. Storing cuts the solution comment to kMaxComentarioSolucion bytes,
// an entity comment to kMaxComentarioEntidad and the pattern to
// kMaxPatronComentario; a cut never leaves half a line break. An empty
// entity comment stores nothing, except that with the pattern equal to the
// current entity's abbreviation it removes that entity's comment: "*" and
// other patterns never wipe comments. Only entities of the kind of the given
// array are touched. A store that changes a comment marks the solution
// modified (gSolucionModificada), so that closing asks to save it. Reads and
// writes the engine's comment buffers and records only. GUI thread.
#pragma once

#include <string>

#include "engine/modelo.h"

inline constexpr int kMaxComentarioSolucion = kMaxTextoComentarioGeneral;  // 1190
inline constexpr int kMaxComentarioEntidad = kLongComentario - 1;          // 299, the terminator last
inline constexpr int kMaxPatronComentario = 10;

struct ComentariosPagina {
  std::string solucion;  // CP1252, CR LF
  std::string entidad;   // CP1252, CR LF
  std::string patron;    // abbreviation pattern (ComparaComodin, case kept)
};

// What the page shows for entity actual of array (gProfes, gGrupos or
// gAulas; any other shows no entity comment): the texts without a final line
// break, and the entity's abbreviation as the pattern. Drops the duplicate
// comment records of every teacher, group and room first.
ComentariosPagina LeeComentariosPagina(const TEntidad* array, int actual);

// Stores what the page holds: the solution comment always, the entity
// comment for every entity of array's kind whose abbreviation matches the
// pattern (see above for an empty one).
void GuardaComentariosPagina(const ComentariosPagina& pagina, const TEntidad* array, int actual);

// The one-line description of a session, in fixed columns, used by the
// progress and failure texts, the incidences and the explanations of a
// placement.
//
// Guarantees: the text is exactly kLongDescripcion characters, blank-filled,
// each value in its column and cut at the start of the next one, so the
// columns always line up; a column whose entity is not set (or whose index
// is outside its array) stays blank; a filler session (line 29999) gives the
// empty text. The buffer is always NUL-terminated and never written past tam.
// Expects: an allocated engine model. Texts are CP1252.
#pragma once

#include <cstddef>

#include "engine/registros.h"

inline constexpr std::size_t kLongDescripcion = 56;
// Callers keep buffers of this size.
inline constexpr std::size_t kTamDescripcion = 60;

// Columns (0-based) of the description.
inline constexpr std::size_t kColAsig = 0;
inline constexpr std::size_t kColGrupo = 11;
inline constexpr std::size_t kColProfe = 22;
inline constexpr std::size_t kColAula = 33;
inline constexpr std::size_t kColLongitud = 44;
inline constexpr std::size_t kColTipo = 50;
inline constexpr std::size_t kColConexion = 53;

// The length in half-slots that the session stands for: its own when above
// one step (a piece of a connection block), else the rest of its session
// from this segment on.
int MediasRanuras(const TSesion& sesion);

// Subject, group (reassigned, else assigned), teacher (reassigned, else
// assigned, else the one chosen for '*'), room (reassigned, else assigned,
// else chosen), length in hours when above 0, type and connection number
// (flexible, else normal). Returns buffer.
char* DescribeSesion(const TSesion& sesion, char* buffer, std::size_t tam = kTamDescripcion);

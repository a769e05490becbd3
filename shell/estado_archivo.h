// The state of the open timetable file beside the engine model.
//
// The name of the open timetable, the tag of the last header read and the
// flags that reading and saving set. Texts are CP1252 in fixed,
// NUL-terminated buffers; every writer bounds its copy by the buffer's size.
// Paths are full Linux paths, so their buffers take as much as the system
// allows in one path; a longer path is refused by the file commands rather
// than cut. Nothing here is locked: it all belongs to the GUI thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/regenera.h"

inline constexpr std::size_t kLongRuta = 4096;          // a full path and its NUL
inline constexpr std::size_t kLongNombreArchivo = 256;  // a base name and its NUL
inline constexpr std::size_t kLongEtiquetaArchivo = 32; // 31 characters and a NUL

// The open timetable: its full path, its base name upper-cased (set with the
// window title) and the folder the file dialogs start in.
extern char gArchivoActual[kLongRuta];
extern char gNombreArchivo[kLongNombreArchivo];
extern char gCarpetaDatos[kLongRuta];

// The first word of the last timetable header read; index 8 is its version.
extern char gEtiquetaArchivo[kLongEtiquetaArchivo];
inline constexpr std::size_t kPosVersionEtiqueta = 8;

// A timetable is loaded (after new or a successful open).
extern std::uint8_t gHorarioCargado;
// gSesionesAlDia belongs to the engine, which sets it when it regenerates.

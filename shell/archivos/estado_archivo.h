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
#include <filesystem>
#include <string>

#include "engine/regenera.h"

inline constexpr std::size_t kLongRuta = 4096;          // a full path and its NUL
inline constexpr std::size_t kLongNombreArchivo = 256;  // a base name and its NUL
inline constexpr std::size_t kLongEtiquetaArchivo = 32; // 31 characters and a NUL

// The open timetable: its full path, its base name upper-cased (set with the
// window title) and the folder the file dialogs start in.
extern char gArchivoActual[kLongRuta];
extern char gNombreArchivo[kLongNombreArchivo];
extern char gCarpetaDatos[kLongRuta];

// The open timetable as the system names it. gArchivoActual holds its CP1252
// form, the text that the recent files and the settings store and the
// messages show; a name with a character outside CP1252 has no such form, so
// gArchivoActual shows that character as '?' and only this path names the
// file. The open timetable is read and written through RutaArchivoActual,
// never through gArchivoActual.
void FijaArchivoActual(const std::filesystem::path& ruta);
// The path given to FijaArchivoActual while gArchivoActual is still its
// CP1252 form; otherwise (gArchivoActual set on its own) gArchivoActual's.
std::filesystem::path RutaArchivoActual();
// gNombreArchivo as the planner typed it (UTF-8): the base name of
// RutaArchivoActual when gNombreArchivo is its CP1252 form, else
// gNombreArchivo itself in UTF-8. What the messages show of the open file.
std::string NombreArchivoUtf8();
// True when ruta converts to CP1252 and back to itself.
bool TieneFormaCp1252(const std::filesystem::path& ruta);
// gCarpetaDatos becomes the folder of the open timetable; a folder with no
// CP1252 form leaves the one in force, as the settings store it as CP1252.
void CarpetaDatosDeActual();

// The first word of the last timetable header read; index 8 is its version.
extern char gEtiquetaArchivo[kLongEtiquetaArchivo];
inline constexpr std::size_t kPosVersionEtiqueta = 8;

// A timetable is loaded (after new or a successful open).
extern std::uint8_t gHorarioCargado;
// gSesionesAlDia belongs to the engine, which sets it when it regenerates.

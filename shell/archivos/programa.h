// Where the program runs and in which language it speaks.
//
// gCarpetaPrograma is the program folder (the current directory at start-up,
// no trailing slash): the language files, the global settings file and the
// program's INI file live there. gIdioma is the current language, the base
// name of its language files; the settings files store it. Texts are CP1252
// in fixed, NUL-terminated buffers. GUI thread only.
#pragma once

#include <cstddef>
#include <string>

#include "shell/archivos/estado_archivo.h"

inline constexpr std::size_t kLongIdioma = 41;  // 40 characters and a NUL
inline constexpr char kIdiomaPorDefecto[] = "Castellano";

extern char gCarpetaPrograma[kLongRuta];
extern char gIdioma[kLongIdioma];

// The current directory as CP1252; empty when it cannot be known.
std::string DirectorioActual();

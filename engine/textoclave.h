// User texts by key, and the standard messages.
//
// Every message of the program is a key and a Spanish default; the open
// language file may translate it (section "Otros", or the section given).
// The lookups leave the text in the caller's buffer, bounded by its size and
// by 499 characters, always NUL-terminated, with "\n" turned into a line
// break. Without a language file the default is used. Texts are CP1252.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/modelo.h"

namespace platform {
class IniFile;
}

inline constexpr std::size_t kLongTitulo = 50;
inline constexpr std::size_t kMaxTextoClave = kLongMensaje - 1;

// The captions of every message box, filled by ActualizaTitulosMensajes.
extern char gTituloAtencion[kLongTitulo];
extern char gTituloAdvertencia[kLongTitulo];
extern char gTituloInformacion[kLongTitulo];

// The language file the lookups read, or null; the caller keeps ownership.
void FijaArchivoIdioma(const platform::IniFile* idioma);
const platform::IniFile* ArchivoIdioma();

std::string TextoClave(std::string_view clave, const char* defecto, char* buffer,
                       std::size_t tam = kLongMensaje);
std::string TextoClaveSeccion(std::string_view seccion, std::string_view clave,
                              const char* defecto, char* buffer, std::size_t tam = kLongMensaje);

// Re-reads the three message captions from the language file.
void ActualizaTitulosMensajes();

// The out-of-memory notice: "MEMORIA INSUFICIENTE " and the step that failed.
void AvisoMemoria(std::string_view lugar);

// The language files of the program folder.
//
// A language is a pair of INI files named after it in the program folder:
// the working copy "<idioma>.IDI", which the program reads and the language
// dialogs write, and the reference copy "<idioma>.INI", read only to recover
// a line. Names are found without regard to case.
// The open working copy (the main window's IniIdioma) is held here, so that
// the text lookups by key read it; AbreIdioma replaces it, CierraIdioma drops
// it. A missing file reads as empty. GUI thread only; Qt-free.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nombresdias.h"

namespace platform {
class IniFile;
}

inline constexpr std::string_view kExtensionIdioma = "IDI";       // working copy
inline constexpr std::string_view kExtensionReferencia = "INI";   // reference copy
inline constexpr std::string_view kSeccionOtros = "Otros";

// gCarpetaPrograma/<idioma>.<extension>, found whatever its case.
std::filesystem::path RutaIdioma(std::string_view idioma, std::string_view extension);
// The same for the current language gIdioma.
std::filesystem::path RutaIdiomaActual(std::string_view extension);

// Opens the working copy of gIdioma as the language file of the lookups,
// replacing the one open before, and returns it.
platform::IniFile& AbreIdioma();
// The open working copy, or null.
platform::IniFile* IniIdioma();
// Closes it: the lookups fall back on their Spanish defaults.
void CierraIdioma();

// The value as a language file must hold it to read back the same: in
// quotes when it has blanks at an end or is itself quoted, since the reader
// trims blanks and one pair of quotes.
std::string ValorIdioma(std::string_view valor);

// Writes one value (through ValorIdioma) into the working copy of gIdioma at once (through the
// open one when there is one); false when the file could not be written.
bool EscribeIdioma(std::string_view seccion, std::string_view clave, std::string_view valor);

// A text of section "Otros" with its Spanish default.
struct TextoIdioma {
  const char* clave;
  const char* defecto;
};
// The seven day names, Monday first, as the language file names them.
extern const TextoIdioma kTextosDias[kDiasSemana];
// gNombresDias from the language file (the main window does it at every
// activation).
void LeeNombresDias();
// The languages offered: one per working copy in the program folder, its
// file name in lower case without the extension, in name order. A name
// longer than gIdioma holds is left out: cut, it would name another file.
std::vector<std::string> IdiomasDisponibles();

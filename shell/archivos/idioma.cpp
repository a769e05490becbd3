/*
 * Resolves a language name to a file in the program folder, keeps one INI file open for the key
 * lookups, and lists the languages found there. gIniIdioma owns the open file and
 * FijaArchivoIdioma gets only a raw pointer to it, so that pointer is switched before the old
 * object is destroyed. Writes go through the open file when there is one, and otherwise through a
 * temporary one on the same path.
 */
#include "shell/archivos/idioma.h"

#include <algorithm>
#include <memory>
#include <system_error>

#include "engine/textoclave.h"
#include "platform/files/files.h"
#include "platform/ini/inifile.h"
#include "platform/text/ansi.h"
#include "shell/archivos/programa.h"

namespace {

std::unique_ptr<platform::IniFile> gIniIdioma;

std::filesystem::path CarpetaPrograma() { return platform::pathFromCp1252(gCarpetaPrograma); }

// ANSI rules, so that the extension test agrees with the name lookup.
bool EsExtensionIdioma(std::string_view nombre) {
  const std::size_t n = kExtensionIdioma.size() + 1;
  // The size test also refuses a name that is nothing but ".IDI": its 4 characters equal n.
  if (nombre.size() <= n || nombre[nombre.size() - n] != '.') return false;
  return platform::ansiEqualNoCase(nombre.substr(nombre.size() - n + 1), kExtensionIdioma);
}

}  // namespace

std::filesystem::path RutaIdioma(std::string_view idioma, std::string_view extension) {
  std::string nombre(idioma);
  nombre += '.';
  nombre += extension;
  return platform::resolveNoCase(CarpetaPrograma() / platform::pathFromCp1252(nombre));
}

std::filesystem::path RutaIdiomaActual(std::string_view extension) {
  return RutaIdioma(gIdioma, extension);
}

platform::IniFile& AbreIdioma() {
  auto nuevo = std::make_unique<platform::IniFile>(RutaIdiomaActual(kExtensionIdioma));
  // The lookups receive the new file before the assignment below destroys the old one, so they are
  // not left pointing at a dead object.
  FijaArchivoIdioma(nuevo.get());
  gIniIdioma = std::move(nuevo);
  return *gIniIdioma;
}

platform::IniFile* IniIdioma() { return gIniIdioma.get(); }

void CierraIdioma() {
  FijaArchivoIdioma(nullptr);
  gIniIdioma.reset();
}

std::string ValorIdioma(std::string_view valor) {
  constexpr std::string_view kBlancos = " \t\v\f\x1A";
  constexpr std::string_view kComillas = "\"'";
  const bool blancos = !valor.empty() && (kBlancos.find(valor.front()) != std::string_view::npos ||
                                          kBlancos.find(valor.back()) != std::string_view::npos);
  // A lone quote is its own first and last character; the size test keeps it from counting as a
  // quoted value.
  const bool comillas = valor.size() >= 2 && valor.front() == valor.back() &&
                        kComillas.find(valor.front()) != std::string_view::npos;
  if (!blancos && !comillas) return std::string(valor);
  return '"' + std::string(valor) + '"';
}

bool EscribeIdioma(std::string_view seccion, std::string_view clave, std::string_view valor) {
  const std::string guardado = ValorIdioma(valor);
  if (gIniIdioma) return gIniIdioma->writeString(seccion, clave, guardado);
  return platform::IniFile(RutaIdiomaActual(kExtensionIdioma)).writeString(seccion, clave, guardado);
}

const TextoIdioma kTextosDias[kDiasSemana] = {
    {"SLunes", "Lunes"},   {"SMartes", "Martes"}, {"SMiercoles", "Miercoles"}, {"SJueves", "Jueves"},
    {"SViernes", "Viernes"}, {"SSabado", "Sabado"}, {"SDomingo", "Domingo"},
};

void LeeNombresDias() {
  for (int d = 0; d < kDiasSemana; ++d) {
    TextoClave(kTextosDias[d].clave, kTextosDias[d].defecto, gNombresDias[d], kLongNombreDia);
  }
}

std::vector<std::string> IdiomasDisponibles() {
  std::vector<std::string> idiomas;
  std::error_code error;
  // An empty path cannot be listed, so it becomes the current folder. A folder that cannot be
  // opened yields no entries.
  const std::filesystem::path carpeta = CarpetaPrograma().empty() ? "." : CarpetaPrograma();
  for (const auto& entrada : std::filesystem::directory_iterator(carpeta, error)) {
    if (!entrada.is_regular_file(error)) continue;
    const std::string nombre = platform::cp1252FromPath(entrada.path().filename());
    // The name without dot and extension must stay below kLongIdioma: "SPANISH.IDI" counts as 11 -
    // 3 - 1 = 7.
    if (!EsExtensionIdioma(nombre) || nombre.size() - kExtensionIdioma.size() - 1 >= kLongIdioma) continue;
    idiomas.push_back(platform::ansiLower(
        std::string_view(nombre).substr(0, nombre.size() - kExtensionIdioma.size() - 1)));
  }
  std::sort(idiomas.begin(), idiomas.end());
  return idiomas;
}

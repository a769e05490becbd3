/*
 * Swaps the two global name buffers for a scratch folder and a fixed language name, keeping the
 * old strings to put back on destruction. A random number in the folder name makes it unlikely
 * that two runs share one. Text enters through escribe as UTF-8, lies on disk as CP1252 and comes
 * back from lee as UTF-8.
 */
#include "test_idioma_comun.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "platform/files/files.h"
#include "platform/ini/inifile.h"
#include "platform/text/cp1252.h"
#include "shell/archivos/idioma.h"
#include "shell/archivos/programa.h"

namespace {

// Cuts at tam - 1 bytes to leave room for the terminator; tam must be at least 1.
void Copia(char* destino, std::size_t tam, std::string_view texto) {
  const std::size_t n = std::min(tam - 1, texto.size());
  std::memcpy(destino, texto.data(), n);
  destino[n] = '\0';
}

}  // namespace

CarpetaIdiomas::CarpetaIdiomas()
    : ruta_(std::filesystem::temp_directory_path() /
            ("velmarin_idioma_" + std::to_string(std::random_device{}()))),
      carpetaAntes_(gCarpetaPrograma),
      idiomaAntes_(gIdioma) {
  std::filesystem::create_directories(ruta_);
  Copia(gCarpetaPrograma, sizeof gCarpetaPrograma, platform::cp1252FromPath(ruta_));
  Copia(gIdioma, sizeof gIdioma, "Prueba");
}

CarpetaIdiomas::~CarpetaIdiomas() {
  CierraIdioma();
  Copia(gCarpetaPrograma, sizeof gCarpetaPrograma, carpetaAntes_);
  Copia(gIdioma, sizeof gIdioma, idiomaAntes_);
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code error;
  std::filesystem::remove_all(ruta_, error);
}

void CarpetaIdiomas::escribe(std::string_view nombre, std::string_view utf8) const {
  ASSERT_TRUE(platform::writeFileAtomically(ruta_ / nombre, platform::utf8ToCp1252(utf8)));
}

std::string CarpetaIdiomas::lee(std::string_view nombre, std::string_view seccion,
                                std::string_view clave) const {
  const platform::IniFile ini(ruta_ / nombre);
  const std::string c = platform::utf8ToCp1252(clave);
  if (!ini.valueExists(seccion, c)) return "<none>";
  return platform::cp1252ToUtf8(ini.readString(seccion, c, ""));
}

// A temporary program folder holding language files, for the language tests.
// It points gCarpetaPrograma at itself and gIdioma at "Prueba" while it lives
// and puts both back, with no language file open, when it goes.
#pragma once

#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

class CarpetaIdiomas {
 public:
  CarpetaIdiomas();
  ~CarpetaIdiomas();
  CarpetaIdiomas(const CarpetaIdiomas&) = delete;
  CarpetaIdiomas& operator=(const CarpetaIdiomas&) = delete;

  const std::filesystem::path& ruta() const { return ruta_; }
  // Writes a file of the folder; the text is UTF-8 here and CP1252 on disk.
  void escribe(std::string_view nombre, std::string_view utf8) const;
  // A value of a file of the folder, as UTF-8; "<none>" when it has no such key.
  std::string lee(std::string_view nombre, std::string_view seccion, std::string_view clave) const;

 private:
  std::filesystem::path ruta_;
  std::string carpetaAntes_;
  std::string idiomaAntes_;
};

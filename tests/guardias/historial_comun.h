// What the tests of the cover history share: a folder of their own that
// goes away with them, a file's bytes, a command's output, Python's reading
// of a history file, and a small timetable's teachers.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "guardias/historial/historial.h"

namespace pruebas_guardias {

class CarpetaHistorial {
 public:
  CarpetaHistorial() {
    std::string plantilla = (std::filesystem::temp_directory_path() / "guardias-XXXXXX").string();
    ruta_ = ::mkdtemp(plantilla.data());
  }
  ~CarpetaHistorial() {
    std::error_code ec;
    std::filesystem::remove_all(ruta_, ec);
  }
  CarpetaHistorial(const CarpetaHistorial&) = delete;
  CarpetaHistorial& operator=(const CarpetaHistorial&) = delete;
  std::string Archivo(const std::string& nombre) const { return (ruta_ / nombre).string(); }

 private:
  std::filesystem::path ruta_;
};

inline std::string BytesDe(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

inline void EscribeBytes(const std::string& ruta, const std::string& bytes) {
  std::ofstream(ruta, std::ios::binary | std::ios::trunc) << bytes;
}

// The standard output of a command.
inline std::string SalidaDe(const std::string& orden) {
  std::string salida;
  FILE* tubo = ::popen(orden.c_str(), "r");
  if (tubo == nullptr) return salida;
  char trozo[4096];
  for (std::size_t n; (n = std::fread(trozo, 1, sizeof trozo, tubo)) > 0;) salida.append(trozo, n);
  ::pclose(tubo);
  return salida;
}

// lee_historial.py's answer to orden on ruta.
inline std::string LecturaPython(const std::string& orden, const std::string& ruta) {
  return SalidaDe(std::string(PYTHON3) + " '" + LEE_HISTORIAL + "' " + orden + " '" + ruta + "'");
}

inline std::unique_ptr<guardias::HistorialGuardias> AbreBien(const std::string& ruta) {
  std::string mensaje;
  auto h = guardias::HistorialGuardias::Abre(ruta, mensaje);
  EXPECT_EQ(mensaje, "");
  return h;
}

// A small timetable's teachers, by record ID and abbreviation.
inline const std::vector<guardias::ProfesorHorario>& Claustro() {
  static const std::vector<guardias::ProfesorHorario> profesores = {
      {1, "ALV"}, {2, "BEN"}, {3, "CAS"}, {4, "DÍAZ"}, {5, "ESC"}, {7, "FER"}};
  return profesores;
}

}  // namespace pruebas_guardias

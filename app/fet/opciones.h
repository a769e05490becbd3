// The command line of palvex-fet, read into its options.
//
// LeeOpcionesFet reads the arguments after the program's name: a verb
// (importar or exportar), one file, and the options of kAyudaFet; --fijar
// belongs to exportar alone. A problem is refused with one Spanish sentence
// (UTF-8) that names it. The output defaults to a name beside the input:
// ESCUELA.fet imports to ESCUELA.DAT, ARCHIVO.DAT exports to
// ARCHIVO-exportado.fet. It never looks at the disk.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

enum class VerboFet { Importar, Exportar };

struct OpcionesFet {
  VerboFet verbo = VerboFet::Importar;
  std::filesystem::path entrada;
  std::filesystem::path salida;
  bool fijar = false;
  bool ayuda = false;
};

struct LecturaFet {
  std::optional<OpcionesFet> opciones;
  std::string error;  // when there are none
};

LecturaFet LeeOpcionesFet(std::span<const std::string_view> argumentos);

// The usage text of --ayuda (UTF-8).
extern const char kAyudaFet[];

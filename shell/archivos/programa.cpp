/*
 * Holds the program folder and language buffers, and asks for the current directory through an
 * error code instead of an exception.
 */
#include "shell/archivos/programa.h"

#include <filesystem>
#include <system_error>

#include "platform/files/files.h"

char gCarpetaPrograma[kLongRuta] = "";
char gIdioma[kLongIdioma] = "Castellano";

std::string DirectorioActual() {
  std::error_code error;
  const std::filesystem::path actual = std::filesystem::current_path(error);
  return error ? std::string() : platform::cp1252FromPath(actual);
}

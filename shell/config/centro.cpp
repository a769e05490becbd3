/*
 * Reads and writes one registry value through the platform layer, trimming spaces and tabs only on
 * writing.
 */
#include "shell/config/centro.h"

#include "platform/ini/registry.h"

namespace {

constexpr char kValorNombreCentro[] = "NombreCentro";
constexpr std::string_view kBlancos = " \t";

std::string_view SinBlancosExtremos(std::string_view texto) {
  const auto inicio = texto.find_first_not_of(kBlancos);
  // A name of blanks alone is stored empty; substr from npos would throw.
  if (inicio == std::string_view::npos) return {};
  return texto.substr(inicio, texto.find_last_not_of(kBlancos) - inicio + 1);
}

}  // namespace

std::string NombreCentro() { return platform::registry::readValue(kValorNombreCentro); }

bool GuardaNombreCentro(std::string_view nombre) {
  return platform::registry::writeValue(kValorNombreCentro, SinBlancosExtremos(nombre));
}

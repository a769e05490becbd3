/*
 * Keeps the week's day names in writable fixed buffers and picks, for a heading, the longest form
 * of a name that fits a given pixel width.
 */
#include "engine/nombresdias.h"

#include "engine/cadenas.h"

char gNombresDias[kDiasSemana][kLongNombreDia] = {"LUNES",   "MARTES", "MIERCOLES", "JUEVES",
                                                  "VIERNES", "SABADO", "DOMINGO"};

std::string_view NombreDia(int dia) {
  if (dia < 0 || dia >= kDiasSemana) return {};
  return TextoCampo(gNombresDias[dia]);
}

namespace {

constexpr std::size_t kLetrasDiaCorto = 3;  // LUN, MAR, MIE, JUE, VIE

std::string_view PrimeraPalabra(std::string_view texto) {
  const std::size_t inicio = texto.find_first_not_of(' ');
  if (inicio == std::string_view::npos) return {};
  texto.remove_prefix(inicio);
  return texto.substr(0, texto.find(' '));
}

}  // namespace

std::string FormaDeDia(std::string_view nombre, int ancho, const std::function<int(std::string_view)>& medir) {
  const std::string_view palabra = PrimeraPalabra(nombre);
  // Candidates run from longest to shortest. A name of blanks alone gives an empty palabra and
  // empty cuts of it, which are passed over, so only the whole name can match.
  for (std::string_view forma : {nombre, palabra, palabra.substr(0, kLetrasDiaCorto), palabra.substr(0, 1)})
    if (!forma.empty() && medir(forma) <= ancho) return std::string(forma);
  return {};
}

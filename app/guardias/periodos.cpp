/*
 * Converts between the written list of periods and a sorted vector of numbers. Reading splits at
 * commas and then at a hyphen; writing joins consecutive numbers again.
 */
#include "app/guardias/periodos.h"

#include <algorithm>
#include <charconv>

namespace cobertura {

namespace {

// from_chars stops at the first character that is no digit, so the end is compared as well: "3a"
// is refused, and so are "", "+3", "0" and a number too big for int.
std::optional<int> Numero(std::string_view texto) {
  int n = 0;
  const auto [fin, ec] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
  if (ec != std::errc() || fin != texto.data() + texto.size() || n < 1) return std::nullopt;
  return n;
}

std::string Tramo(int desde, int hasta) {
  return desde == hasta ? std::to_string(desde) : std::to_string(desde) + "-" + std::to_string(hasta);
}

}  // namespace

// One bad piece refuses the whole list: "1,,3", "3-1" and "1-2-3" all give nothing. "6-7,2,7" is
// gathered as 6, 7, 2, 7 and returned as 2, 6, 7.
std::optional<std::vector<int>> LeePeriodos(std::string_view lista) {
  std::vector<int> periodos;
  while (true) {
    const std::size_t coma = lista.find(',');
    const std::string_view pieza = lista.substr(0, coma);
    const std::size_t guion = pieza.find('-');
    const std::optional<int> desde = Numero(pieza.substr(0, guion));
    const std::optional<int> hasta = guion == std::string_view::npos ? desde : Numero(pieza.substr(guion + 1));
    if (!desde || !hasta || *hasta < *desde) return std::nullopt;
    for (int p = *desde; p <= *hasta; ++p) periodos.push_back(p);
    if (coma == std::string_view::npos) break;
    lista = lista.substr(coma + 1);
  }
  std::sort(periodos.begin(), periodos.end());
  periodos.erase(std::unique(periodos.begin(), periodos.end()), periodos.end());
  return periodos;
}

// Expects the periods ascending and without repeats, as LeePeriodos returns them; 1, 2, 3, 5 gives
// "1-3,5".
std::string EscribePeriodos(const std::vector<int>& periodos) {
  std::string texto;
  for (std::size_t i = 0; i < periodos.size();) {
    std::size_t j = i;
    while (j + 1 < periodos.size() && periodos[j + 1] == periodos[j] + 1) ++j;
    texto += (texto.empty() ? "" : ",") + Tramo(periodos[i], periodos[j]);
    i = j + 1;
  }
  return texto;
}

}  // namespace cobertura

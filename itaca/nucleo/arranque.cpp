/*
 * Turns the command line into a start mode. The window id is checked before the verb is looked up,
 * and the result is filled in only once both are accepted, so a refusal at any step returns the
 * untouched defaults.
 */
#include "itaca/nucleo/arranque.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace itaca {
namespace {

constexpr std::size_t kArgumentosAsistente = 2;
constexpr std::size_t kCifrasMinimas = 8;
constexpr std::size_t kCifrasMaximas = 16;
constexpr int kBaseHex = 16;

struct Verbo {
  const char* texto;
  Panel panel;
};
// Named as seen from ITACA: "exportar" brings its data here.
constexpr std::array kVerbos = {Verbo{"exportar", Panel::DesdeItaca}, Verbo{"importar", Panel::HaciaItaca}};

bool CifraHexMayuscula(char ch) { return std::isdigit(static_cast<unsigned char>(ch)) || (ch >= 'A' && ch <= 'F'); }

// The digits are checked first because from_chars would also take lower case and stop quietly at a
// stray character. Sixteen digits fill 64 bits exactly, so no accepted length overflows.
// "0000001A" gives 26; "1A" is too short.
bool IdValido(const std::string& id, std::uint64_t& valor) {
  if (id.size() < kCifrasMinimas || id.size() > kCifrasMaximas) return false;
  if (!std::all_of(id.begin(), id.end(), CifraHexMayuscula)) return false;
  const auto [fin, error] = std::from_chars(id.data(), id.data() + id.size(), valor, kBaseHex);
  return error == std::errc() && fin == id.data() + id.size() && valor != 0;
}

std::string Minusculas(std::string texto) {
  // The cast matters: tolower is undefined for negative char values.
  for (char& ch : texto) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return texto;
}

}  // namespace

Arranque LeeArranque(const std::vector<std::string>& argumentos) {
  Arranque arranque;
  if (argumentos.size() != kArgumentosAsistente) return arranque;
  std::uint64_t ventana = 0;
  if (!IdValido(argumentos[1], ventana)) return arranque;
  const std::string verbo = Minusculas(argumentos[0]);
  for (const Verbo& v : kVerbos) {
    if (verbo != v.texto) continue;
    arranque.embebido = true;
    arranque.ventana = ventana;
    arranque.panel = v.panel;
  }
  return arranque;
}

}  // namespace itaca

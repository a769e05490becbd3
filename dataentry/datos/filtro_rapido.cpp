// The quick filter of the assignment lines.

#include "dataentry/datos/filtro_rapido.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "engine/modelo.h"

namespace dataentry {

namespace {

constexpr int kMinConexion = 1;
constexpr int kMaxConexion = 999;

// Strips spaces only, so a tab counts as text. The result is a view into texto and lasts no longer
// than its characters.
std::string_view Recortado(std::string_view texto) {
  const auto inicio = texto.find_first_not_of(' ');
  if (inicio == std::string_view::npos) return {};
  return texto.substr(inicio, texto.find_last_not_of(' ') - inicio + 1);
}

// The whole text must be consumed: "12a" stops at the "a" and gives nothing, as do an empty text
// and a number too large for int. "-5" does parse, and the range check of the caller drops it.
std::optional<int> NumeroEntero(std::string_view texto) {
  int n = 0;
  const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
  if (error != std::errc() || fin != texto.data() + texto.size()) return std::nullopt;
  return n;
}

void Anade(Conjuncion& terminos, const char* campo, const std::string& texto) {
  if (!Recortado(texto).empty()) terminos.push_back({campo, texto});
}

}  // namespace

Conjuncion TerminosFiltroRapido(const TextosFiltroRapido& textos) {
  Conjuncion terminos;
  Anade(terminos, "ASIG", textos.asig);
  Anade(terminos, "PROF", textos.prof);
  Anade(terminos, "GRUP", textos.grup);
  Anade(terminos, "AULA0", textos.aula);
  const std::optional<int> n = NumeroEntero(Recortado(textos.conex));
  // The number only decides whether there is a term and on which field; " 12 " passes as 12, yet
  // the term keeps " 12 ".
  if (n && *n >= kMinConexion && *n <= kMaxConexion) terminos.push_back({ConexionFlexible(*n) ? "NCONFLEX" : "NCON", textos.conex});
  return terminos;
}

// ASIG with MAT and PROF with ANA give ASIG='MAT' AND PROF='ANA'; no terms give an empty text.
std::string TextoDeFiltro(const Conjuncion& terminos) {
  std::string texto;
  for (const Termino& t : terminos) {
    if (!texto.empty()) texto += " AND ";
    texto += t.campo + "='" + t.valor + "'";
  }
  return texto;
}

}  // namespace dataentry

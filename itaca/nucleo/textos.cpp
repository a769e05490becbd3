#include "itaca/nucleo/textos.h"

namespace itaca {
namespace {

constexpr char kBlanco = ' ';
// A later word counts for its initial when it has at least this many characters.
constexpr std::size_t kLetrasPalabra = 4;

}  // namespace

std::string RecortarIzquierda(std::string_view texto) {
  const std::size_t inicio = texto.find_first_not_of(kBlanco);
  return inicio == std::string_view::npos ? std::string() : std::string(texto.substr(inicio));
}

std::string RecortarDerecha(std::string_view texto) {
  const std::size_t fin = texto.find_last_not_of(kBlanco);
  return fin == std::string_view::npos ? std::string() : std::string(texto.substr(0, fin + 1));
}

std::string RecortarAmbos(std::string_view texto) { return RecortarIzquierda(RecortarDerecha(texto)); }

std::string Izquierda(std::string_view texto, std::size_t n) { return std::string(texto.substr(0, n)); }

std::string Derecha(std::string_view texto, std::size_t n) {
  return std::string(texto.size() <= n ? texto : texto.substr(texto.size() - n));
}

std::string Iniciales(std::string_view texto) {
  std::string iniciales;
  const std::size_t largo = texto.size();
  // i counts from 0 here: the blank at i is position i + 1 of the text.
  for (std::size_t i = 0; i + 1 < largo; ++i) {
    if (texto[i] != kBlanco) continue;
    const bool alFinal = i + 1 + kLetrasPalabra >= largo;
    if (alFinal || texto.substr(i + 1, kLetrasPalabra).find(kBlanco) == std::string_view::npos) {
      iniciales += texto[i + 1];
    }
  }
  return iniciales;
}

}  // namespace itaca

#include "engine/patrones.h"

#include <algorithm>
#include <cstring>

#include "engine/cadenas.h"
#include "engine/registros.h"

namespace {

constexpr std::size_t kLongTextoHoras = 3;
constexpr int kBase = 10;

bool EsDigito(char c) { return c >= '0' && c <= '9'; }
bool EsSignoPatron(char c) { return c == '(' || c == ')' || c == '.'; }

bool EsCaracterHoras(char c) { return EsDigito(c) || c == kMediaHora; }

// The readable part of an hours text: up to the first character that is
// neither a digit nor '½'; within it, a '½' counts only as the last
// character and otherwise ends the text.
std::string_view ParteLegible(std::string_view texto) {
  const auto fin = std::find_if_not(texto.begin(), texto.end(), EsCaracterHoras);
  texto = texto.substr(0, static_cast<std::size_t>(fin - texto.begin()));
  const std::size_t media = texto.find(kMediaHora);
  if (media != std::string_view::npos && media + 1 < texto.size()) texto = texto.substr(0, media);
  return texto;
}

}  // namespace

int LeeHoras(std::string_view texto) {
  char buffer[kLongTextoHoras + 1] = {};
  CopiaTexto(buffer, texto.substr(0, std::min(texto.find('\0'), kLongTextoHoras)));
  QuitaBlancosIzq(QuitaBlancosDcha(buffer));
  const std::string_view legible = ParteLegible(buffer);
  int medias = 0;
  int peso = 2;  // a whole hour is two halves
  for (auto c = legible.rbegin(); c != legible.rend(); ++c) {
    if (*c == kMediaHora) {
      medias += 1;
      continue;
    }
    medias += (*c - '0') * peso;
    peso *= kBase;
  }
  return medias;
}

int LeeHoras(const char* texto) {
  if (texto == nullptr) return 0;
  return LeeHoras(std::string_view(texto, strnlen(texto, kLongTextoHoras)));
}

int ElementoPatron(const char* texto, int n) {
  if (texto == nullptr) return 0;
  for (const char* p = texto; *p != '\0'; ++p) {
    int elemento;
    if (EsSignoPatron(*p)) {
      elemento = *p;
    } else if (EsDigito(*p) && p[1] == kMediaHora) {
      elemento = 2 * (*p - '0') + 1;
      ++p;
    } else {
      elemento = 2 * (static_cast<unsigned char>(*p) - '0');
    }
    if (n-- == 0) return elemento;
  }
  return 0;
}

#include "engine/cadenas.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/text/ansi.h"

void CopiaTexto(char* destino, std::size_t tam, std::string_view origen) {
  if (tam == 0) return;
  const std::size_t n = std::min(tam - 1, origen.size());
  // An empty view may carry no pointer at all, which memcpy must not see.
  if (n > 0) std::memcpy(destino, origen.data(), n);
  destino[n] = '\0';
}

namespace {

constexpr char kBlanco = ' ';
constexpr char kComodin = '*';

// Working buffers of the comparison and of the accent removal.
constexpr std::size_t kLongBufferComodin = 128;
constexpr std::size_t kLongBufferAcentos = 100;

std::string_view TextoAcotado(const char* s, std::size_t tam) {
  if (s == nullptr) return {};
  return {s, strnlen(s, tam - 1)};
}

bool EmpiezaPor(std::string_view texto, std::string_view prefijo) {
  return texto.substr(0, prefijo.size()) == prefijo;
}

// Row one of the replacement table and, character for character, row two.
constexpr std::string_view kConAcentos =
    "\xE1\xE9\xED\xF3\xFA\xC1\xC9\xCD\xD3\xDA"            // á é í ó ú Á É Í Ó Ú
    "\xE4\xEB\xEF\xF6\xFC\xC4\xCB\xCF\xD6\xDC"            // ä ë ï ö ü Ä Ë Ï Ö Ü
    "\xE2\xEA\xEE\xF4\xFB\xC2\xCA\xCE\xD4\xDB"            // â ê î ô û Â Ê Î Ô Û
    "\xE0\xE8\xEC\xF2\xF9\xC0\xC8\xCC\xD2\xD9"            // à è ì ò ù À È Ì Ò Ù
    "\xF1\xD1\xE7\xC7"                                    // ñ Ñ ç Ç
    "\xAA\xBA!\xA1|@#$~%&\xAC/')(=?\xBF][+*}{,;><:\x80";  // ª º ! ¡ ... ¬ ... ¿ ... €
constexpr std::string_view kSinAcentos =
    "aeiouAEIOU"
    "aeiouAEIOU"
    "aeiouAEIOU"
    "aeiouAEIOU"
    "nNcC"
    "-------------------------------";
static_assert(kConAcentos.size() == kSinAcentos.size());

constexpr std::array<char, 256> TablaSinAcentos() {
  std::array<char, 256> tabla{};
  for (std::size_t c = 0; c < tabla.size(); ++c) tabla[c] = static_cast<char>(c);
  for (std::size_t i = 0; i < kConAcentos.size(); ++i)
    tabla[static_cast<unsigned char>(kConAcentos[i])] = kSinAcentos[i];
  return tabla;
}
constexpr std::array<char, 256> kTablaSinAcentos = TablaSinAcentos();

}  // namespace

char* QuitaBlancosDcha(char* s) {
  if (s == nullptr) return s;
  std::size_t n = std::strlen(s);
  while (n > 0 && s[n - 1] == kBlanco) --n;
  s[n] = '\0';
  return s;
}

char* QuitaBlancosIzq(char* s) {
  if (s == nullptr) return s;
  const std::size_t blancos = std::strspn(s, " ");
  if (blancos > 0) std::memmove(s, s + blancos, std::strlen(s + blancos) + 1);
  return s;
}

char* AnadeTexto(char* buffer, const char* src, int offset) {
  const std::size_t n = src == nullptr ? 0 : std::strlen(src);
  char* destino = buffer + offset;
  if (n == 0) return offset > 0 ? destino - 1 : buffer;
  std::memcpy(destino, src, n);
  return destino + n - 1;
}

int ComparaComodin(const char* patron, const char* texto, int mayusculas) {
  char p[kLongBufferComodin];
  char t[kLongBufferComodin];
  CopiaTexto(p, TextoAcotado(patron, sizeof p));
  CopiaTexto(t, TextoAcotado(texto, sizeof t));
  if (mayusculas != 0) {
    platform::ansiUpperInPlace(p);
    platform::ansiUpperInPlace(t);
  }
  const std::string_view sp(p), st(t);
  if (sp == st) return 1;
  if (sp == "*") return 1;
  const std::size_t ultimo = sp.rfind(kComodin);
  if (ultimo == std::string_view::npos) return 0;
  if (ultimo == 0) return st.find(sp.substr(1)) != std::string_view::npos ? 1 : 0;
  if (ultimo == sp.size() - 1) return EmpiezaPor(st, sp.substr(0, ultimo)) ? 1 : 0;
  return 0;
}

std::string QuitaAcentos(std::string_view texto) {
  const std::size_t fin = std::min(texto.find('\0'), kLongBufferAcentos - 1);
  std::string resultado(texto.substr(0, fin));
  for (char& c : resultado) c = kTablaSinAcentos[static_cast<unsigned char>(c)];
  return resultado;
}

#include "engine/condiciones.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "engine/patrones.h"
#include "platform/text/ansi.h"

namespace {

constexpr std::size_t kLongItem = 4;
constexpr std::size_t kMaxCaracteres = kLongTextoCondiciones - 1;
constexpr auto npos = std::string_view::npos;

constexpr char kSelectorTodos = '@';  // every day
constexpr char kSelectorAlternancia = 'T';
constexpr char kCodigoBloque = 'B';
constexpr char kCodigoIntervalo = 'I';   // first half of an interval pair
constexpr char kCodigoIntervalo2 = 'i';  // its second half
constexpr char kPrimerDia = 'A';         // Monday; 'A' + 6 is Sunday
constexpr std::string_view kLetrasDia = "LMXJVSD";
constexpr std::string_view kCodigosValidos = ".pxzoad123456789BI";
constexpr char kBloqueMin = '1', kBloqueMax = '7';

constexpr std::string_view kSeparadorComa = ",";
constexpr std::string_view kSaltoLinea = "\r\n";
constexpr std::string_view kTextoAlternancia = "Alt";
constexpr std::string_view kFormasAlternancia[] = {"Alt", "alt", "ALT"};

struct Item {
  char selector, codigo, desde, hasta;
};

Item LeeItem(const char* codigos, int i) {
  const char* p = codigos + i * kLongItem;
  return {p[0], p[1], p[2], p[3]};
}

void EscribeItem(char* codigos, int i, const Item& item) {
  char* p = codigos + i * kLongItem;
  p[0] = item.selector;
  p[1] = item.codigo;
  p[2] = item.desde;
  p[3] = item.hasta;
}

bool EsDigitoNoCero(char c) { return c >= '1' && c <= '9'; }
bool EsDia(char c) {
  return c >= kPrimerDia && c < kPrimerDia + static_cast<int>(kLetrasDia.size());
}

// ---- codes -> text ----

// Every third item starts a new line, so that the text reads in rows.
std::string_view Separador(int i) {
  if (i == 0) return {};
  return i % 3 == 0 ? kSaltoLinea : kSeparadorComa;
}

// A count of half-hours as the user writes it: "2", "1½", "½".
std::string TextoHora(char c) {
  const int n = static_cast<unsigned char>(c) - '0';
  if (n == 1) return std::string(1, kMediaHora);
  std::string texto = std::to_string(n / 2);
  if (n % 2 != 0) texto += kMediaHora;
  return texto;
}

// The selector and code as written before '(', or nothing for an empty item.
std::optional<std::string> Prefijo(const Item& item) {
  const bool segundaMitad = item.codigo == kCodigoIntervalo2;
  if (EsDigitoNoCero(item.selector)) return std::string{item.selector, item.codigo};
  std::string prefijo;
  if (EsDia(item.selector)) {
    prefijo += kLetrasDia[item.selector - kPrimerDia];
  } else if (item.selector != kSelectorTodos) {
    return std::nullopt;
  }
  if (!segundaMitad) prefijo += item.codigo;
  return prefijo;
}

bool EsPrefijoBloque(const std::string& prefijo) {
  return (!prefijo.empty() && prefijo[0] == kCodigoBloque) ||
         (prefijo.size() > 1 && prefijo[1] == kCodigoBloque);
}

std::string TextoItem(const char* codigos, int i) {
  const Item item = LeeItem(codigos, i);
  if (item.selector == kSelectorAlternancia)
    return std::string(Separador(i)) + std::string(kTextoAlternancia);
  const std::optional<std::string> prefijo = Prefijo(item);
  if (!prefijo) return {};
  if (EsPrefijoBloque(*prefijo)) {
    const std::string_view antes = i > 0 ? kSaltoLinea : std::string_view{};
    return std::string(antes) + *prefijo + "(" + std::to_string(item.desde - '0') + ")";
  }
  // The second half of an interval follows its first half directly.
  const std::string_view antes =
      item.codigo == kCodigoIntervalo2 ? std::string_view{} : Separador(i);
  return std::string(antes) + *prefijo + "(" + TextoHora(item.desde) + "," + TextoHora(item.hasta) +
         ")";
}

bool EsCodigo(const char* codigos, int i, char codigo) {
  return i < kNumCondiciones && codigos[i * kLongItem + 1] == codigo;
}

// ---- text -> codes ----

std::size_t BuscaAlternancia(std::string_view vista, std::size_t desde) {
  std::size_t mejor = npos;
  for (std::string_view forma : kFormasAlternancia)
    mejor = std::min(mejor, vista.find(forma, desde));
  return mejor;
}

// A day letter L..D as its selector 'A'..'G'; anything else is every day.
char DiaDe(char c) {
  const std::size_t dia = kLetrasDia.find(c);
  return c != '\0' && dia != npos ? static_cast<char>(kPrimerDia + dia) : kSelectorTodos;
}

// As DiaDe, but a digit up to the number of days is a count of days.
char SelectorDe(char c) {
  if (c >= '1' && c <= '9' && c <= '0' + gNumDias) return c;
  return DiaDe(c);
}

// Upper-cases the character in place (the text keeps the selectors as they
// were understood) and returns it.
char MayusculaEnSitio(char* texto, std::size_t i) {
  texto[i] = static_cast<char>(platform::ansiUpper(static_cast<unsigned char>(texto[i])));
  return texto[i];
}

std::optional<char> CodigoDe(char c) {
  const char codigo = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  if (codigo == 'b') return kCodigoBloque;
  if (codigo == 'i') return kCodigoIntervalo;
  if (codigo == '\0' || kCodigosValidos.find(codigo) == npos) return std::nullopt;
  return codigo;
}

char CaracterEn(std::string_view vista, std::size_t i) {
  return i < vista.size() ? vista[i] : '\0';
}

// An hour bound past the end of the day is brought to the end of the day
// (2 x gHorasDia half-hours), the value the grids clamp it to anyway; so a
// stored bound never leaves the range the rest of the system accepts, and
// '0' + n never runs past the printable characters.
char CaracterHora(int n) {
  const int finDia = std::max(0, 2 * gHorasDia);
  return static_cast<char>('0' + std::clamp(n, 0, finDia));
}

struct IntervaloCondiciones {
  char desde, hasta;
};

// The two bounds after the '(' at par: the first right after it, the second
// after the next ',' (or two characters after '(' when no ',' comes before
// another '('); swapped when given in reverse.
IntervaloCondiciones LeeIntervalo(std::string_view vista, std::size_t par) {
  const std::size_t coma = vista.find(',', par + 1);
  const std::size_t otro = vista.find('(', par + 1);
  const std::size_t inicioHasta = (coma == npos || otro < coma) ? par + 2 : coma + 1;
  char desde = CaracterHora(LeeHoras(vista.substr(std::min(par + 1, vista.size()))));
  char hasta = CaracterHora(LeeHoras(vista.substr(std::min(inicioHasta, vista.size()))));
  if (desde > hasta) std::swap(desde, hasta);
  return {desde, hasta};
}

char DigitoBloque(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u < kBloqueMin) return kBloqueMin;
  if (u > kBloqueMax) return kBloqueMax;
  return c;
}

// The item whose '(' is at par; nothing when its code is not one of ours.
std::optional<Item> LeeItemTexto(std::string_view vista, char* texto, std::size_t par) {
  const char selector = par >= 2 ? SelectorDe(MayusculaEnSitio(texto, par - 2)) : kSelectorTodos;
  if (par < 1) return std::nullopt;
  const std::optional<char> codigo = CodigoDe(vista[par - 1]);
  if (!codigo) return std::nullopt;
  if (*codigo == kCodigoBloque)
    return Item{selector, *codigo, DigitoBloque(CaracterEn(vista, par + 1)), kSelectorTodos};
  const IntervaloCondiciones intervalo = LeeIntervalo(vista, par);
  return Item{selector, *codigo, intervalo.desde, intervalo.hasta};
}

// The second half of an interval pair, whose '(' is at par.
Item LeeSegundaMitad(std::string_view vista, char* texto, std::size_t par) {
  const char dia = DiaDe(MayusculaEnSitio(texto, par - 1));
  const IntervaloCondiciones intervalo = LeeIntervalo(vista, par);
  return {dia, kCodigoIntervalo2, intervalo.desde, intervalo.hasta};
}

}  // namespace

void CondicionesATexto(const char* codigos, char* texto) {
  std::memset(texto, 0, kLongTextoCondiciones);
  std::string resultado;
  for (int i = 0; i < kNumCondiciones; ++i) {
    std::string unidad = TextoItem(codigos, i);
    // The two halves of an interval pair are kept or cut together.
    if (EsCodigo(codigos, i, kCodigoIntervalo) && EsCodigo(codigos, i + 1, kCodigoIntervalo2))
      unidad += TextoItem(codigos, ++i);
    if (resultado.size() + unidad.size() > kMaxCaracteres) break;
    resultado += unidad;
  }
  CopiaTexto(texto, kLongTextoCondiciones, resultado);
}

void TextoACondiciones(char* codigos, char* texto) {
  std::memset(codigos, 0, kLongCondiciones);
  if (texto == nullptr) return;
  const std::string_view vista(texto, strnlen(texto, kLongTextoCondiciones));
  std::size_t pos = 0;
  int n = 0;
  while (n < kNumCondiciones) {
    const std::size_t alt = BuscaAlternancia(vista, pos);
    const std::size_t par = vista.find('(', pos);
    if (alt == npos && par == npos) return;
    if (alt < par) {
      EscribeItem(codigos, n++,
                  {kSelectorAlternancia, kSelectorTodos, kSelectorTodos, kSelectorTodos});
      if (par == npos) return;
      pos = par;
      continue;
    }
    std::optional<Item> item = LeeItemTexto(vista, texto, par);
    if (!item) return;
    if (item->codigo != kCodigoIntervalo) {
      EscribeItem(codigos, n++, *item);
      pos = par + 1;
      continue;
    }
    const std::size_t par2 = vista.find('(', par + 1);
    if (par2 == npos) return;
    Item segunda = LeeSegundaMitad(vista, texto, par2);
    // A pair needs two free items; half a pair would mean nothing.
    if (n + 2 > kNumCondiciones) return;
    if (item->selector == kSelectorTodos || segunda.selector == kSelectorTodos)
      item->selector = segunda.selector = kSelectorTodos;
    EscribeItem(codigos, n++, *item);
    EscribeItem(codigos, n++, segunda);
    pos = par2 + 1;
  }
}

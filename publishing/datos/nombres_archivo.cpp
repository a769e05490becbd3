/*
 * Makes file name stems out of UTF-8 text. NombreSeguro decodes one code point at a time with
 * Siguiente, and Seguro maps each to exactly one ASCII character, so the length limit counts
 * characters and bytes alike. NombresUnicos runs each wanted name through it and then numbers
 * those that clash, comparing them in upper case.
 */
#include "publishing/datos/nombres_archivo.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>

namespace {

constexpr char kSustituto = '_';

// Letters that lose only their accent: the code point and its plain letter.
struct SinAcento {
  char32_t letra;
  char base;
};
// The size must match the entries: a spare one would be zero-filled and would turn a null
// character into a null byte in the name.
constexpr std::array<SinAcento, 38> kSinAcento = {{
    {U'á', 'a'}, {U'à', 'a'}, {U'â', 'a'}, {U'ä', 'a'}, {U'é', 'e'}, {U'è', 'e'}, {U'ê', 'e'}, {U'ë', 'e'},
    {U'í', 'i'}, {U'ì', 'i'}, {U'î', 'i'}, {U'ï', 'i'}, {U'ó', 'o'}, {U'ò', 'o'}, {U'ô', 'o'}, {U'ö', 'o'},
    {U'ú', 'u'}, {U'ù', 'u'}, {U'û', 'u'}, {U'ü', 'u'}, {U'ñ', 'n'}, {U'ç', 'c'}, {U'Á', 'A'}, {U'À', 'A'},
    {U'É', 'E'}, {U'È', 'E'}, {U'Í', 'I'}, {U'Ï', 'I'}, {U'Ó', 'O'}, {U'Ò', 'O'}, {U'Ú', 'U'}, {U'Ü', 'U'},
    {U'Ñ', 'N'}, {U'Ç', 'C'}, {U'ª', 'a'}, {U'º', 'o'}, {U'Â', 'A'}, {U'Ô', 'O'},
}};

// Names Windows refuses whatever their extension.
constexpr std::array<std::string_view, 22> kReservados = {
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
    "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};

// The next code point of UTF-8 text, moving i past it; a malformed byte is
// taken alone as U+FFFD.
char32_t Siguiente(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  const int mas = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  // Only the first byte has been passed here, so the bytes left of a cut sequence are each read as
  // malformed in turn.
  if (mas < 0 || i + static_cast<std::size_t>(mas) > s.size()) return U'\uFFFD';
  // The mask keeps the payload bits of the first byte: 0x1F, 0x0F or 0x07 for one, two or three
  // bytes to follow. "Ñ" is C3 91: 3, then 3 * 64 + 0x11 = 0xD1.
  char32_t c = b & (0x3F >> mas);
  for (int k = 0; k < mas; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  return c;
}

char Seguro(char32_t c) {
  if (c < 0x80 && (std::isalnum(static_cast<int>(c)) || c == '-' || c == '_')) return static_cast<char>(c);
  const auto* sin = std::find_if(kSinAcento.begin(), kSinAcento.end(), [c](const SinAcento& s) { return s.letra == c; });
  return sin != kSinAcento.end() ? sin->base : kSustituto;
}

std::string Mayusculas(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

bool Reservado(const std::string& nombre) {
  return std::find(kReservados.begin(), kReservados.end(), Mayusculas(nombre)) != kReservados.end();
}

}  // namespace

std::string NombreSeguro(std::string_view utf8) {
  std::string nombre;
  for (std::size_t i = 0; i < utf8.size() && nombre.size() < kLargoNombreSeguro;) nombre += Seguro(Siguiente(utf8, i));
  if (nombre.empty()) nombre = std::string(1, kSustituto);
  // Tested after the cut to length, on the final text, and regardless of case: "con" becomes
  // "con_".
  if (Reservado(nombre)) nombre += kSustituto;
  return nombre;
}

std::vector<std::string> NombresUnicos(const std::vector<std::string>& deseados) {
  std::vector<std::string> nombres;
  std::set<std::string> usados;  // upper case: "1a" and "1A" are one file on some disks
  for (const std::string& deseado : deseados) {
    const std::string base = NombreSeguro(deseado);
    std::string nombre = base;
    // The suffix goes after the shortened stem, since cutting it off again would leave the clash
    // in place. Numbered names are checked too: "1a", "1A", "1a-2" give "1a", "1A-2", "1a-2-2".
    for (int n = 2; usados.count(Mayusculas(nombre)) > 0; ++n) nombre = base + "-" + std::to_string(n);
    usados.insert(Mayusculas(nombre));
    nombres.push_back(std::move(nombre));
  }
  return nombres;
}

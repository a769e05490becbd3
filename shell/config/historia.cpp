/*
 * Converts between file paths and the text entries of a recent-files list, and puts new entries at
 * its front. The slots belong to the caller and are the only state. AnadeAHistoria copies them out
 * through EntradasHistoria, newest first, merges the new path and writes slots 4 to 0 back, so
 * both loops must run in the same direction. The UTF-8 marker decides whether an entry is
 * compared, stored and opened byte for byte or as CP1252.
 */
#include "shell/config/historia.h"

#include <algorithm>
#include <cstring>

#include "engine/cadenas.h"
#include "platform/files/files.h"
#include "platform/text/ansi.h"
#include "shell/archivos/estado_archivo.h"

namespace {

constexpr char kSeparadorHistoria = '/';
constexpr std::string_view kExtensionDatos = ".DAT";
constexpr std::string_view kCarpetaNube = "NUBE";
constexpr int kRanuraMasNueva = kEntradasHistoria - 1;
constexpr std::string_view kMarcaUtf8 = "utf-8:";

bool EsUtf8(std::string_view entrada) { return entrada.starts_with(kMarcaUtf8); }

// Entries of CP1252 paths are equal without regard to case, as the files
// they name are found; a marked one names its file exactly.
bool MismaEntrada(std::string_view a, std::string_view b) {
  // With only one side marked this is false, since the other text lacks the prefix.
  if (EsUtf8(a) || EsUtf8(b)) return a == b;
  return platform::ansiEqualNoCase(a, b);
}

std::string_view NombreDe(std::string_view ruta) {
  const std::size_t barra = ruta.rfind(kSeparadorHistoria);
  return barra == std::string_view::npos ? ruta : ruta.substr(barra + 1);
}

std::string_view ExtensionDe(std::string_view ruta) {
  // Searching the name alone keeps a dot in a folder from counting: "/a.dat/x" has no extension.
  // The result includes its dot.
  const std::string_view nombre = NombreDe(ruta);
  const std::size_t punto = nombre.rfind('.');
  return punto == std::string_view::npos ? std::string_view{} : nombre.substr(punto);
}

// Only the ASCII capitals: the stored paths keep their other letters.
std::string MinusculasAscii(std::string_view texto) {
  std::string minusculas(texto);
  for (char& c : minusculas)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return minusculas;
}

bool Contiene(const std::vector<std::string>& lista, std::string_view ruta) {
  return std::any_of(lista.begin(), lista.end(), [ruta](const std::string& e) { return MismaEntrada(e, ruta); });
}

// Stored lower-cased, as the list has always kept its paths; a marked
// entry keeps the name its file has.
std::string Guardable(std::string_view entrada) {
  return EsUtf8(entrada) ? std::string(entrada) : MinusculasAscii(entrada);
}

}  // namespace

std::string EntradaDeRuta(const std::filesystem::path& ruta) {
  if (TieneFormaCp1252(ruta)) return platform::cp1252FromPath(ruta);
  return std::string(kMarcaUtf8) + ruta.string();
}

std::filesystem::path RutaDeEntrada(std::string_view entrada) {
  if (EsUtf8(entrada)) return std::filesystem::path(std::string(entrada.substr(kMarcaUtf8.size())));
  return platform::pathFromCp1252(entrada);
}

std::string CarpetaDeRuta(std::string_view ruta) {
  const std::size_t barra = ruta.rfind(kSeparadorHistoria);
  if (barra == std::string_view::npos) return {};
  // For "/x.dat" barra is 0, and keeping one character gives "/"; "/a/x.dat" gives "/a".
  return std::string(ruta.substr(0, barra == 0 ? 1 : barra));
}

bool EntraEnHistoria(std::string_view ruta) {
  if (ruta.empty() || !platform::ansiEqualNoCase(ExtensionDe(ruta), kExtensionDatos)) return false;
  // Matches anywhere in the folder part, so "/nube2/x.dat" is refused while "/a/nube.dat" enters.
  return platform::ansiUpper(CarpetaDeRuta(ruta)).find(kCarpetaNube) == std::string::npos;
}

std::vector<std::string> EntradasHistoria(const RanurasHistoria& historia) {
  std::vector<std::string> entradas;
  // Empty slots are skipped, not taken as the end, so an item's position need not give its slot.
  for (int ranura = kRanuraMasNueva; ranura >= 0; --ranura)
    if (historia[ranura][0]) entradas.emplace_back(TextoCampo(historia[ranura]));
  return entradas;
}

void AnadeAHistoria(RanurasHistoria& historia, std::string_view ruta) {
  if (!EntraEnHistoria(ruta) || MismaEntrada(TextoCampo(historia[kRanuraMasNueva]), ruta)) return;
  // The new path goes first so that its older copy is the one dropped: A B C D E plus c becomes c
  // A B D E.
  std::vector<std::string> lista{Guardable(ruta)};
  for (const std::string& entrada : EntradasHistoria(historia))
    if (!Contiene(lista, entrada)) lista.push_back(entrada);
  lista.resize(std::min<std::size_t>(lista.size(), kEntradasHistoria));
  for (int i = 0; i < kEntradasHistoria; ++i) {
    const int ranura = kRanuraMasNueva - i;
    // lista holds copies, so the slots can be cleared; those beyond its end stay empty.
    std::memset(historia[ranura], 0, sizeof historia[ranura]);
    if (i < static_cast<int>(lista.size())) CopiaTexto(historia[ranura], lista[i]);
  }
}

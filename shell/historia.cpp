/*
 * Keeps the list of recent files in fixed slots, with the newest in the highest one. A path is
 * filtered by extension and folder, and adding one rebuilds the slots from a temporary list
 * without duplicates, compared ignoring case.
 */
#include "shell/historia.h"

#include <algorithm>
#include <cstring>

#include "engine/cadenas.h"
#include "platform/text/ansi.h"

namespace {

constexpr char kSeparador = '/';
constexpr std::string_view kExtensionDatos = ".DAT";
constexpr std::string_view kCarpetaNube = "NUBE";
constexpr int kRanuraMasNueva = kEntradasHistoria - 1;

std::string_view NombreDe(std::string_view ruta) {
  const std::size_t barra = ruta.rfind(kSeparador);
  return barra == std::string_view::npos ? ruta : ruta.substr(barra + 1);
}

std::string_view ExtensionDe(std::string_view ruta) {
  const std::string_view nombre = NombreDe(ruta);
  // Looks at the name alone, so a dot in a folder does not count: "/a.b/c" has no extension.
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
  return std::any_of(lista.begin(), lista.end(),
                     [ruta](const std::string& e) { return platform::ansiEqualNoCase(e, ruta); });
}

}  // namespace

std::string CarpetaDeRuta(std::string_view ruta) {
  const std::size_t barra = ruta.rfind(kSeparador);
  if (barra == std::string_view::npos) return {};
  // "/datos/x.dat" gives "/datos"; a file in the root keeps the slash, "/x.dat" giving "/".
  return std::string(ruta.substr(0, barra == 0 ? 1 : barra));
}

bool EntraEnHistoria(std::string_view ruta) {
  if (ruta.empty() || !platform::ansiEqualNoCase(ExtensionDe(ruta), kExtensionDatos)) return false;
  // NUBE counts anywhere in the folder part, in either case; in the file name it does not.
  return platform::ansiUpper(CarpetaDeRuta(ruta)).find(kCarpetaNube) == std::string::npos;
}

std::vector<std::string> EntradasHistoria(const RanurasHistoria& historia) {
  std::vector<std::string> entradas;
  for (int ranura = kRanuraMasNueva; ranura >= 0; --ranura)
    if (historia[ranura][0]) entradas.emplace_back(TextoCampo(historia[ranura]));
  return entradas;
}

void AnadeAHistoria(RanurasHistoria& historia, std::string_view ruta) {
  if (!EntraEnHistoria(ruta) || platform::ansiEqualNoCase(TextoCampo(historia[kRanuraMasNueva]), ruta))
    return;
  // The path goes first and the old entries follow from newest to oldest, so with full slots the
  // oldest is dropped unless the path was already listed. The copies are made before the slots are
  // cleared below.
  std::vector<std::string> lista{MinusculasAscii(ruta)};
  for (const std::string& entrada : EntradasHistoria(historia))
    if (!Contiene(lista, entrada)) lista.push_back(entrada);
  lista.resize(std::min<std::size_t>(lista.size(), kEntradasHistoria));
  for (int i = 0; i < kEntradasHistoria; ++i) {
    const int ranura = kRanuraMasNueva - i;
    std::memset(historia[ranura], 0, sizeof historia[ranura]);
    if (i < static_cast<int>(lista.size())) CopiaTexto(historia[ranura], lista[i]);
  }
}

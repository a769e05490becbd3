/*
 * Turns the weekly hours typed in a grid line into a suggested session pattern, decides which keys
 * a column takes, and lists the connections that hold lines. Hours are handled as whole numbers of
 * half hours, and the third task reads the engine's connection table instead of its arguments.
 */
#include "dataentry/datos/lineas.h"

#include <cctype>

#include "engine/modelo.h"
#include "engine/patrones.h"

namespace dataentry {
namespace {

constexpr char kRetroceso = '\b';
constexpr int kMaxMediasHorasSencillas = 28;  // up to 14 hours: single sessions
constexpr int kMaxMediasHoras = 56;           // up to 28 hours: double sessions

struct FiltroColumna {
  const char* campo;
  const char* otras;  // besides the digits
  bool mediaHora;     // '"' enters '½'
};

constexpr FiltroColumna kFiltros[] = {
    {"NALUM", "", false}, {"NCON", "", false},  {"NCONFLEX", "", false},
    {"NHORAS", "", true}, {"SESI", ".", true}, {"SESICON", ".()", true},
};

std::string Repetido(char c, int veces) { return std::string(static_cast<std::size_t>(veces > 0 ? veces : 0), c); }

}  // namespace

std::string SesionesPorDefecto(std::string_view horas) {
  const int h = LeeHoras(horas);
  if (h <= 0 || h > kMaxMediasHoras) return {};
  const std::string media = h % 2 ? std::string(1, kMediaHora) : std::string();
  if (h <= kMaxMediasHorasSencillas) return Repetido('1', h / 2) + media;
  // A remainder of 2 or 3 half hours holds one whole hour that the doubles leave over: 31 half
  // hours give seven '2', then "1", then the half-hour sign.
  const std::string uno = h % 4 >= 2 ? "1" : "";
  return Repetido('2', h / 4) + uno + media;
}

char TeclaEnColumnaLinea(std::string_view campo, char tecla) {
  if (tecla == kRetroceso) return tecla;
  for (const FiltroColumna& f : kFiltros) {
    if (campo != f.campo) continue;
    if (std::isdigit(static_cast<unsigned char>(tecla))) return tecla;
    if (tecla == '"' && f.mediaHora) return kMediaHora;
    if (tecla != '\0' && std::string_view(f.otras).find(tecla) != std::string_view::npos) return tecla;
    return '\0';
  }
  // Columns that kFiltros does not name take every key.
  return tecla;
}

std::vector<int> ConexionesConLineas() {
  std::vector<int> numeros;
  if (!gConexiones) return numeros;
  for (int n = 0; n < gMaxConexiones; ++n) {
    const std::int32_t* lineas = gConexiones[n].lineas;
    // A negative first entry means the list holds no lines.
    if (lineas && lineas[0] >= 0) numeros.push_back(n);
  }
  return numeros;
}

}  // namespace dataentry

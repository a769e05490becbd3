#include "dialogs/redimensiona.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/modelo.h"
#include "engine/textoslibres.h"

namespace {

constexpr char kCeldaLibre = '.';
constexpr std::int32_t kOcupacionLibre = kSinPosicion;

// The old week as the re-lay reads it.
struct Forma {
  int dias;
  int horas;
  int Celdas() const { return dias * 2 * horas; }
};

Forma FormaActual() {
  return {std::clamp(gNumDias, kMinDias, kMaxDias), std::clamp(gHorasDia, kMinHoras, kMaxHoras)};
}

// Re-lays the cells of the old week within one block of kRanurasMax cells.
template <typename T>
void ReponeCeldas(T* celdas, Forma vieja, Forma nueva, T libre) {
  std::array<T, kRanurasMax> copia;
  std::copy(celdas, celdas + kRanurasMax, copia.begin());
  for (int d = 0; d < nueva.dias; ++d)
    for (int h = 0; h < 2 * nueva.horas; ++h) {
      const bool existia = d < vieja.dias && h < 2 * vieja.horas;
      celdas[d * 2 * nueva.horas + h] = existia ? copia[d * 2 * vieja.horas + h] : libre;
    }
}

void RedimensionaEntidades(TEntidad* array, int cuenta, int capacidad, int capas, Forma vieja, Forma nueva) {
  if (!array) return;
  const int n = std::clamp(cuenta, 0, capacidad);
  for (int i = 0; i < n; ++i) {
    TEntidad& e = array[i];
    if (e.ID < 0 || e.ID >= capacidad) continue;
    ReponeCeldas<char>(e.cuadro, vieja, nueva, kCeldaLibre);
    if (!e.ocupacion) continue;
    for (int capa = 0; capa < capas; ++capa)
      ReponeCeldas<std::int32_t>(e.ocupacion + capa * kRanurasMax, vieja, nueva, kOcupacionLibre);
  }
}

}  // namespace

int PosicionRedimensionada(int p, int horasViejas, int diasNuevos, int horasNuevas) {
  if (p < 0 || horasViejas <= 0) return kSinPosicion;
  const int d = p / (2 * horasViejas);
  const int h = p % (2 * horasViejas);
  if (h >= 2 * horasNuevas || d >= diasNuevos) return kSinPosicion;
  return d * 2 * horasNuevas + h;
}

void RedimensionaCuadro(TCuadroPref& cuadro, int dias, int horas) {
  if (dias < kMinDias || dias > kMaxDias || horas < kMinHoras || horas > kMaxHoras) return;
  ReponeCeldas<char>(cuadro, FormaActual(), {dias, horas}, kCeldaLibre);
}

void Redimensiona(int dias, int horas) {
  if (dias < kMinDias || dias > kMaxDias || horas < kMinHoras || horas > kMaxHoras) return;
  const Forma vieja = FormaActual();
  const Forma nueva{dias, horas};
  // Teachers and groups keep one occupancy layer per time frame, rooms one
  // per simultaneous use: every layer follows the week.
  RedimensionaEntidades(gGrupos, gNumGrupos, gMaxGrupos, gCapasOcupacion, vieja, nueva);
  RedimensionaEntidades(gProfes, gNumProfes, gMaxProfes, gCapasOcupacion, vieja, nueva);
  RedimensionaEntidades(gAulas, gNumAulas, gMaxAulas, kCapasAula, vieja, nueva);
  // A line's grid says when the line may be taught, as the grids of its
  // teacher, group and room do; it follows the week with them.
  const int lineas = std::clamp(gNumLineas, 0, gMaxLineas);
  for (int i = 0; i < lineas; ++i) {
    TLineaAsig* linea = DameLinea(i);
    if (linea && linea->ID >= 0 && linea->ID < gMaxLineas)
      ReponeCeldas<char>(linea->cuadro, vieja, nueva, kCeldaLibre);
  }
  // Every free-text record, in use or not below the count.
  for (int t = 0; t < gMaxTextosLibres; ++t) {
    TTextoLibre* texto = DameTextoLibre(t);
    if (!texto || texto->posicion < 0) continue;
    texto->posicion = static_cast<std::int16_t>(PosicionRedimensionada(texto->posicion, vieja.horas, dias, horas));
  }
  TextosLibresCambiados();
}

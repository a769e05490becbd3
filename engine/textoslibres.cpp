#include "engine/textoslibres.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "engine/modelo.h"

namespace {

// The entity a text may belong to: which identifier of the record names it
// and in which array that identifier is an index.
struct DuenoTexto {
  std::int32_t TTextoLibre::*id;
  TEntidad* const* array;
  int capacidad;
};

// Teacher first, then group, then room.
const DuenoTexto kDuenos[] = {
    {&TTextoLibre::profe, &gProfes, gMaxProfes},
    {&TTextoLibre::grupo, &gGrupos, gMaxGrupos},
    {&TTextoLibre::aula, &gAulas, gMaxAulas},
};

void LimpiaTexto(TTextoLibre& texto) {
  std::memset(&texto, 0, sizeof texto);
  texto.profe = texto.grupo = texto.aula = kVacio;
  texto.posicion = kSinPosicion;
}

int RanurasEnUso() { return gNumDias * gHorasDia * 2; }

bool FueraDeRejilla(int posicion) { return posicion < kSinPosicion || posicion >= RanurasEnUso(); }

// A session of the entity sits on the text's cell in its first layer.
bool CubiertoPorSesion(const TTextoLibre& texto, const DuenoTexto& dueno) {
  const std::int32_t id = texto.*dueno.id;
  const TEntidad* array = *dueno.array;
  if (array == nullptr || id < 0 || id >= dueno.capacidad) return false;
  const std::int32_t* ocupacion = array[id].ocupacion;
  if (ocupacion == nullptr || texto.posicion >= gRanurasMax) return false;
  return ocupacion[texto.posicion] != kSinPosicion;
}

bool SobraTexto(const TTextoLibre& texto) {
  if (FueraDeRejilla(texto.posicion)) return true;
  return std::any_of(std::begin(kDuenos), std::end(kDuenos),
                     [&](const DuenoTexto& dueno) { return CubiertoPorSesion(texto, dueno); });
}

const DuenoTexto* DuenoDeArray(const TEntidad* array) {
  if (array == nullptr) return nullptr;
  const auto dueno = std::find_if(std::begin(kDuenos), std::end(kDuenos),
                                  [array](const DuenoTexto& d) { return *d.array == array; });
  return dueno == std::end(kDuenos) ? nullptr : dueno;
}

}  // namespace

int BuscaTextoLibre(int dia, int franja, const TEntidad* array, int entidad) {
  const DuenoTexto* dueno = DuenoDeArray(array);
  if (dueno == nullptr || gTextosLibres == nullptr || entidad < 0 || entidad >= dueno->capacidad) return -1;
  if (dia < 0 || franja < 0) return -1;
  // An empty record (kVacio) would otherwise meet the texts of the other kinds.
  const std::int32_t id = array[entidad].ID;
  if (id < 0 || id >= dueno->capacidad) return -1;
  const int posicion = dia * gHorasDia * 2 + franja;
  for (int i = 0; i < gMaxTextosLibres; ++i) {
    const TTextoLibre& texto = gTextosLibres[i];
    if (texto.posicion == posicion && texto.*dueno->id == id) return i;
  }
  return -1;
}

int MarcoTextoLibre(const TTextoLibre& texto) {
  return texto.lineas[kLineasTextoLibre - 1][kLongLineaTextoLibre - 1] == 1 ? 1 : 0;
}

void DepuraTextosLibres() {
  if (gTextosLibres == nullptr) return;
  for (int i = 0; i < gMaxTextosLibres; ++i) {
    TTextoLibre& texto = gTextosLibres[i];
    if (texto.posicion == kSinPosicion || !SobraTexto(texto)) continue;
    LimpiaTexto(texto);
    gSolucionModificada = 1;
  }
}

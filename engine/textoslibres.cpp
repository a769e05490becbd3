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

}  // namespace

void DepuraTextosLibres() {
  if (gTextosLibres == nullptr) return;
  for (int i = 0; i < gMaxTextosLibres; ++i) {
    TTextoLibre& texto = gTextosLibres[i];
    if (texto.posicion == kSinPosicion || !SobraTexto(texto)) continue;
    LimpiaTexto(texto);
    gSolucionModificada = 1;
  }
}

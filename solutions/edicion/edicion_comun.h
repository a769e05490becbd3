// Small helpers that the units of hand editing share. Internal to solutions/.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/busqueda.h"
#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "engine/textoclave.h"

namespace edicion {

// An index that names an entity (not '*', not empty).
inline bool EsEntidad(int v) { return v >= 0 && v < kIndeterminado; }

// The record i of an entity array, or null when i names none of it.
inline const TEntidad* Entidad(const TEntidad* array, int capacidad, int i) {
  return array && EsEntidad(i) && i < capacidad ? &array[i] : nullptr;
}
// The capacity of gProfes, gGrupos or gAulas; 0 for any other array.
inline int CapacidadDe(const TEntidad* array) {
  if (array && array == gProfes) return gMaxProfes;
  if (array && array == gGrupos) return gMaxGrupos;
  if (array && array == gAulas) return gMaxAulas;
  return 0;
}

inline std::string Abrev(const TEntidad* array, int capacidad, int i) {
  const TEntidad* e = Entidad(array, capacidad, i);
  return e ? std::string(TextoCampo(e->ABREV)) : std::string();
}
inline std::string AbrevGrupo(int i) { return Abrev(gGrupos, gMaxGrupos, i); }
inline std::string AbrevProfe(int i) { return Abrev(gProfes, gMaxProfes, i); }
inline std::string AbrevAula(int i) { return Abrev(gAulas, gMaxAulas, i); }

// The entity of array whose abbreviation is texto (cut to the field, as the
// panel's boxes hold it), searched over the cuenta entities in use.
inline int BuscaAbrev(const TEntidad* array, int cuenta, const std::string& texto) {
  char abrev[kLongAbrev] = {};
  std::strncpy(abrev, texto.c_str(), kLongAbrev - 1);
  return BuscaEntidad(array, cuenta, abrev, -1);
}
inline std::string AbrevAsig(int i) {
  return gNomAsig && i >= 0 && i < gMaxNomAsig ? std::string(TextoCampo(gNomAsig[i].ABREV)) : std::string();
}

// The occupancy of entity i of array, or null.
inline std::int32_t* Ocupacion(const TEntidad* array, int i) {
  const TEntidad* e = Entidad(array, CapacidadDe(array), i);
  return e ? e->ocupacion : nullptr;
}

// Copies texto into a fixed field, cut to fit and NUL-terminated.
template <std::size_t N>
void Copia(char (&campo)[N], std::string_view texto) {
  const std::size_t n = std::min(texto.size(), N - 1);
  std::memcpy(campo, texto.data(), n);
  std::memset(campo + n, 0, N - n);
}

// The session i of the list in use, or null.
inline TSesion* SesionEnUso(int i) { return i >= 0 && i <= gUltimaSesion ? DameSesion(i) : nullptr; }

// The user text of a key of the language file.
inline std::string Clave(const char* clave, const char* defecto) {
  char buffer[kLongMensaje];
  return TextoClave(clave, defecto, buffer);
}

// Half-slots of one day.
inline int FranjasDia() { return gHorasDia * 2; }

}  // namespace edicion

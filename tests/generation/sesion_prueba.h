// A hand-made session for the generation tests, on an emptied engine model.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/modelo.h"
#include "generation/descripcion.h"

namespace prueba {

// Copies text into a fixed field; a text as long as the field leaves it
// without its terminator, as a damaged record may.
template <std::size_t N>
void Pon(char (&campo)[N], const char* texto) {
  std::memset(campo, 0, N);
  std::memcpy(campo, texto, std::min(N, std::strlen(texto)));
}

// Subject 2 "MAT", group 1 "1ESOA", teacher 3 "LOPEZ", room 6 "A12".
inline void PonEntidadesBase() {
  Pon(gNomAsig[2].ABREV, "MAT");
  Pon(gGrupos[1].ABREV, "1ESOA");
  Pon(gProfes[3].ABREV, "LOPEZ");
  Pon(gAulas[6].ABREV, "A12");
}

// One whole-hour segment of line 0 with those entities: unplaced, alone in
// its ring, no type and no connection.
inline TSesion SesionBase() {
  TSesion s = gSesiones[gMaxSesiones];  // a reserve record, emptied: every index 29999
  s.linea = 0;
  s.asig = 2;
  s.grupo = 1;
  s.profe = 3;
  s.aula = 6;
  s.longitud = 2;
  s.segmentos = 1;
  s.desplSegmento = 0;
  s.posicion = kSinPosicion;
  return s;
}

// Record i of the array in use, with every cell of its grid allowed.
inline void Activa(TEntidad* array, int i) {
  array[i].ID = i;
  std::memset(array[i].cuadro, '.', sizeof(TCuadroPref));
}

// Line l may start only at the given slots (both halves of each hour).
inline void Permite(int l, const std::vector<int>& slots) {
  std::memset(gLineas[l].cuadro, 'z', sizeof(TCuadroPref));
  for (int s : slots) gLineas[l].cuadro[s] = gLineas[l].cuadro[s + 1] = '.';
}

inline std::string Describe(const TSesion& s) {
  char texto[kTamDescripcion];
  return DescribeSesion(s, texto);
}

}  // namespace prueba

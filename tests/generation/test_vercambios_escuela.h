// A hand-made school for the change review and the placement explanation:
// three subjects, two groups, three teachers, two rooms, 5 days of 6 hours.
//
// Sessions (one whole-hour segment each, unplaced unless placed by Pon):
//   0: MAT 1A LOPEZ A1 (line 0)       1: LEN 1B GARCIA A2 (line 1)
//   2: FIS 1A PEREZ A1 (line 2)       3 and 4: one ring, LEN 1B GARCIA A2
//   (line 1) and FIS 1A PEREZ A1 (line 2), a connection block.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/modelo.h"
#include "engine/modelo_fixture.h"
#include "engine/ocupacion.h"
#include "generation/combinaciones.h"
#include "generation/descripcion.h"
#include "generation/tablas_generador.h"
#include "generation/vercambios.h"

namespace vercambios_prueba {

template <std::size_t N>
void Pon(char (&campo)[N], const char* texto) {
  std::memset(campo, 0, N);
  std::strncpy(campo, texto, N - 1);
}

inline constexpr int kMAT = 0, kLEN = 1, kFIS = 2;
inline constexpr int k1A = 0, k1B = 1;
inline constexpr int kLOPEZ = 0, kGARCIA = 1, kPEREZ = 2;
inline constexpr int kA1 = 0, kA2 = 1;
// Half-slot of day d (0-based), hour o (0-based), in whole-hour mode.
inline int Ranura(int d, int o) { return d * gHorasDia * 2 + o * 2; }

class EscuelaCambiosTest : public ModeloTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    const char* asigs[] = {"MAT", "LEN", "FIS"};
    for (int i = 0; i < 3; ++i) Pon(gNomAsig[i].ABREV, asigs[i]);
    Entidad(gGrupos, k1A, "1A", "Primero A");
    Entidad(gGrupos, k1B, "1B", "Primero B");
    Entidad(gProfes, kLOPEZ, "LOPEZ", "Ana Lopez");
    Entidad(gProfes, kGARCIA, "GARCIA", "Luis Garcia");
    Entidad(gProfes, kPEREZ, "PEREZ", "Eva Perez");
    Entidad(gAulas, kA1, "A1", "Aula 1");
    Entidad(gAulas, kA2, "A2", "Aula 2");
    gNumGrupos = 2;
    gNumProfes = 3;
    gNumAulas = 2;
    Linea(0, kMAT, k1A, kLOPEZ, kA1);
    Linea(1, kLEN, k1B, kGARCIA, kA2);
    Linea(2, kFIS, k1A, kPEREZ, kA1);
    gNumLineas = 3;
    Sesion(0, 0);
    Sesion(1, 1);
    Sesion(2, 2);
    Sesion(3, 1);
    Sesion(4, 2);
    gSesiones[3].siguiente = 4;
    gSesiones[4].siguiente = 3;
    gSesiones[4].desplBloque = 0;
    gUltimaSesion = 4;
    LimpiaCombinaciones(0);
    gCombinacionActual = 0;
  }
  void TearDown() override {
    LimpiaCombinaciones(0);
    ModeloTest::TearDown();
  }

  static void Entidad(TEntidad* array, int i, const char* abrev, const char* nombre) {
    array[i].ID = i;
    Pon(array[i].ABREV, abrev);
    Pon(array[i].NOMBRE, nombre);
    std::memset(array[i].cuadro, '.', sizeof(TCuadroPref));
  }
  static void Linea(int l, int asig, int grupo, int profe, int aula) {
    TLineaAsig& linea = gLineas[l];
    linea.ID = l;
    linea.IdAsig = asig;
    linea.IdGrupo = grupo;
    linea.IdProfe = profe;
    linea.IdAula = aula;
    linea.NCON = kVacio;
  }
  static void Sesion(int s, int l) {
    TSesion& p = gSesiones[s];
    const TLineaAsig& linea = gLineas[l];
    p.linea = l;
    p.asig = linea.IdAsig;
    p.grupo = linea.IdGrupo;
    p.profe = linea.IdProfe;
    p.aula = linea.IdAula;
    p.siguiente = s;
    p.posicion = kSinPosicion;
    p.longitud = 2;
    p.segmentos = 1;
    p.desplSegmento = 0;
    p.desplBloque = 0;
    p.flags = 0;
  }
  // Writes session s at half-slot h into the first layer of its group,
  // teacher and room, as a placement would.
  static void Coloca(int s, int h) {
    TSesion& p = gSesiones[s];
    p.posicion = h;
    for (int k = 0; k < p.longitud; ++k) {
      gGrupos[p.grupo].ocupacion[h + k] = s;
      gProfes[p.profe].ocupacion[h + k] = s;
      gAulas[p.aula].ocupacion[h + k] = s;
    }
  }
  // Appends a move to row c.
  static void Mueve(int c, int sesion, int destino, int origen) {
    TCombinacion& f = gCombinaciones[c];
    f.movimientos[f.numMovimientos++] = {sesion, destino, origen};
  }
  static std::string Describe(int s) {
    char texto[kTamDescripcion];
    return DescribeSesion(gSesiones[s], texto);
  }
};

}  // namespace vercambios_prueba

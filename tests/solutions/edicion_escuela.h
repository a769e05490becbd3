// A small hand-made school for the tests of hand editing: whole hours,
// 5 days of 6 hours, built record by record so that every case controls
// exactly what lies in the grids.
//
// Subjects MAT LEN FIS ING; groups 1A 1B 2A; teachers LOPEZ GARCIA PEREZ and
// the '*' teacher of the allocation row 0 (PEREZ, GARCIA); rooms A1 A2 LAB1
// LAB2. Sessions are rings of one-step segments, as the session list makes
// them, and are placed with the engine's own ColocaAnillo.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/modelo.h"
#include "engine/modelo_fixture.h"
#include "engine/ocupacion.h"
#include "fixtures/verificador.h"
#include "generation/combinaciones.h"
#include "platform/ui/recordingui.h"

namespace edicion_prueba {

template <std::size_t N>
void Pon(char (&campo)[N], const char* texto) {
  std::memset(campo, 0, N);
  std::memcpy(campo, texto, strnlen(texto, N - 1));
}

inline constexpr int kMAT = 0, kLEN = 1, kFIS = 2, kING = 3;
inline constexpr int k1A = 0, k1B = 1, k2A = 2;
inline constexpr int kLOPEZ = 0, kGARCIA = 1, kPEREZ = 2;
inline constexpr int kA1 = 0, kA2 = 1, kLAB1 = 2, kLAB2 = 3;

// Half-slot of day d, hour h (both from 0).
inline int Ranura(int d, int h) { return d * gHorasDia * 2 + h * 2; }

class EscuelaEdicionTest : public ModeloTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    const char* asigs[] = {"MAT", "LEN", "FIS", "ING"};
    for (int i = 0; i < 4; ++i) {
      gNomAsig[i].ID = i;
      Pon(gNomAsig[i].ABREV, asigs[i]);
    }
    gNumNomAsig = 4;
    Entidad(gGrupos, k1A, "1A");
    Entidad(gGrupos, k1B, "1B");
    Entidad(gGrupos, k2A, "2A");
    Entidad(gProfes, kLOPEZ, "LOPEZ");
    Entidad(gProfes, kGARCIA, "GARCIA");
    Entidad(gProfes, kPEREZ, "PEREZ");
    Entidad(gAulas, kA1, "A1");
    Entidad(gAulas, kA2, "A2");
    Entidad(gAulas, kLAB1, "LAB1");
    Entidad(gAulas, kLAB2, "LAB2");
    gNumGrupos = 3;
    gNumProfes = 3;
    gNumAulas = 4;
    gUltimaSesion = -1;
    LimpiaCombinaciones(0);
  }
  void TearDown() override {
    LimpiaCombinaciones(0);
    ModeloTest::TearDown();
  }

  static void Entidad(TEntidad* array, int i, const char* abrev) {
    array[i].ID = i;
    Pon(array[i].ABREV, abrev);
    Pon(array[i].NOMBRE, abrev);
    std::memset(array[i].cuadro, '.', sizeof(TCuadroPref));
    std::memset(array[i].condiciones, 0, sizeof(TCondicionesPref));
  }

  // A line; profe or aula kIndeterminado for '*' or a choice among rooms
  // (salas: the room patterns).
  static int Linea(int asig, int grupo, int profe, int aula, std::vector<const char*> salas = {}) {
    const int l = gNumLineas++;
    TLineaAsig& linea = gLineas[l];
    linea.ID = l;
    linea.IdAsig = asig;
    linea.IdGrupo = grupo;
    linea.IdProfe = profe;
    linea.IdAula = aula;
    linea.NCON = linea.NCONFLEX = linea.NIVELCON = kVacio;
    linea.TIPO = ' ';
    Pon(linea.ASIG, gNomAsig[asig].ABREV);
    Pon(linea.GRUP, gGrupos[grupo].ABREV);
    Pon(linea.PROF, profe == kIndeterminado ? "*" : gProfes[profe].ABREV);
    for (std::size_t k = 0; k < salas.size() && k < 5; ++k) Pon(linea.AULA[k], salas[k]);
    if (salas.empty() && aula < kIndeterminado) Pon(linea.AULA[0], gAulas[aula].ABREV);
    std::memset(linea.cuadro, '.', sizeof(TCuadroPref));
    return l;
  }

  // A session of `horas` hours of line l: a ring of one-hour segments.
  // Returns its first segment.
  static int Sesion(int l, int horas = 1, char tipo = ' ') {
    const TLineaAsig& linea = gLineas[l];
    const int primera = gUltimaSesion + 1;
    for (int o = 0; o < horas; ++o) {
      TSesion& s = gSesiones[primera + o];
      s = TSesion{};
      s.linea = l;
      s.asig = linea.IdAsig;
      s.grupo = linea.IdGrupo;
      s.profe = linea.IdProfe;
      s.aula = linea.IdAula;
      s.profeElegido = s.profeElegidoGuardado = s.aulaElegida = s.aulaElegidaGuardada = kVacio;
      s.grupoReasig = s.profeReasig = s.aulaReasig = kVacio;
      s.filaAsigProf = linea.IdProfe == kIndeterminado ? 0 : kVacio;
      s.siguiente = o + 1 < horas ? primera + o + 1 : primera;
      s.posicion = kSinPosicion;
      s.longitud = 2;
      s.tipo = tipo;
      s.desplSegmento = static_cast<std::int16_t>(o);
      s.segmentos = static_cast<std::int16_t>(horas);
      s.numBloque = kVacio;
      s.NCON = s.NCONFLEX = s.NIVELCON = kVacio;
      s.columnaMatriz = static_cast<std::uint8_t>(o);
    }
    gUltimaSesion = primera + horas - 1;
    return primera;
  }

  static void Coloca(int s, int ranura) { ASSERT_EQ(ColocaAnillo(s, ranura), 1) << "session " << s; }

  // The allocation row 0: PEREZ and GARCIA take one group each.
  static void FilaAsigProf() {
    TAsigProf& fila = gAsigProf[0];
    fila.ID = 0;
    for (int k = 0; k < kColumnasAsigProf; ++k) fila.IdProfes[k] = kVacio;
    fila.IdProfes[0] = kPEREZ;
    fila.IdProfes[1] = kGARCIA;
    fila.NGR[0] = fila.NGR[1] = 1;
    gNumAsigProf = 1;
  }

  static void Comprueba() {
    const auto v = fixtures::VerificaHorario();
    EXPECT_TRUE(v.empty()) << fixtures::Describe(v);
  }

  // Positions and flags of every session, to compare before and after.
  static std::vector<std::pair<int, int>> Estado() {
    std::vector<std::pair<int, int>> e;
    for (int i = 0; i <= gUltimaSesion; ++i) e.emplace_back(gSesiones[i].posicion, gSesiones[i].flags);
    return e;
  }

  platform::RecordingUi ui_;
  platform::ScopedUi instalada_{ui_};
};

}  // namespace edicion_prueba

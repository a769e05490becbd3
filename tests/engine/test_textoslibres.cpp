#include <gtest/gtest.h>

#include <cstring>

#include "engine/modelo.h"
#include "engine/textoslibres.h"
#include "modelo_fixture.h"

namespace {

// The last half-slot of the default week: 5 days of 6 hours.
constexpr int kUltimaRanura = kDiasPorDefecto * kHorasDiaPorDefecto * 2 - 1;

class TextosLibresTest : public ModeloTest {
 protected:
  static TTextoLibre& PonTexto(int i, int posicion, int profe, int grupo, int aula) {
    TTextoLibre& t = gTextosLibres[i];
    t.posicion = static_cast<std::int16_t>(posicion);
    t.profe = profe;
    t.grupo = grupo;
    t.aula = aula;
    std::strcpy(t.lineas[0], "Reunion");
    return t;
  }

  static bool Libre(const TTextoLibre& t) {
    TTextoLibre vacio{};
    vacio.posicion = kSinPosicion;
    vacio.profe = vacio.grupo = vacio.aula = kVacio;
    return std::memcmp(&t, &vacio, sizeof t) == 0;
  }
};

// A session on one cell of one layer of an entity; layer 1 starts here.
constexpr int kEnCapa1 = gRanurasMax;

struct Ocupa {
  TEntidad** array;
  int id;
  int celda;
};

TEST_F(TextosLibresTest, QuitaLosTextosQueSobran) {
  struct Caso {
    const char* que;
    int posicion, profe, grupo, aula;
    Ocupa ocupa;
    bool queda;
  } casos[] = {
      {"last slot of the last day", kUltimaRanura, 3, kVacio, kVacio, {nullptr, 0, 0}, true},
      {"past the grid", kUltimaRanura + 1, 3, kVacio, kVacio, {nullptr, 0, 0}, false},
      {"position below -1", -5, 3, kVacio, kVacio, {nullptr, 0, 0}, false},
      {"teacher with a session there", 14, 3, kVacio, kVacio, {&gProfes, 3, 14}, false},
      {"teacher, session of another teacher", 14, 3, kVacio, kVacio, {&gProfes, 4, 14}, true},
      {"teacher, session of a group there", 14, 3, kVacio, kVacio, {&gGrupos, 3, 14}, true},
      {"group with a session there", 20, kVacio, 7, kVacio, {&gGrupos, 7, 20}, false},
      {"group, session in frame 1 only", 20, kVacio, 7, kVacio, {&gGrupos, 7, kEnCapa1 + 20}, true},
      {"room with a session there", 9, kVacio, kVacio, 2, {&gAulas, 2, 9}, false},
      {"room, session in layer 1 only", 9, kVacio, kVacio, 2, {&gAulas, 2, kEnCapa1 + 9}, true},
      {"indeterminate teacher", 14, kIndeterminado, kVacio, kVacio, {&gProfes, 3, 14}, true},
      {"identifier past the capacity", 14, gMaxProfes, kVacio, kVacio, {nullptr, 0, 0}, true},
      {"negative identifier", 14, -2, kVacio, kVacio, {nullptr, 0, 0}, true},
  };
  for (const Caso& c : casos) {
    VaciaTodo();
    PonTexto(17, c.posicion, c.profe, c.grupo, c.aula);
    if (c.ocupa.array != nullptr) (*c.ocupa.array)[c.ocupa.id].ocupacion[c.ocupa.celda] = 0;
    DepuraTextosLibres();
    EXPECT_EQ(gTextosLibres[17].posicion != kSinPosicion, c.queda) << c.que;
    EXPECT_EQ(gSolucionModificada, c.queda ? 0 : 1) << c.que;
    if (!c.queda) {
      EXPECT_TRUE(Libre(gTextosLibres[17])) << c.que;
    }
  }
}

TEST_F(TextosLibresTest, MenosDiasDejanFueraElUltimoSlot) {
  PonTexto(0, kUltimaRanura, kVacio, 1, kVacio);
  DepuraTextosLibres();
  EXPECT_EQ(gTextosLibres[0].posicion, kUltimaRanura);
  EXPECT_EQ(gSolucionModificada, 0);
  gNumDias = 4;
  DepuraTextosLibres();
  EXPECT_TRUE(Libre(gTextosLibres[0]));
  EXPECT_EQ(gSolucionModificada, 1);
}

TEST_F(TextosLibresTest, NoTocaLosRegistrosSinUso) {
  TTextoLibre& t = PonTexto(gMaxTextosLibres - 1, kSinPosicion, 1, 1, 1);
  const TTextoLibre antes = t;
  DepuraTextosLibres();
  EXPECT_EQ(std::memcmp(&t, &antes, sizeof t), 0);
  EXPECT_EQ(gSolucionModificada, 0);
}

TEST_F(TextosLibresTest, RecorreTodaLaCapacidad) {
  PonTexto(gMaxTextosLibres - 1, 500, kVacio, 1, kVacio);
  DepuraTextosLibres();
  EXPECT_TRUE(Libre(gTextosLibres[gMaxTextosLibres - 1]));
}

// The cell of day 2, half-slot 3 in the default week of 6 hours.
constexpr int kDia = 2, kFranja = 3, kCelda = kDia * kHorasDiaPorDefecto * 2 + kFranja;

TEST_F(TextosLibresTest, BuscaElTextoDeLaCeldaYDeSuEntidad) {
  for (int i = 0; i < 5; ++i) gProfes[i].ID = gGrupos[i].ID = gAulas[i].ID = i;
  PonTexto(10, kCelda, kVacio, 4, kVacio);   // a group's text on the same slot
  PonTexto(11, kCelda + 1, 4, kVacio, kVacio);  // the teacher's, one half-slot on
  PonTexto(12, kCelda, 4, kVacio, kVacio);
  PonTexto(13, kCelda, 4, kVacio, kVacio);   // a later one on the same cell
  PonTexto(14, kCelda, kVacio, kVacio, 4);
  struct Caso {
    const char* que;
    int dia, franja;
    const TEntidad* array;
    int entidad, texto;
  } casos[] = {
      {"teacher: the first on the cell, not the group's", kDia, kFranja, gProfes, 4, 12},
      {"group", kDia, kFranja, gGrupos, 4, 10},
      {"room", kDia, kFranja, gAulas, 4, 14},
      {"the next half-slot", kDia, kFranja + 1, gProfes, 4, 11},
      {"another teacher", kDia, kFranja, gProfes, 3, -1},
      {"an array of no kind", kDia, kFranja, gEntidadVacia, 0, -1},
      {"entity past the capacity", kDia, kFranja, gProfes, gMaxProfes, -1},
      {"negative entity", kDia, kFranja, gProfes, -1, -1},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(BuscaTextoLibre(c.dia, c.franja, c.array, c.entidad), c.texto) << c.que;
}

TEST_F(TextosLibresTest, UnRegistroVacioNoEncuentraTextosDeOtros) {
  // Teacher 7 is an empty record: its ID is kVacio, as is the teacher of a
  // group's text, and of a record not in use (position -1).
  PonTexto(3, kCelda, kVacio, 1, kVacio);
  EXPECT_EQ(BuscaTextoLibre(kDia, kFranja, gProfes, 7), -1);
  EXPECT_EQ(BuscaTextoLibre(0, -1, gProfes, 7), -1);
}

TEST_F(TextosLibresTest, ElMarcoEsElUltimoByteDeLaQuintaLinea) {
  TTextoLibre& t = PonTexto(0, 0, 1, kVacio, kVacio);
  EXPECT_EQ(MarcoTextoLibre(t), 0);
  t.lineas[kLineasTextoLibre - 1][kLongLineaTextoLibre - 1] = 1;
  EXPECT_EQ(MarcoTextoLibre(t), 1);
}

}  // namespace

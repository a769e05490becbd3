// Inserting and deleting hours and days in a placed timetable: one shift
// rule for every per-slot datum, the condition items and cuts, the split of
// sessions the new hour cuts through, and the refusals that change nothing.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/apila.h"
#include "engine/disponibilidad.h"
#include "engine/estructura.h"
#include "engine/numerar.h"
#include "engine/pruebas.h"
#include "engine/regenera.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "fixtures/verificador.h"
#include "platform/ui/recordingui.h"
#include "estructura_prueba.h"
#include "test_validacion_soporte.h"

namespace {

using namespace validacion_prueba;
using Op = OperacionEstructura;
using namespace estructura_prueba;

constexpr FormaSemana k5x6{5, 6};

struct CasoPosicion {
  Op op;
  int a;
  int dia, media;                     // old place, 5 days of 6 hours
  std::optional<std::pair<int, int>> nuevo;  // new (day, half-slot)
};

TEST(ReglaDesplazamiento, CadaOperacionLlevaCadaRanuraASuSitio) {
  using P = std::pair<int, int>;
  const CasoPosicion casos[] = {
      {Op::InsertarHora, 2, 1, 3, P{1, 3}},   // before the new hour: stays
      {Op::InsertarHora, 2, 1, 4, P{1, 6}},   // at the new hour: moves on
      {Op::InsertarHora, 0, 4, 11, P{4, 13}}, // last half-slot of the last day
      {Op::InsertarHora, 6, 2, 11, P{2, 11}}, // appending: nothing moves
      {Op::EliminarHora, 2, 1, 3, P{1, 3}},
      {Op::EliminarHora, 2, 1, 4, std::nullopt},  // both halves of the hour go
      {Op::EliminarHora, 2, 1, 5, std::nullopt},
      {Op::EliminarHora, 2, 1, 6, P{1, 4}},
      {Op::EliminarHora, 5, 3, 9, P{3, 9}},
      {Op::InsertarDia, 0, 0, 0, P{1, 0}},
      {Op::InsertarDia, 2, 1, 7, P{1, 7}},
      {Op::InsertarDia, 5, 4, 7, P{4, 7}},
      {Op::EliminarDia, 1, 1, 0, std::nullopt},
      {Op::EliminarDia, 1, 2, 5, P{1, 5}},
      {Op::EliminarDia, 1, 0, 11, P{0, 11}},
      {Op::EliminarDia, 4, 4, 0, std::nullopt},
  };
  for (const CasoPosicion& c : casos) {
    const int hNueva = k5x6.horas + (c.op == Op::InsertarHora ? 1 : c.op == Op::EliminarHora ? -1 : 0);
    const auto r = NuevaPosicion(k5x6, c.op, c.a, c.dia * 12 + c.media);
    const std::string donde = std::to_string(static_cast<int>(c.op)) + " a=" + std::to_string(c.a) + " (" +
                              std::to_string(c.dia) + "," + std::to_string(c.media) + ")";
    ASSERT_EQ(r.has_value(), c.nuevo.has_value()) << donde;
    if (r) {
      EXPECT_EQ(*r, c.nuevo->first * 2 * hNueva + c.nuevo->second) << donde;
    }
  }
}

TEST(ReglaDesplazamiento, ItemsYCortes) {
  struct CasoItem {
    Op op;
    int a;
    Intervalo antes;
    std::optional<std::pair<int, int>> despues;
  };
  using P = std::pair<int, int>;
  const CasoItem items[] = {
      {Op::InsertarHora, 2, {2, 6}, P{2, 8}},   // widened
      {Op::InsertarHora, 2, {4, 8}, P{6, 10}},  // moved
      {Op::InsertarHora, 2, {0, 3}, P{0, 3}},   // before the hour
      {Op::InsertarHora, 2, {0, 4}, P{0, 4}},   // ends where the hour goes in
      {Op::EliminarHora, 2, {6, 10}, P{4, 8}},
      {Op::EliminarHora, 2, {4, 8}, P{4, 6}},   // starts in the deleted hour
      {Op::EliminarHora, 2, {0, 4}, P{0, 4}},   // ends at it
      {Op::EliminarHora, 2, {2, 6}, P{2, 4}},   // across it
      {Op::EliminarHora, 2, {4, 6}, std::nullopt},  // wholly inside it
  };
  for (const CasoItem& c : items) {
    const auto r = NuevoIntervalo(c.op, c.a, c.antes);
    ASSERT_EQ(r.has_value(), c.despues.has_value()) << c.antes.desde << ".." << c.antes.hasta;
    if (r) {
      EXPECT_EQ((P{r->desde, r->hasta}), *c.despues) << c.antes.desde << ".." << c.antes.hasta;
    }
  }
  struct CasoCortes {
    Op op;
    int a;
    std::vector<int> antes, despues;
  };
  const CasoCortes cortes[] = {
      {Op::InsertarHora, 0, {3, 5, 0, 0, 0, 0}, {4, 6, 0, 0, 0, 0}},
      {Op::EliminarHora, 0, {3, 5, 0, 0, 0, 0}, {2, 4, 0, 0, 0, 0}},
      {Op::EliminarHora, 2, {2, 4, 0, 0, 0, 0}, {2, 3, 0, 0, 0, 0}},
      {Op::InsertarHora, 4, {3, 5, 0, 0, 0, 0}, {3, 6, 0, 0, 0, 0}},
      {Op::EliminarHora, 0, {1, 3, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0}},  // a cut falling to 0 goes
      {Op::EliminarHora, 2, {2, 3, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0}},  // two cuts meeting become one
  };
  for (const CasoCortes& c : cortes) {
    std::vector<int> v = c.antes;
    DesplazaCortes(c.op, c.a, v.data());
    EXPECT_EQ(v, c.despues) << c.antes[0] << "," << c.antes[1] << " a=" << c.a;
  }
}

// ---- a fully placed school ----

class EstructuraTest : public ValidacionTest {
 protected:
  void SetUp() override {
    ValidacionTest::SetUp();
    gPruebasCompletas = 0;
    gReorganizarAutomat = 1;
    gVersionArchivo = kVersionRegenerada;
    gEstadoDocumento.SesionesPorRehacer();
    ReconstruyeBloques();
    // The school written from a clash-free timetable, placed as written.
    fixtures::LlenaEscuela(fixtures::EscuelaEntera(fixtures::Escuela::Anillos));
    ASSERT_TRUE(fixtures::ConstruyeSesiones());
    ASSERT_EQ(fixtures::ColocaHorarioConstruido(), 0);
    ASSERT_EQ(NoColocadas(), 0);
    ASSERT_EQ(Faltas(), "");
    ui.clear();
  }
  void TearDown() override {
    LiberaArraysNumerar();
    gPruebasCompletas = 0;
    ValidacionTest::TearDown();
  }

  // Runs op and checks the placements against the rule and the checker.
  void Aplica(Op op, int a) {
    const Colocaciones esperadas = Esperadas(op, a);
    ASSERT_EQ(CambiaEstructura(op, a), ResultadoEstructura::Hecha);
    EXPECT_EQ(Colocadas(), esperadas);
    EXPECT_EQ(Faltas(), "");
  }

  // A placed ring of several steps, outside any connection when sinConexion,
  // with a member at half-slot 2a (a > 0) of its day and one before it: its
  // first index and a; -1 when the school has none.
  static std::pair<int, int> AnilloCortable(bool conConexion) {
    const int filas = 2 * gHorasDia;
    for (int i = 0; i <= gUltimaSesion; ++i) {
      const TSesion& s = gSesiones[i];
      const bool conectada = s.NCON > 0 && s.NCON < gMaxConexiones;
      if (!EsReal(s) || s.posicion < 0 || conectada != conConexion || s.disgregada) continue;
      const int h = s.posicion % filas;
      if (h % 2 != 0 || h == 0 || s.desplSegmento + s.desplBloque == 0) continue;
      return {i, h / 2};
    }
    return {-1, -1};
  }

  platform::RecordingUi ui;
  platform::ScopedUi instalada{ui};
};

TEST_F(EstructuraTest, InsertarHoraAntesDeLaPrimeraMueveCortesYSesiones) {
  gCortes[0] = 3;
  gCortes[1] = 5;
  std::strcpy(gGrupos[0].condiciones, "@p26");
  std::strcpy(gProfes[0].condiciones, "@p48@x06");
  std::strcpy(gAulas[0].condiciones, "@p03");
  const int horas = gHorasDia;
  Aplica(Op::InsertarHora, 0);
  EXPECT_EQ(gHorasDia, horas + 1);
  EXPECT_EQ(gCortes[0], 4);
  EXPECT_EQ(gCortes[1], 6);
  EXPECT_EQ(gNumBloques, 3);
  EXPECT_EQ(gLimitesBloques[1], 8);
  // a = 0: every item starts at or after the new hour and moves whole.
  EXPECT_STREQ(gGrupos[0].condiciones, "@p48");
  EXPECT_STREQ(gProfes[0].condiciones, "@p6:@x06");
  EXPECT_STREQ(gAulas[0].condiciones, "@p25");
}

TEST_F(EstructuraTest, InsertarHoraTerceraEnsanchaOMueveElPrimerItem) {
  std::strcpy(gGrupos[0].condiciones, "@p26");
  std::strcpy(gGrupos[1].condiciones, "@p48");
  std::strcpy(gGrupos[2].condiciones, "@p03");
  Aplica(Op::InsertarHora, 2);
  EXPECT_STREQ(gGrupos[0].condiciones, "@p28");
  EXPECT_STREQ(gGrupos[1].condiciones, "@p6:");
  EXPECT_STREQ(gGrupos[2].condiciones, "@p03");
}

TEST_F(EstructuraTest, EliminarHoraQuitaLoQueEmpiezaEnSusDosMitadesYEncogeItemsYCortes) {
  gCortes[0] = 2;
  gCortes[1] = 4;
  std::strcpy(gGrupos[0].condiciones, "@p48");
  std::strcpy(gGrupos[1].condiciones, "@p04");
  std::strcpy(gGrupos[2].condiciones, "@p46@x06");
  TTextoLibre* primera = DameTextoLibre(0);
  TTextoLibre* segunda = DameTextoLibre(1);
  TTextoLibre* despues = DameTextoLibre(2);
  primera->posicion = 12 + 4;  // day 1, first half of hour 3
  segunda->posicion = 12 + 5;  // its second half
  despues->posicion = 12 + 6;
  const int filasAntes = 2 * gHorasDia;
  Aplica(Op::EliminarHora, 2);
  EXPECT_EQ(primera->posicion, kSinPosicion);
  EXPECT_EQ(segunda->posicion, kSinPosicion);
  EXPECT_EQ(despues->posicion, filasAntes - 2 + 4);
  EXPECT_EQ(gCortes[0], 2);
  EXPECT_EQ(gCortes[1], 3);
  EXPECT_STREQ(gGrupos[0].condiciones, "@p46");
  EXPECT_STREQ(gGrupos[1].condiciones, "@p04");
  EXPECT_STREQ(gGrupos[2].condiciones, "@x06");  // the emptied item is dropped
}

TEST_F(EstructuraTest, EliminarHoraPrimeraBajaLosCortes) {
  gCortes[0] = 3;
  gCortes[1] = 5;
  Aplica(Op::EliminarHora, 0);
  EXPECT_EQ(gCortes[0], 2);
  EXPECT_EQ(gCortes[1], 4);
}

TEST_F(EstructuraTest, UnaSesionLargaCortadaPorLaNuevaHoraSeDisgrega) {
  const auto [anillo, a] = AnilloCortable(false);
  ASSERT_GE(anillo, 0) << "the school has no placed multi-step session to cut";
  const int linea = gSesiones[anillo].linea;
  Aplica(Op::InsertarHora, a);
  for (int i = 0; i <= gUltimaSesion; ++i)
    if (gSesiones[i].linea == linea && gSesiones[i].posicion >= 0 && gSesiones[i].disgregada)
      return;  // the cut pieces came back as split sessions
  ADD_FAILURE() << "no piece of line " << linea << " was split";
}

TEST_F(EstructuraTest, UnaConexionCortadaQuedaEnAnillosCerradosPorColumna) {
  const auto [anillo, a] = AnilloCortable(true);
  ASSERT_GE(anillo, 0) << "the school has no placed connection block to cut";
  const int n = gSesiones[anillo].NCON;
  Aplica(Op::InsertarHora, a);
  int partidas = 0;
  for (int i = 0; i <= gUltimaSesion; ++i) {
    const TSesion& s = gSesiones[i];
    if (s.NCON != n || !s.disgregada) continue;
    ++partidas;
    // A column ring: every member in the same column, and it comes back.
    int j = i, pasos = 0;
    do {
      EXPECT_EQ(gSesiones[j].columnaMatriz, s.columnaMatriz) << i;
      j = gSesiones[j].siguiente;
    } while (j != i && ++pasos <= gUltimaSesion);
    EXPECT_EQ(j, i) << "the ring of " << i << " does not close";
  }
  EXPECT_GT(partidas, 0);
}

TEST_F(EstructuraTest, EliminarElSegundoDiaMueveCuadrosSesionesYTextos) {
  ASSERT_EQ(gNumDias, 5);
  const int filas = 2 * gHorasDia;
  // Day 3's first cell of a teacher, a room and a group marked apart.
  const int celda = 2 * filas;
  for (TEntidad* e : {&gProfes[0], &gAulas[0], &gGrupos[0]}) e->cuadro[celda] = 'p';
  gLineas[0].cuadro[celda] = 'p';
  TTextoLibre* enDos = DameTextoLibre(0);
  TTextoLibre* enTres = DameTextoLibre(1);
  enDos->posicion = static_cast<std::int16_t>(filas + 3);
  enTres->posicion = static_cast<std::int16_t>(celda + 3);
  Aplica(Op::EliminarDia, 1);
  EXPECT_EQ(gNumDias, 4);
  for (const char* cuadro : {gProfes[0].cuadro, gAulas[0].cuadro, gGrupos[0].cuadro, gLineas[0].cuadro}) {
    EXPECT_EQ(cuadro[filas], 'p');
    EXPECT_EQ(cuadro[celda], '.');
  }
  EXPECT_EQ(enDos->posicion, kSinPosicion);
  EXPECT_EQ(enTres->posicion, filas + 3);
}

TEST_F(EstructuraTest, InsertarElPrimerDiaDejaUnDiaLibreDelante) {
  const int filas = 2 * gHorasDia;
  gLineas[0].cuadro[0] = 'p';
  Aplica(Op::InsertarDia, 0);
  EXPECT_EQ(gNumDias, 6);
  for (int h = 0; h < filas; ++h) EXPECT_EQ(gGrupos[0].cuadro[h], '.') << h;
  EXPECT_EQ(gLineas[0].cuadro[0], '.');
  EXPECT_EQ(gLineas[0].cuadro[filas], 'p');
}

TEST_F(EstructuraTest, LoQueNoCabeSeRechazaSinTocarNada) {
  struct Caso {
    int dias, horas;
    Op op;
    int a;
    ResultadoEstructura esperado;
  };
  const Caso casos[] = {
      {5, 20, Op::InsertarHora, 3, ResultadoEstructura::DemasiadasHoras},
      {5, 1, Op::EliminarHora, 0, ResultadoEstructura::UnicaHora},
      {7, 6, Op::InsertarDia, 0, ResultadoEstructura::DemasiadosDias},
      {1, 6, Op::EliminarDia, 0, ResultadoEstructura::UnicoDia},
      {5, 6, Op::EliminarHora, 6, ResultadoEstructura::FueraDeRango},  // the "append" entry
      {5, 6, Op::InsertarDia, 6, ResultadoEstructura::FueraDeRango},
  };
  for (const Caso& c : casos) {
    gNumDias = c.dias;
    gHorasDia = c.horas;
    const std::vector<char> sesiones(reinterpret_cast<const char*>(gSesiones),
                                     reinterpret_cast<const char*>(gSesiones + gUltimaSesion + 1));
    const std::string cuadro(gGrupos[0].cuadro, kRanurasMax);
    EXPECT_EQ(CambiaEstructura(c.op, c.a), c.esperado) << c.dias << "x" << c.horas;
    EXPECT_EQ(gNumDias, c.dias);
    EXPECT_EQ(gHorasDia, c.horas);
    EXPECT_EQ(std::memcmp(sesiones.data(), gSesiones, sesiones.size()), 0);
    EXPECT_EQ(std::string(gGrupos[0].cuadro, kRanurasMax), cuadro);
  }
}

}  // namespace

// Rearranging a flexible connection after a failure: a matrix of two rows
// (line 0 in both columns of row 0; lines 1 and 2 in row 1) and its four
// sessions, one ring per column, as the session list lays them out.

#include <gtest/gtest.h>

#include <vector>

#include "engine/conexflex.h"
#include "engine/modelo_fixture.h"
#include "generation/ajustes.h"
#include "generation/intenta.h"
#include "sesion_prueba.h"

namespace {

constexpr int kConex = 1;
constexpr int kFilas = 2, kColumnas = 3;

class ConexFlexTest : public ModeloTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    for (int l = 0; l < 3; ++l) {
      gLineas[l].ID = l;
      gLineas[l].NCONFLEX = kConex;
    }
    gNumLineas = 3;
    for (TCeldaConex& c : celdas_) IniciaCeldaConex(&c);
    TConexion& cx = gConexiones[kConex];
    anterior_ = cx;
    cx.tipo = TConexion::kFlexible;
    cx.filas = kFilas;
    cx.columnas = kColumnas;
    cx.matriz = celdas_;
    // (row, column, line) of sessions 0..3: columns 0 and 1 are rings.
    const int disposicion[4][3] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 0}, {1, 1, 2}};
    for (int i = 0; i < 4; ++i) {
      const auto [fila, columna, linea] = disposicion[i];
      TSesion s = prueba::SesionBase();
      s.linea = linea;
      s.NCONFLEX = kConex;
      s.numBloque = kVacio;
      s.filaMatriz = static_cast<std::uint8_t>(fila);
      s.columnaMatriz = static_cast<std::uint8_t>(columna);
      s.siguiente = fila == 0 ? i + 1 : i - 1;
      gSesiones[i] = s;
      TCeldaConex& c = *DameCeldaConex(kConex, fila, columna);
      c.linea = linea;
      c.longitud = s.longitud;
      c.segmentos = 1;
      c.desplSegmento = 0;
      c.sesion = i;
    }
    DameCeldaConex(kConex, kFilas, 0)->longitud = 1;
    DameCeldaConex(kConex, kFilas, 1)->longitud = 2;
    gUltimaSesion = 3;
    gModoGeneracion = "PonerTodas";
    std::fill(std::begin(gEstadoConexFlex), std::end(gEstadoConexFlex), 0);
  }
  void TearDown() override {
    gConexiones[kConex] = anterior_;
    gModoGeneracion.clear();
    ModeloTest::TearDown();
  }
  static std::vector<int> Lineas() {
    std::vector<int> l;
    for (int i = 0; i <= gUltimaSesion; ++i) l.push_back(gSesiones[i].linea);
    return l;
  }

  TCeldaConex celdas_[(kFilas + 1) * kColumnas];
  TConexion anterior_{};
};

TEST_F(ConexFlexTest, LaOtraDisposicionCambiaLaColumnaYRehaceLosAnillos) {
  EXPECT_EQ(ReintentaConexFlex(1), 1);
  EXPECT_EQ(Lineas(), (std::vector<int>{0, 2, 0, 1}));
  const int siguientes[] = {1, 0, 3, 2};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(gSesiones[i].siguiente, siguientes[i]) << i;
    EXPECT_EQ(gSesiones[i].filaMatriz, i % 2) << i;
    EXPECT_EQ(gSesiones[i].columnaMatriz, i / 2) << i;
  }
  EXPECT_EQ(DameCeldaConex(kConex, 1, 0)->linea, 2);
  EXPECT_EQ(DameCeldaConex(kConex, 1, 1)->linea, 1);
}

TEST_F(ConexFlexTest, SinOtraDisposicionPosibleNadaCambia) {
  struct Caso {
    const char* que;
    void (*prepara)();
  };
  const Caso casos[] = {
      {"another mode", [] { gModoGeneracion = "PonerNoColocadas"; }},
      {"a placed column", [] { gSesiones[3].posicion = 14; }},
      {"a fixed arrangement", [] { gConexiones[kConex].tipo = TConexion::kFlexibleFijada; }},
      {"a block number", [] { gSesiones[2].numBloque = 1; }},
      {"no flexible connection", [] { gSesiones[1].NCONFLEX = kVacio; }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    c.prepara();
    const std::vector<int> antes = Lineas();
    EXPECT_EQ(ReintentaConexFlex(1), 0);
    EXPECT_EQ(Lineas(), antes);
    TearDown();  // the next case starts afresh
    SetUp();
  }
}

}  // namespace

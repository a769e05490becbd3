// Rearranging a flexible connection after a failure: a matrix of two rows
// (line 0 in both columns of row 0; lines 1 and 2 in row 1) and its four
// sessions, one ring per column, as the session list lays them out.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/conexflex.h"
#include "engine/modelo_fixture.h"
#include "generation/ajustes.h"
#include "generation/intenta.h"
#include "sesion_prueba.h"

namespace {

constexpr int kConex = 1;
constexpr int kColumnas = 3;
constexpr int kMaxFilas = 3;

// One session of the connection: its cell and line (kVacio for a filler)
// and its position.
struct Celda {
  int fila, columna, linea, posicion = kSinPosicion;
};

class ConexFlexTest : public ModeloTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    anterior_ = gConexiones[kConex];
    // (row, column, line) of sessions 0..3: columns 0 and 1 are rings.
    Monta(2, {{0, 0, 0}, {1, 0, 1}, {0, 1, 0}, {1, 1, 2}});
  }
  void TearDown() override {
    gConexiones[kConex] = anterior_;
    gModoGeneracion.clear();
    ModeloTest::TearDown();
  }

  // The connection's matrix of `filas` rows and its sessions, in index
  // order, one ring per column as the session list lays them out.
  void Monta(int filas, const std::vector<Celda>& sesiones) {
    for (TCeldaConex& c : celdas_) IniciaCeldaConex(&c);
    TConexion& cx = gConexiones[kConex];
    cx.tipo = TConexion::kFlexible;
    cx.filas = filas;
    cx.columnas = kColumnas;
    cx.matriz = celdas_;
    for (int i = 0; i < static_cast<int>(sesiones.size()); ++i) {
      const auto [fila, columna, linea, posicion] = sesiones[static_cast<std::size_t>(i)];
      TSesion s = prueba::SesionBase();
      s.linea = linea;
      s.NCONFLEX = kConex;
      s.numBloque = kVacio;
      s.posicion = posicion;
      s.filaMatriz = static_cast<std::uint8_t>(fila);
      s.columnaMatriz = static_cast<std::uint8_t>(columna);
      s.siguiente = fila == 0 ? i + filas - 1 : i - 1;
      gSesiones[i] = s;
      if (linea == kVacio) continue;
      gLineas[linea].ID = linea;
      gLineas[linea].NCONFLEX = kConex;
      gNumLineas = std::max(gNumLineas, linea + 1);
      TCeldaConex& c = *DameCeldaConex(kConex, fila, columna);
      c.linea = linea;
      c.longitud = s.longitud;
      c.segmentos = 1;
      c.desplSegmento = 0;
      c.sesion = i;
    }
    for (int k = 0; k < kColumnas; ++k) DameCeldaConex(kConex, filas, k)->longitud = static_cast<std::uint8_t>(k + 1);
    gUltimaSesion = static_cast<int>(sesiones.size()) - 1;
    gModoGeneracion = "PonerTodas";
    std::fill(std::begin(gEstadoConexFlex), std::end(gEstadoConexFlex), 0);
  }

  static std::vector<int> Lineas() {
    std::vector<int> l;
    for (int i = 0; i <= gUltimaSesion; ++i) l.push_back(gSesiones[i].linea);
    return l;
  }
  std::vector<int> LineasMatriz() const {
    std::vector<int> l;
    for (const TCeldaConex& c : celdas_) l.push_back(c.linea);
    return l;
  }

  TCeldaConex celdas_[(kMaxFilas + 1) * kColumnas];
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
    const std::vector<int> matriz = LineasMatriz();
    EXPECT_EQ(ReintentaConexFlex(1), 0);
    EXPECT_EQ(Lineas(), antes);
    EXPECT_EQ(LineasMatriz(), matriz);
    TearDown();  // the next case starts afresh
    SetUp();
  }
}

// Three rows and a placed third column. The first arrangement empties the
// second column, which would move the placed sessions to lower indices (the
// grids name them by index): it is passed over, and the search goes on to an
// arrangement that moves the failing session's line to the second column.
TEST_F(ConexFlexTest, UnaDisposicionRechazadaDejaPasoALaSiguiente) {
  constexpr int kPuesta = 14;
  const int v = kVacio;
  Monta(3, {{0, 0, 0}, {1, 0, 1}, {2, 0, v},
            {0, 1, v}, {1, 1, v}, {2, 1, 2},
            {0, 2, 3, kPuesta}, {1, 2, 4, kPuesta}, {2, 2, 5, kPuesta}});
  EXPECT_EQ(ReintentaConexFlex(1), 1);
  EXPECT_EQ(Lineas(), (std::vector<int>{0, v, v, v, 1, 2, 3, 4, 5}));
  for (int i = 6; i <= 8; ++i) EXPECT_EQ(gSesiones[i].posicion, kPuesta) << i;
  EXPECT_EQ(DameCeldaConex(kConex, 1, 1)->linea, 1);
  EXPECT_EQ(DameCeldaConex(kConex, 2, 1)->linea, 2);
}

}  // namespace

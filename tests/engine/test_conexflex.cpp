/*
 * Checks that the rows of a flexible connection turn into new arrangements without losing or
 * splitting sessions, and that connection colours cycle. The fixture tests add lines with Linea,
 * then AsignaClav lays them out as a matrix with a row per level, and RedistribuyeConexFlex steps
 * through the arrangements until it returns 0. Its progress lives in the global gEstadoConexFlex,
 * which has to be cleared before a new round. gColumnasMovibles flags the columns free to turn,
 * and a test that turns a row directly through RotaFilaConexFlex sets it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/claves.h"
#include "engine/conexflex.h"
#include "engine/modelo.h"
#include "modelo_fixture.h"

namespace {

constexpr int kConexionConexflex = 5;

TEST(ColorConexion, CiclaPorLaPaletaSinSuUltimoColor) {
  ASSERT_EQ(ReservaModelo(), 1);
  struct Caso {
    int conexion, entrada;
  } casos[] = {{0, 0}, {23, 0}, {22, 22}, {24, 1}, {46, 0}, {999, 999 % 23}};
  for (const Caso& c : casos) EXPECT_EQ(ColorConexion(c.conexion), gPaleta[c.entrada]) << c.conexion;
  // Connection 23 takes entry 0; if entries 23 and 0 were equal, that case could not tell a cycle
  // of 23 from one that uses the last colour.
  EXPECT_NE(gPaleta[23], gPaleta[0]);
  LiberaModelo();
}

class ConexFlexTest : public ModeloTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    for (int i = 0; i < 10; ++i) {
      gProfes[i].ID = i;
      std::strcpy(gProfes[i].ABREV, ("P" + std::to_string(i)).c_str());
    }
    gNumProfes = 10;
  }

  // A line of the flexible connection at a level.
  static int Linea(const char* prof, const char* sesicon, int nivel, int ncon = kVacio) {
    // The index is also the ID and the value the line's cells carry in linea, so tests use it to
    // find the line in the matrix. Each digit of sesicon is a session of that many columns: "11"
    // gives two one-column sessions, "2" one session over two columns.
    const int i = gNumLineas++;
    TLineaAsig& l = gLineas[i];
    l.ID = i;
    std::strcpy(l.PROF, prof);
    std::strcpy(l.SESICON, sesicon);
    l.NCON = static_cast<std::int16_t>(ncon);
    l.NCONFLEX = kConexionConexflex;
    l.NIVELCON = static_cast<std::int16_t>(nivel);
    return i;
  }

  static const TConexion& Conexion() { return gConexiones[kConexionConexflex]; }
  static TCeldaConex& Celda(int fila, int columna) {
    return *DameCeldaConex(kConexionConexflex, fila, columna);
  }

  // The line and segment offset of every cell of a row.
  static std::vector<std::pair<int, int>> Fila(int fila) {
    std::vector<std::pair<int, int>> celdas;
    for (int k = 0; k < Conexion().columnas; ++k)
      celdas.emplace_back(Celda(fila, k).linea, Celda(fila, k).desplSegmento);
    return celdas;
  }

  // How many cells each line has, over all rows.
  static std::map<int, int> CeldasPorLinea() {
    std::map<int, int> cuenta;
    for (int r = 0; r < Conexion().filas; ++r)
      for (int k = 0; k < Conexion().columnas; ++k)
        if (Celda(r, k).linea != kVacio) ++cuenta[Celda(r, k).linea];
    return cuenta;
  }

  static std::vector<int> Columnas(int fila, int linea) {
    std::vector<int> columnas;
    for (int k = 0; k < Conexion().columnas; ++k)
      if (Celda(fila, k).linea == linea) columnas.push_back(k);
    return columnas;
  }
};

// A session's segments stay in consecutive columns, in order, and every
// column of a block carries the same header number.
void CompruebaSesionesEnteras() {
  const TConexion& c = gConexiones[kConexionConexflex];
  for (int r = 0; r < c.filas; ++r)
    for (int k = 0; k < c.columnas; ++k) {
      const TCeldaConex& celda = *DameCeldaConex(kConexionConexflex, r, k);
      // Skips empty cells and last segments, which have no successor. In a two-column session only
      // offset 0 goes on (0 + 1 < 2), and the assertion below keeps k + 1 inside the row before
      // the next cell is read.
      if (celda.linea == kVacio || celda.desplSegmento + 1 >= celda.segmentos) continue;
      ASSERT_LT(k + 1, c.columnas);
      const TCeldaConex& siguiente = *DameCeldaConex(kConexionConexflex, r, k + 1);
      EXPECT_EQ(siguiente.linea, celda.linea) << r << ',' << k;
      EXPECT_EQ(siguiente.desplSegmento, celda.desplSegmento + 1) << r << ',' << k;
      // Row number filas, one past the session rows, is the header row.
      EXPECT_EQ(DameCeldaConex(kConexionConexflex, c.filas, k + 1)->longitud,
                DameCeldaConex(kConexionConexflex, c.filas, k)->longitud);
    }
}

TEST_F(ConexFlexTest, CadaDistribucionConservaTodasLasSesiones) {
  const int x = Linea("P1", "11", 1);
  const int a = Linea("P2", "1", 2);
  const int b = Linea("P3", "1", 2);
  const int c = Linea("P4", "2", 3);
  ASSERT_EQ(AsignaClav(), 1);
  ASSERT_EQ(Conexion().filas, 3);
  const std::map<int, int> celdas = CeldasPorLinea();
  EXPECT_EQ(celdas, (std::map<int, int>{{x, 2}, {a, 1}, {b, 1}, {c, 2}}));
  const auto fila0 = Fila(0);

  std::vector<std::vector<std::pair<int, int>>> vistas{Fila(1)};
  int distribuciones = 0;
  // The first call brings b to column 0 and the second returns it to column 1, where it started,
  // so row 1 is compared only with the arrangement just before it.
  while (RedistribuyeConexFlex(kConexionConexflex) == 1) {
    ASSERT_LT(++distribuciones, 20) << "the enumeration must end";
    EXPECT_EQ(CeldasPorLinea(), celdas);
    EXPECT_EQ(Fila(0), fila0) << "row 0 never moves";
    EXPECT_NE(Fila(1), vistas.back()) << "each call gives another arrangement";
    vistas.push_back(Fila(1));
    CompruebaSesionesEnteras();
  }
  // Row 1 turns once and back; c's two-column session cannot turn alone.
  EXPECT_EQ(distribuciones, 2);
  EXPECT_EQ(Columnas(1, b), std::vector<int>{1});
  EXPECT_EQ(Columnas(2, c), (std::vector<int>{0, 1}));
  EXPECT_EQ(CeldasPorLinea(), celdas);

  // Exhausted until the caller starts over.
  EXPECT_EQ(RedistribuyeConexFlex(kConexionConexflex), 0);
  // Clearing the state starts a new round from the arrangement now in the matrix, so b moves from
  // column 1 to 0 again.
  std::fill(std::begin(gEstadoConexFlex), std::end(gEstadoConexFlex), 0);
  EXPECT_EQ(RedistribuyeConexFlex(kConexionConexflex), 1);
  EXPECT_EQ(Columnas(1, b), std::vector<int>{0});
}

TEST_F(ConexFlexTest, LasColumnasColocadasNoSeMueven) {
  Linea("P1", "111", 1);
  const int a = Linea("P2", "1", 2);
  Linea("P3", "1", 2);
  Linea("P4", "1", 2);
  ASSERT_EQ(AsignaClav(), 1);
  ASSERT_EQ(Columnas(1, a), std::vector<int>{0});
  // A posicion in row 0 marks its column as placed. Column 0 is then fixed for the row below, and
  // only the lines in columns 1 and 2 can change places: one turn and one back, 2 arrangements.
  Celda(0, 0).posicion = 7;
  const std::map<int, int> celdas = CeldasPorLinea();
  int distribuciones = 0;
  while (RedistribuyeConexFlex(kConexionConexflex) == 1) {
    ASSERT_LT(++distribuciones, 20);
    EXPECT_EQ(Columnas(1, a), std::vector<int>{0});
    EXPECT_EQ(CeldasPorLinea(), celdas);
  }
  EXPECT_EQ(distribuciones, 2);
  EXPECT_EQ(gColumnasMovibles[0], 0);
  EXPECT_EQ(gColumnasMovibles[1], 1);

  // With every used column placed nothing may move.
  std::fill(std::begin(gEstadoConexFlex), std::end(gEstadoConexFlex), 0);
  for (int k = 0; k < 3; ++k) Celda(0, k).posicion = k;
  const auto fila1 = Fila(1);
  // The state was cleared above so that this 0 comes from the placed columns and not from a
  // finished round.
  EXPECT_EQ(RedistribuyeConexFlex(kConexionConexflex), 0);
  EXPECT_EQ(Fila(1), fila1);
}

TEST_F(ConexFlexTest, LasFilasDeUnaConexionNormalGiranJuntas) {
  Linea("P1", "11", 1);
  const int p = Linea("P2", "1", 2, 7);
  Linea("P3", "1", 2);
  const int q = Linea("P4", "1", 3, 7);
  ASSERT_EQ(AsignaClav(), 1);
  ASSERT_EQ(Columnas(1, p), std::vector<int>{0});
  ASSERT_EQ(Columnas(2, q), std::vector<int>{0});
  std::fill(std::begin(gColumnasMovibles), std::end(gColumnasMovibles), 1);
  // Row 2 stays put although the result is 2, the same value the next test gets from a row that
  // does move, so the result alone does not tell whether the row turned.
  EXPECT_EQ(RotaFilaConexFlex(kConexionConexflex, 2), 2) << "its partner's row above turns it";
  EXPECT_EQ(Columnas(2, q), std::vector<int>{0});

  // p and q share normal connection 7 and have to stay in one column, so turning row 1 takes row 2
  // along.
  ASSERT_EQ(RedistribuyeConexFlex(kConexionConexflex), 1);
  EXPECT_EQ(Columnas(1, p), std::vector<int>{1});
  EXPECT_EQ(Columnas(2, q), std::vector<int>{1});
}

TEST_F(ConexFlexTest, UnGiroNoEmpiezaUnaSesionPorLaMitad) {
  Linea("P1", "11111", 1);
  const int c = Linea("P2", "2", 2);
  const int x = Linea("P3", "1", 2);
  const int y = Linea("P4", "1", 2);
  ASSERT_EQ(AsignaClav(), 1);
  ASSERT_EQ(Columnas(1, c), (std::vector<int>{0, 1}));
  std::fill(std::begin(gColumnasMovibles), std::end(gColumnasMovibles), 1);
  // One turn would leave c's second segment in column 0 and its first in
  // column 4; the second turn keeps the session whole.
  EXPECT_EQ(RotaFilaConexFlex(kConexionConexflex, 1), 2);
  const auto fila = Fila(1);
  EXPECT_EQ(std::vector(fila.begin(), fila.begin() + 6),
            (std::vector<std::pair<int, int>>{
                {x, 0}, {y, 0}, {kVacio, -1}, {c, 0}, {c, 1}, {kVacio, -1}}));
}

TEST_F(ConexFlexTest, SinNadaQueRedistribuir) {
  Linea("P1", "1", 1);
  ASSERT_EQ(AsignaClav(), 1);
  ASSERT_EQ(Conexion().filas, 1);
  EXPECT_EQ(RedistribuyeConexFlex(kConexionConexflex), 0) << "one row";
  EXPECT_EQ(RotaFilaConexFlex(kConexionConexflex, 1), 0);
  EXPECT_EQ(RotaFilaConexFlex(kConexionConexflex, -1), 0);

  // The line keeps connection number 5 but as a normal one, so after AsignaClav runs again only
  // the kind of connection differs.
  gLineas[0].NCONFLEX = kVacio;
  gLineas[0].NCON = kConexionConexflex;
  ASSERT_EQ(AsignaClav(), 1);
  EXPECT_EQ(RedistribuyeConexFlex(kConexionConexflex), 0) << "a normal connection";
  EXPECT_EQ(RotaFilaConexFlex(kConexionConexflex, 0), 0);
  EXPECT_EQ(RedistribuyeConexFlex(1000), 0);
  EXPECT_EQ(RedistribuyeConexFlex(-1), 0);
  EXPECT_EQ(RedistribuyeConexFlex(3), 0) << "no matrix";
}

}  // namespace

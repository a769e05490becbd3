// Splitting a session: every resulting ring must close, positions stay, and
// a list that cannot be split is left exactly as it was.

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "engine/disgregar.h"
#include "engine/modelo.h"
#include "modelo_fixture.h"
#include "platform/text/literal_cp1252.h"

namespace {

constexpr int kConexionDisgregar = 7;

// The members of i's ring, walked by the links; empty when the walk leaves
// the list or loops without coming back to i.
std::set<int> AnilloDisgregar(int i) {
  std::set<int> miembros;
  int j = i;
  do {
    if (j < 0 || j > gUltimaSesion || !miembros.insert(j).second) return {};
    j = gSesiones[j].siguiente;
  } while (j != i);
  return miembros;
}

// Every session of the list lies on a closed ring; the rings as sets.
std::set<std::set<int>> AnillosDisgregar() {
  std::set<std::set<int>> anillos;
  for (int i = 0; i <= gUltimaSesion; ++i) {
    std::set<int> a = AnilloDisgregar(i);
    EXPECT_FALSE(a.empty()) << platform::cp1252("la sesión ") << i << platform::cp1252(" no está en un anillo cerrado");
    anillos.insert(a);
  }
  return anillos;
}

class DisgregarTest : public ModeloTest {
 protected:
  // Session i of line `linea`, `segmentos` pieces, linked to `siguiente`.
  static TSesion& Pieza(int i, int linea, int siguiente, int despl, int segmentos, int posicion) {
    TSesion& s = gSesiones[i];
    s.linea = linea;
    s.siguiente = siguiente;
    s.desplSegmento = static_cast<std::int16_t>(despl);
    s.segmentos = static_cast<std::int16_t>(segmentos);
    s.numBloque = 3;
    s.desplBloque = static_cast<std::int16_t>(despl);
    s.posicion = posicion;
    gUltimaSesion = std::max(gUltimaSesion, i);
    return s;
  }

  // A connection of `filas` rows and `columnas` columns, every cell of one
  // two-column block.
  static void Conexion(int filas, int columnas) {
    TConexion& c = gConexiones[kConexionDisgregar];
    LiberaMemoriaModelo(c.matriz);  // a test that lays out a second connection
    c.filas = filas;
    c.columnas = columnas;
    c.matriz = static_cast<TCeldaConex*>(
        ReservaMemoriaModelo(sizeof(TCeldaConex) * static_cast<std::size_t>((filas + 1) * columnas)));
    ASSERT_NE(c.matriz, nullptr);
    for (int f = 0; f <= filas; ++f)
      for (int col = 0; col < columnas; ++col) {
        TCeldaConex* celda = DameCeldaConex(kConexionDisgregar, f, col);
        IniciaCeldaConex(celda);
        celda->desplSegmento = static_cast<std::int16_t>(col);
        celda->segmentos = 2;
        celda->desplBloque = static_cast<std::int16_t>(col);
      }
  }

  static void EnCelda(int i, int fila, int columna) {
    gSesiones[i].NCON = kConexionDisgregar;
    gSesiones[i].filaMatriz = static_cast<std::uint8_t>(fila);
    gSesiones[i].columnaMatriz = static_cast<std::uint8_t>(columna);
  }

  static void EsPiezaSuelta(int i) {
    const TSesion& s = gSesiones[i];
    EXPECT_EQ(s.desplSegmento, 0) << i;
    EXPECT_EQ(s.segmentos, 1) << i;
    EXPECT_EQ(s.desplBloque, 0) << i;
    EXPECT_EQ(s.numBloque, kVacio) << i;
    EXPECT_EQ(s.disgregada, 1) << i;
  }
};

TEST_F(DisgregarTest, SesionDeDosHorasQuedaEnDosAnillosDeUnaPieza) {
  Pieza(0, 4, 1, 0, 2, 10);
  Pieza(1, 4, 0, 1, 2, 12);
  Pieza(2, 5, 2, 0, 1, 30);  // another line, untouched

  EXPECT_EQ(DisgregarSesion(1), ResultadoDisgregar::Disgregada);

  EXPECT_EQ(AnillosDisgregar(), (std::set<std::set<int>>{{0}, {1}, {2}}));
  EsPiezaSuelta(0);
  EsPiezaSuelta(1);
  EXPECT_EQ(gSesiones[0].posicion, 10);
  EXPECT_EQ(gSesiones[1].posicion, 12);
  EXPECT_EQ(gSesiones[2].disgregada, 0);
  EXPECT_EQ(gSolucionModificada, 1);
}

// The list holds the columns interleaved and rows out of order: each column
// ring must come from the matrix cells, not from the list's order.
TEST_F(DisgregarTest, ConexionHaceUnAnilloPorColumnaSeaCualSeaElOrdenDeLaLista) {
  Conexion(3, 2);
  // One ring over the whole block before the split.
  const int orden[][2] = {{1, 0}, {0, 1}, {2, 0}, {0, 0}, {2, 1}, {1, 1}};
  for (int i = 0; i < 6; ++i) {
    Pieza(i, 20 + i, (i + 1) % 6, orden[i][1], 2, 40 + orden[i][1] * 2);
    EnCelda(i, orden[i][0], orden[i][1]);
  }
  gSesiones[4].linea = kVacio;  // a filler cell keeps its cell's pieces
  Pieza(6, 9, 6, 0, 1, -1);     // a session of no connection

  EXPECT_EQ(DisgregarSesion(2), ResultadoDisgregar::Disgregada);

  EXPECT_EQ(AnillosDisgregar(), (std::set<std::set<int>>{{0, 2, 3}, {1, 4, 5}, {6}}));
  for (int i = 0; i < 6; ++i) EsPiezaSuelta(i);
  EXPECT_EQ(gSesiones[1].posicion, 42);  // positions kept
  for (int col = 0; col < 2; ++col)
    for (int f = 0; f < 3; ++f) {
      const TCeldaConex* celda = DameCeldaConex(kConexionDisgregar, f, col);
      const bool relleno = f == 2 && col == 1;
      EXPECT_EQ(celda->segmentos, relleno ? 2 : 1) << f << "," << col;
      EXPECT_EQ(celda->desplSegmento, relleno ? col : 0) << f << "," << col;
    }
}

// The panel writes the new block offset (0) into the cells; the modal
// session editor leaves each cell's block offset as it was.
TEST_F(DisgregarTest, LasCeldasTomanElDesplazamientoDeBloqueSoloDesdeElPanel) {
  for (const CeldasDisgregadas modo : {CeldasDisgregadas::ConBloque, CeldasDisgregadas::SoloPiezas}) {
    SCOPED_TRACE(static_cast<int>(modo));
    Conexion(2, 2);
    for (int i = 0; i < 4; ++i) {
      Pieza(i, 20 + i, (i + 1) % 4, i / 2, 2, 40 + i / 2 * 2);
      EnCelda(i, i % 2, i / 2);
    }
    EXPECT_EQ(DisgregarSesion(0, modo), ResultadoDisgregar::Disgregada);
    for (int i = 0; i < 4; ++i) EsPiezaSuelta(i);
    for (int col = 0; col < 2; ++col)
      for (int f = 0; f < 2; ++f) {
        const TCeldaConex* celda = DameCeldaConex(kConexionDisgregar, f, col);
        EXPECT_EQ(celda->segmentos, 1) << f << "," << col;
        EXPECT_EQ(celda->desplSegmento, 0) << f << "," << col;
        EXPECT_EQ(celda->desplBloque, modo == CeldasDisgregadas::ConBloque ? 0 : col) << f << "," << col;
      }
  }
}

TEST_F(DisgregarTest, LoQueNoSePuedeDisgregarQuedaIntacto) {
  struct Caso {
    const char* nombre;
    void (*prepara)();
    ResultadoDisgregar esperado;
  };
  const Caso casos[] = {
      {"anillo que no vuelve",
       [] {
         Pieza(0, 4, 1, 0, 3, 10);
         Pieza(1, 4, 2, 1, 3, 12);
         Pieza(2, 4, 1, 2, 3, 14);
       },
       ResultadoDisgregar::AnilloAbierto},
      {"enlace fuera de la lista",
       [] {
         Pieza(0, 4, 1, 0, 2, 10);
         Pieza(1, 4, 50, 1, 2, 12);
       },
       ResultadoDisgregar::AnilloAbierto},
      {"fila repetida en una columna",
       [] {
         Conexion(2, 1);
         Pieza(0, 4, 1, 0, 1, 10);
         Pieza(1, 5, 0, 0, 1, 10);
         EnCelda(0, 0, 0);
         EnCelda(1, 0, 0);
       },
       ResultadoDisgregar::ColumnaRota},
      {"columna sin una fila",
       [] {
         Conexion(2, 1);
         Pieza(0, 4, 0, 0, 1, 10);
         EnCelda(0, 1, 0);
       },
       ResultadoDisgregar::ColumnaRota},
      {"celda fuera de la matriz",
       [] {
         Conexion(1, 1);
         Pieza(0, 4, 0, 0, 1, 10);
         EnCelda(0, 0, 3);
       },
       ResultadoDisgregar::ColumnaRota},
  };
  for (const Caso& caso : casos) {
    VaciaTodo();
    caso.prepara();
    std::vector<TSesion> antes(gSesiones, gSesiones + gUltimaSesion + 1);
    EXPECT_EQ(DisgregarSesion(0), caso.esperado) << caso.nombre;
    EXPECT_STRNE(TextoResultadoDisgregar(caso.esperado), "") << caso.nombre;
    EXPECT_EQ(std::memcmp(antes.data(), gSesiones, antes.size() * sizeof(TSesion)), 0) << caso.nombre;
    EXPECT_EQ(gSolucionModificada, 0) << caso.nombre;
  }
}

TEST_F(DisgregarTest, SinSesionOSoloEnConexionFlexibleNoCambiaNada) {
  Pieza(0, 4, 1, 0, 2, 10).NCONFLEX = 3;
  Pieza(1, 4, 0, 1, 2, 12).NCONFLEX = 3;
  EXPECT_EQ(DisgregarSesion(-1), ResultadoDisgregar::SinCambios);
  EXPECT_EQ(DisgregarSesion(0), ResultadoDisgregar::SinCambios);
  EXPECT_EQ(gSesiones[0].siguiente, 1);
  EXPECT_EQ(gSolucionModificada, 0);
}

}  // namespace

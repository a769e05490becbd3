/*
 * Checks the global arrays that hold a school timetable: their capacities, default values,
 * emptying, memory layout, bounded accessors, rings of linked sessions, comments per entity and
 * what happens when memory runs out. Tests built on ModeloTest start with the model allocated,
 * write straight into the globals, call a model function and read the globals back. AnilloTest and
 * ComentarioTest add helpers that link sessions and store comments. The plain TEST cases that need
 * the model freed or reserved do that themselves, since the arrays are shared by the whole test
 * program.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/claves.h"
#include "engine/modelo.h"
#include "engine/nombresdias.h"
#include "engine/ocupacion.h"
#include "engine/pruebas.h"
#include "engine/regenera.h"
#include "engine/validacion.h"
#include "modelo_fixture.h"
#include "platform/ui/recordingui.h"
#include "platform/text/literal_cp1252.h"

namespace {

// The expected numbers are literals, so a change to a capacity has to be made here too. The room
// figure ties in with the slot count: 2800 cells are 10 layers of 280 slots.
TEST(Capacidades, SonLasDelModelo) {
  struct Caso {
    const char* nombre;
    int valor, esperado;
  } casos[] = {
      {"gMaxNomAsig", gMaxNomAsig, 4000},       {"gMaxGrupos", gMaxGrupos, 1000},
      {"gMaxProfes", gMaxProfes, 1000},         {"gMaxAulas", gMaxAulas, 1000},
      {"gMaxAsigProf", gMaxAsigProf, 1000},     {"gMaxAsigDepart", gMaxAsigDepart, 1000},
      {"gMaxLineas", gMaxLineas, 10000},        {"gMaxSesiones", gMaxSesiones, 20000},
      {"gMaxTextosLibres", gMaxTextosLibres, 3000}, {"gMaxConexiones", gMaxConexiones, 1000},
      {"gMaxComentarios", gMaxComentarios, 3002}, {"gRanurasMax", gRanurasMax, 280},
      {"gCapasOcupacion", gCapasOcupacion, 2},  {"kCeldasAula", kCeldasAula, 2800},
  };
  for (const Caso& c : casos) EXPECT_EQ(c.valor, c.esperado) << c.nombre;
}

// gNumDias and gCortes are moved off their defaults first, so their checks pass only if
// ReservaModelo writes the values itself.
TEST_F(ModeloTest, ReservaPoneLosValoresPorDefecto) {
  gNumDias = 7;
  gCortes[3] = 4;
  ASSERT_EQ(ReservaModelo(), 1);  // a second reservation starts afresh, without leaking
  EXPECT_EQ(gNumDias, 5);
  EXPECT_EQ(gHorasDia, 6);
  EXPECT_EQ(gMaxHorasDia, 5);
  EXPECT_EQ(gMinHorasDia, 2);
  EXPECT_TRUE(std::all_of(gCortes, gCortes + kNumCortes, [](int c) { return c == 0; }));
  EXPECT_EQ(gDatosLineas, nullptr) << "key resolution allocates the derived line data";
  EXPECT_EQ(gTextosLibres[0].posicion, -1) << "no free text in use";
  EXPECT_EQ(gSesiones[0].linea, kVacio);
}

// The dirty records sit where a short loop would miss them: gLineas[5] lies past a count of 3, and
// cell 2799 of gAulas[999] is the last cell of the last room. Emptying therefore has to go by
// capacity, not by the counts in use.
TEST_F(ModeloTest, VaciaModeloDejaTodoVacio) {
  gNumLineas = gNumGrupos = gNumProfes = gNumAulas = gNumNomAsig = 3;
  gNumAsigProf = gNumAsigDepart = gNumTextosLibres = 2;
  gMarcosUsados[1] = 1;
  gGrupos[2].ID = 2;
  gGrupos[2].cuadro[7] = 'x';
  gAulas[999].ocupacion[kCeldasAula - 1] = 12;
  gLineas[5].NCON = 4;
  std::strcpy(gComentarioGeneral, "nota");
  gPaleta[0] = 0;

  VaciaModelo();

  for (int n : {gNumLineas, gNumGrupos, gNumProfes, gNumAulas, gNumNomAsig, gNumAsigProf,
                gNumAsigDepart, gNumTextosLibres, gMarcosUsados[0], gMarcosUsados[1]})
    EXPECT_EQ(n, 0);
  for (const TEntidad* array : {gGrupos, gProfes, gAulas}) {
    // The block length depends on the kind of entity, and comparing the array pointer picks it.
    // Reading a group's or teacher's block with the room count would run on into the next record's
    // cells.
    const int celdas = array == gAulas ? kCeldasAula : kCeldasPersona;
    for (int i = 0; i < 1000; ++i) {
      const TEntidad& e = array[i];
      // ASSERT stops at the first bad record; with EXPECT, a broken emptying would report
      // thousands of failures.
      ASSERT_EQ(e.ID, kVacio);
      ASSERT_TRUE(std::all_of(e.cuadro, e.cuadro + kRanurasMax, [](char c) { return c == '.'; }));
      ASSERT_NE(e.ocupacion, nullptr);
      ASSERT_TRUE(std::all_of(e.ocupacion, e.ocupacion + celdas, [](int c) { return c == -1; }));
    }
  }
  for (int i = 0; i < gMaxLineas; ++i) {
    const TLineaAsig& l = gLineas[i];
    ASSERT_EQ(l.ID, kVacio);
    ASSERT_EQ(l.IdAsig, kVacio);
    ASSERT_EQ(l.IdProfe, kVacio);
    ASSERT_EQ(l.NCON, kVacio);
    ASSERT_EQ(l.NCONFLEX, kVacio);
    ASSERT_EQ(l.NIVELCON, kVacio);
    // Only the last character of a line's grid is looked at, which is where a fill that ends one
    // short would show.
    ASSERT_EQ(l.cuadro[kRanurasMax - 1], '.');
  }
  EXPECT_EQ(gNomAsig[0].ID, kVacio);
  EXPECT_EQ(gAsigProf[0].ID, kVacio);
  EXPECT_EQ(gAsigProf[0].IdProfes[9], kVacio);
  EXPECT_EQ(gAsigDepart[0].IdAsig, kVacio);
  EXPECT_EQ(gComentarios[0].entidad, kVacio);
  EXPECT_EQ(gComentarioGeneral[0], '\0');
  EXPECT_EQ(gEntidadVacia->cuadro[0], '.');
  EXPECT_EQ(gPaleta[0], 0xFF2020);
  EXPECT_EQ(gPaleta[23], 0xFFC0FF);
}

// The arrays share one block of memory: each must keep to its own bytes,
// every entity's occupancy block inside its kind's cells, so that a write to
// one record never lands in another array.
TEST_F(ModeloTest, CadaArrayOcupaSusPropiosBytes) {
  struct Tramo {
    const char* nombre;
    std::uintptr_t desde, hasta;
  };
  // Gives a half-open range, with hasta one past the last byte. Addresses are kept as integers
  // because the order of pointers into different arrays is unspecified in C++.
  const auto tramo = []<typename T>(const char* nombre, const T* array, std::size_t n) {
    const auto desde = reinterpret_cast<std::uintptr_t>(array);
    return Tramo{nombre, desde, desde + n * sizeof(T)};
  };
  // Arrays listed with kRegistrosReserva have that many records beyond their capacity. The ranges
  // take them in, so an overlap with those extra records shows as well.
  std::vector<Tramo> tramos = {
      tramo("gNomAsig", gNomAsig, gMaxNomAsig + kRegistrosReserva),
      tramo("gGrupos", gGrupos, gMaxGrupos),
      tramo("gProfes", gProfes, gMaxProfes),
      tramo("gAulas", gAulas, gMaxAulas),
      tramo("gAsigProf", gAsigProf, gMaxAsigProf + kRegistrosReserva),
      tramo("gAsigDepart", gAsigDepart, gMaxAsigDepart + kRegistrosReserva),
      tramo("gLineas", gLineas, gMaxLineas + kRegistrosReserva),
      tramo("gSesiones", gSesiones, gMaxSesiones + kRegistrosReserva),
      tramo("gTextosLibres", gTextosLibres, gMaxTextosLibres),
      tramo("gConexiones", gConexiones, gMaxConexiones),
      tramo("gConexionesCopia", gConexionesCopia, gMaxConexiones),
      tramo("gComentarios", gComentarios, gMaxComentarios),
      tramo("gEntidadVacia", gEntidadVacia, 1),
  };
  // Record i's block must start i * celdas cells after record 0's, so room 2 begins 5600 cells in.
  // Since the blocks are contiguous, one range covers the whole kind. A failed ASSERT leaves only
  // this lambda, and that kind then adds no range to the overlap check.
  const auto ocupacion = [&](const char* nombre, const TEntidad* array, int n, int celdas) {
    for (int i = 0; i < n; ++i) {
      ASSERT_EQ(array[i].ocupacion, array[0].ocupacion + static_cast<std::ptrdiff_t>(i) * celdas) << nombre << " " << i;
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(array[i].ocupacion) % alignof(std::int32_t), 0u) << nombre;
    }
    tramos.push_back(tramo(nombre, array[0].ocupacion, static_cast<std::size_t>(n) * static_cast<std::size_t>(celdas)));
  };
  ocupacion("ocupacion de grupos", gGrupos, gMaxGrupos, kCeldasPersona);
  ocupacion("ocupacion de profesores", gProfes, gMaxProfes, kCeldasPersona);
  ocupacion("ocupacion de aulas", gAulas, gMaxAulas, kCeldasAula);
  // Once sorted by start, comparing neighbours is enough: if each range ends by the start of the
  // next, no two can overlap, however far apart they are in the list. Equal limits pass because
  // the end is exclusive.
  std::sort(tramos.begin(), tramos.end(), [](const Tramo& a, const Tramo& b) { return a.desde < b.desde; });
  for (std::size_t i = 0; i + 1 < tramos.size(); ++i)
    EXPECT_LE(tramos[i].hasta, tramos[i + 1].desde) << tramos[i].nombre << " pisa " << tramos[i + 1].nombre;
}

#ifdef __SANITIZE_ADDRESS__
// In the sanitizer build a read just past an array's end stops the program
// there, as it would between blocks of their own.
TEST_F(ModeloTest, LeerTrasElFinDeUnArraySeDetecta) {
  // The read goes through volatile so that the compiler can't drop a load whose result nobody
  // uses.
  const auto leeTras = []<typename T>(const T* array, int n) {
    const volatile char* tras = reinterpret_cast<const volatile char*>(array + n);
    return *tras;
  };
  // EXPECT_DEATH runs the read in a child process and matches the pattern against its error
  // output, so the abort doesn't end the test program. AddressSanitizer reports use-after-poison
  // for memory marked unreadable by hand, which is how limits inside a single block can be caught.
  EXPECT_DEATH(leeTras(gLineas, gMaxLineas + kRegistrosReserva), "use-after-poison");
  EXPECT_DEATH(leeTras(gSesiones, gMaxSesiones + kRegistrosReserva), "use-after-poison");
  EXPECT_DEATH(leeTras(gGrupos[gMaxGrupos - 1].ocupacion, kCeldasPersona), "use-after-poison");
}
#endif

// Connection n takes palette entry n % 23: 22 is the last entry used, 23 and 46 start again at 0,
// and 999 takes entry 10. The palette also has an entry 23, which this rule doesn't reach.
TEST_F(ModeloTest, ConexionesTomanColorDeLaPaleta) {
  struct Caso {
    int n, entrada;
  } casos[] = {{0, 0}, {1, 1}, {22, 22}, {23, 0}, {46, 0}, {999, 999 % 23}};
  for (const Caso& c : casos) {
    EXPECT_EQ(gConexiones[c.n].COLORFONDO, gPaleta[c.entrada]) << c.n;
    EXPECT_EQ(gConexiones[c.n].ESTILOFOND, 5);
    EXPECT_EQ(gConexiones[c.n].COLORFUENT, 0);
    EXPECT_EQ(gConexiones[c.n].matriz, nullptr);
  }
}

// Both connection arrays own the blocks their pointers name, so the copy gets memory of its own
// here. Emptying must free the blocks and also reset the type, or connection 7 would start out
// flexible the next time it is used.
TEST_F(ModeloTest, VaciaModeloLiberaLasMatricesDeConexion) {
  auto* matriz = static_cast<TCeldaConex*>(ReservaMemoriaModelo(4 * sizeof(TCeldaConex)));
  auto* lineas = static_cast<std::int32_t*>(ReservaMemoriaModelo(8 * sizeof(std::int32_t)));
  gConexiones[7] = TConexion{lineas, 1, 2, 3, TConexion::kFlexible, matriz, 1, 2};
  gConexionesCopia[7].matriz =
      static_cast<TCeldaConex*>(ReservaMemoriaModelo(2 * sizeof(TCeldaConex)));
  VaciaModelo();  // the sanitizer build reports a leak if they were kept
  EXPECT_EQ(gConexiones[7].matriz, nullptr);
  EXPECT_EQ(gConexiones[7].lineas, nullptr);
  EXPECT_EQ(gConexiones[7].tipo, TConexion::kNormal);
  EXPECT_EQ(gConexionesCopia[7].matriz, nullptr);
}

// Flexible is every kind but the normal one; a number outside the array, or
// a model not allocated, names no flexible connection.
TEST_F(ModeloTest, ConexionFlexibleSegunSuTipo) {
  gConexiones[3].tipo = TConexion::kFlexible;
  gConexiones[4].tipo = TConexion::kFlexibleFijada;
  gConexiones[gMaxConexiones - 1].tipo = TConexion::kFlexible;
  struct Caso {
    int n;
    bool flexible;
  } casos[] = {{1, false}, {3, true}, {4, true}, {gMaxConexiones - 1, true},
               {-1, false}, {gMaxConexiones, false}, {kVacio, false}};
  for (const Caso& c : casos) {
    EXPECT_EQ(ConexionFlexible(c.n), c.flexible) << c.n;
    // The overload that takes a record is tried only for numbers inside the array, since indexing
    // gConexiones with -1 or gMaxConexiones would itself read outside it.
    if (c.n >= 0 && c.n < gMaxConexiones) {
      EXPECT_EQ(ConexionFlexible(gConexiones[c.n]), c.flexible) << c.n;
    }
  }
}

// A plain TEST, so that no fixture allocates the model. LiberaModelo also drops a model left by an
// earlier test and sets gConexiones to null, which is the state under test.
TEST(ConexionFlexible, SinModeloNingunaEsFlexible) {
  LiberaModelo();
  ASSERT_EQ(gConexiones, nullptr);
  EXPECT_FALSE(ConexionFlexible(3));
}

// The bound is the array's capacity, not the count in use: with gNumLineas at 3, slot 3 still
// gives a record, while slot 10000 gives null. A non-null result is therefore no proof that the
// line is in use; its ID tells that.
TEST_F(ModeloTest, AccesoresAcotadosPorLaCapacidad) {
  gNumLineas = 3;
  ASSERT_NE(DameLinea(gNumLineas), nullptr);
  EXPECT_EQ(DameLinea(gNumLineas)->ID, kVacio) << "a slot past the count is an empty record";
  EXPECT_EQ(DameLinea(gMaxLineas - 1), gLineas + gMaxLineas - 1);
  EXPECT_EQ(DameLinea(gMaxLineas), nullptr);
  EXPECT_EQ(DameLinea(-1), nullptr);
  EXPECT_EQ(DameSesion(gMaxSesiones - 1), gSesiones + gMaxSesiones - 1);
  EXPECT_EQ(DameSesion(gMaxSesiones), nullptr);
  EXPECT_EQ(DameSesion(-5), nullptr);
  EXPECT_EQ(DameTextoLibre(gMaxTextosLibres - 1), gTextosLibres + gMaxTextosLibres - 1);
  EXPECT_EQ(DameTextoLibre(gMaxTextosLibres), nullptr);

  // Index 0 is in range, so null here comes from the array itself, which doesn't exist until
  // ReservaDatosLineas creates it.
  EXPECT_EQ(DameDatosLinea(0), nullptr) << "the derived data do not exist yet";
  ASSERT_EQ(ReservaDatosLineas(), 1);
  EXPECT_EQ(DameDatosLinea(gMaxLineas - 1), gDatosLineas + gMaxLineas - 1);
  EXPECT_EQ(DameDatosLinea(gMaxLineas), nullptr);
}

// The matrix is stored row by row with filas + 1 rows. Two rows of 30 columns take 90 cells: (1,
// 2) is cell 32 and (2, 29) is cell 89, the last one. Row 3 and column 30 give null.
TEST_F(ModeloTest, CeldaDeConexionConFilaDeCabecera) {
  constexpr int kFilas = 2, kColumnas = 30;
  TConexion& c = gConexiones[5];
  c.filas = kFilas;
  c.columnas = kColumnas;
  EXPECT_EQ(DameCeldaConex(5, 0, 0), nullptr) << "no matrix";
  c.matriz = static_cast<TCeldaConex*>(
      ReservaMemoriaModelo((kFilas + 1) * kColumnas * sizeof(TCeldaConex)));
  EXPECT_EQ(DameCeldaConex(5, 0, 0), c.matriz);
  EXPECT_EQ(DameCeldaConex(5, 1, 2), c.matriz + kColumnas + 2);
  EXPECT_EQ(DameCeldaConex(5, kFilas, kColumnas - 1), c.matriz + 3 * kColumnas - 1)
      << "row = rows is the header row";
  EXPECT_EQ(DameCeldaConex(5, kFilas + 1, 0), nullptr);
  EXPECT_EQ(DameCeldaConex(5, 0, kColumnas), nullptr);
  EXPECT_EQ(DameCeldaConex(5, -1, 0), nullptr);
  EXPECT_EQ(DameCeldaConex(gMaxConexiones, 0, 0), nullptr);
  EXPECT_EQ(DameCeldaConex(-1, 0, 0), nullptr);

  TCeldaConex* celda = DameCeldaConex(5, 1, 1);
  // An empty cell isn't one value repeated: longitud gets 255, desplBloque 0, and segmentos and
  // posicion -1. Zeroing the record would make it look like a cell at position 0.
  IniciaCeldaConex(celda);
  EXPECT_EQ(celda->linea, kVacio);
  EXPECT_EQ(celda->longitud, 255);
  EXPECT_EQ(celda->desplSegmento, -1);
  EXPECT_EQ(celda->segmentos, -1);
  EXPECT_EQ(celda->desplBloque, 0);
  EXPECT_EQ(celda->conexion, kVacio);
  EXPECT_EQ(celda->numBloque, kVacio);
  EXPECT_EQ(celda->posicion, -1);
  EXPECT_EQ(celda->sesion, -1);
}

class AnilloTest : public ModeloTest {
 protected:
  // Links sessions into a ring in the given order: each points to the next,
  // the last to the first.
  void Enlaza(std::initializer_list<int> miembros) {
    // An initializer_list has no index operator, so its begin pointer is indexed instead. With a
    // single member the modulo gives 0 again and the session points to itself.
    const int* m = miembros.begin();
    for (std::size_t i = 0; i < miembros.size(); ++i)
      gSesiones[m[i]].siguiente = m[(i + 1) % miembros.size()];
  }
  // The two offsets add up to the member's distance from the start of the ring, which is what
  // PrimeraSesionAnillo compares.
  void Miembro(int s, int linea, int desplBloque, int desplSegmento) {
    gSesiones[s].linea = linea;
    gSesiones[s].desplBloque = static_cast<std::int16_t>(desplBloque);
    gSesiones[s].desplSegmento = static_cast<std::int16_t>(desplSegmento);
  }
};

// Any negative argument gives -1, not the argument back: -3 returns -1 too.
TEST_F(AnilloTest, AnilloDeUnoEsSuPropioAsa) {
  Miembro(4, 0, 0, 0);
  Enlaza({4});
  EXPECT_EQ(PrimeraSesionAnillo(4), 4);
  EXPECT_EQ(UltimaSesionAnillo(4), 4);
  EXPECT_EQ(PrimeraSesionAnillo(-1), -1);
  EXPECT_EQ(UltimaSesionAnillo(-3), -1);
}

// The first is the earliest member met with the smallest offset, so it depends on where the walk
// starts. From 10 the real members come as 10, 12, 13 and 12 wins with 1; from 13 they come as 13,
// 10, 12 and 13 wins. The last is the real member met just before the walk returns, whatever its
// offset: 13 when starting from 10, and 10 when starting from 12.
TEST_F(AnilloTest, PrimeraEsLaDeMenorDesplazamientoYUltimaLaUltimaReal) {
  // A connection block: two fillers and three real members.
  Miembro(10, 3, 1, 1);      // offset 2
  Miembro(11, kVacio, 0, 0);  // filler, offset 0 but not a real member
  Miembro(12, 5, 0, 1);      // offset 1
  Miembro(13, 7, 1, 0);      // offset 1, met later: loses the tie
  Miembro(14, kVacio, 0, 0);
  Enlaza({10, 11, 12, 13, 14});
  EXPECT_EQ(PrimeraSesionAnillo(10), 12);
  EXPECT_EQ(PrimeraSesionAnillo(13), 13) << "from 13 it is met before 12";
  EXPECT_EQ(UltimaSesionAnillo(10), 13);
  EXPECT_EQ(UltimaSesionAnillo(12), 10);
}

// With no real member to choose from, both walks fall back to their argument, so a caller can get
// the index of a filler.
TEST_F(AnilloTest, AnilloDeRellenosDevuelveSuArgumento) {
  Miembro(1, kVacio, 0, 0);
  Miembro(2, kVacio, 0, 0);
  Enlaza({1, 2});
  EXPECT_EQ(PrimeraSesionAnillo(2), 2);
  EXPECT_EQ(UltimaSesionAnillo(2), 2);
}

// A walk that stops only on meeting its start again would circle at 3 for ever. The smallest
// offset is still found, 0 at session 2. In the second half 2 points past the array, and the walk
// has to end there without following the link.
TEST_F(AnilloTest, AnilloRotoNoCuelgaNiSaleDelArray) {
  Miembro(1, 0, 0, 1);
  Miembro(2, 0, 0, 0);
  gSesiones[1].siguiente = 2;
  gSesiones[2].siguiente = 3;  // 3 links to itself: the walk never returns to 1
  Miembro(3, 0, 0, 2);
  gSesiones[3].siguiente = 3;
  EXPECT_EQ(PrimeraSesionAnillo(1), 2);
  gSesiones[2].siguiente = gMaxSesiones + 7;
  EXPECT_EQ(UltimaSesionAnillo(1), 2);
}

TEST_F(ModeloTest, VaciaSesionesConYSinTextos) {
  gUltimaSesion = 9;
  gSesionActual = gTextoEditado = 3;
  gSesiones[2].posicion = 40;
  gSesiones[2].flags = TSesion::kFijada;
  gProfes[1].ocupacion[5] = 2;
  gAsigProf[3].gruposUsados[4] = 2;
  gTextosLibres[7].posicion = 12;
  std::strcpy(gTextosLibres[7].lineas[0], "Guardia");
  // Without this gDatosLineas is null and there would be no per-line count for VaciaSesiones to
  // reset.
  ASSERT_EQ(ReservaDatosLineas(), 1);
  gDatosLineas[4].sesiones = 3;

  VaciaSesiones(0);

  const TSesion& s = gSesiones[2];
  EXPECT_EQ(s.linea, kVacio);
  EXPECT_EQ(s.profeElegido, kVacio);
  EXPECT_EQ(s.aulaReasig, kVacio);
  EXPECT_EQ(s.NIVELCON, kVacio);
  EXPECT_EQ(s.filaMatriz, 255);
  EXPECT_EQ(s.columnaMatriz, 255);
  EXPECT_EQ(s.segmentos, 1);
  EXPECT_EQ(s.numBloque, kVacio);
  // An emptied session holds position 0, which is also a real slot. Its empty linea marks it as
  // unused, and code that builds a session must set the position itself.
  EXPECT_EQ(s.posicion, 0);
  EXPECT_EQ(s.flags, 0);
  EXPECT_EQ(gUltimaSesion, 0);
  EXPECT_EQ(gSesionActual, -1);
  EXPECT_EQ(gTextoEditado, -1);
  EXPECT_EQ(gProfes[1].ocupacion[5], -1);
  EXPECT_EQ(gAsigProf[3].gruposUsados[4], 0);
  EXPECT_EQ(gDatosLineas[4].sesiones, 0);
  EXPECT_EQ(gTextosLibres[7].posicion, 12) << "free texts kept";
  EXPECT_STREQ(gTextosLibres[7].lineas[0], "Guardia");

  // With argument 1 the free texts go as well. A text counts as free when its posicion is -1, and
  // its first line is cut to an empty string.
  VaciaSesiones(1);
  EXPECT_EQ(gTextosLibres[7].posicion, -1);
  EXPECT_EQ(gTextosLibres[7].profe, kVacio);
  EXPECT_EQ(gTextosLibres[7].lineas[0][0], '\0');
}

// The ID decides whether a record is cleared; no count is set here. The last cell of each block is
// dirtied, so clearing a room with too small a cell count would fail.
TEST_F(ModeloTest, LimpiaOcupacionSoloDeLosRegistrosEnUso) {
  gGrupos[3].ID = 3;
  gGrupos[3].ocupacion[kCeldasPersona - 1] = 8;
  gGrupos[4].ocupacion[0] = 9;  // an empty record keeps what it holds
  gAulas[2].ID = 2;
  gAulas[2].ocupacion[kCeldasAula - 1] = 8;
  LimpiaOcupacion();
  EXPECT_EQ(gGrupos[3].ocupacion[kCeldasPersona - 1], -1);
  EXPECT_EQ(gGrupos[4].ocupacion[0], 9);
  EXPECT_EQ(gAulas[2].ocupacion[kCeldasAula - 1], -1);
}

class ComentarioTest : public ModeloTest {
 protected:
  // The base SetUp has to run first, because the arrays written here must exist. Two entities of
  // each kind make six, and that total is also how many comment records get scanned.
  void SetUp() override {
    ModeloTest::SetUp();
    gNumProfes = gNumGrupos = gNumAulas = 2;
    for (int i = 0; i < 2; ++i) gProfes[i].ID = gGrupos[i].ID = gAulas[i].ID = i;
  }
  // The text travels through the shared buffer gComentarioEntidad, which LeeComentario overwrites
  // too. The array pointer tells the kind of entity, stored as 'P', 'G' or 'A'.
  void Guarda(const TEntidad* array, int i, const char* texto) {
    std::strcpy(gComentarioEntidad, texto);
    GuardaComentario(array, i);
  }
  // Counts over the whole array, past the part that is scanned, so a record stored too far along
  // would still be found.
  int RegistrosDe(char tipo, int id) {
    return static_cast<int>(std::count_if(gComentarios, gComentarios + gMaxComentarios,
                                          [&](const TComentario& c) {
                                            return c.tipo == tipo && c.entidad == id;
                                          }));
  }
};

// Two texts are saved before either is read. Getting the teacher's back proves that it comes from
// its record, since the buffer still holds the group's. Index 1 is used for each kind, so the kind
// must take part in the match, and a miss leaves the buffer empty.
TEST_F(ComentarioTest, SeGuardaYSeLeePorTipoDeEntidad) {
  Guarda(gProfes, 1, "Tutor de 1A");
  Guarda(gGrupos, 1, platform::cp1252("Grupo bilingüe"));
  ASSERT_EQ(LeeComentario(gProfes, 1), 1);
  EXPECT_STREQ(gComentarioEntidad, "Tutor de 1A");
  ASSERT_EQ(LeeComentario(gGrupos, 1), 1);
  EXPECT_STREQ(gComentarioEntidad, platform::cp1252("Grupo bilingüe"));
  EXPECT_EQ(LeeComentario(gAulas, 1), 0);
  EXPECT_EQ(gComentarioEntidad[0], '\0');
}

// Saving an empty text is ignored and does not delete; that takes BorraComentario. Saving a second
// text replaces the first in its record, so the count stays at 1.
TEST_F(ComentarioTest, VacioNoBorraYDosVecesGuardaUno) {
  Guarda(gAulas, 0, "Proyector");
  Guarda(gAulas, 0, "");
  ASSERT_EQ(LeeComentario(gAulas, 0), 1);
  EXPECT_STREQ(gComentarioEntidad, "Proyector");
  Guarda(gAulas, 0, "Sin proyector");
  EXPECT_EQ(RegistrosDe('A', 0), 1);
  LeeComentario(gAulas, 0);
  EXPECT_STREQ(gComentarioEntidad, "Sin proyector");
}

// Reading also changes the array: the first match, record 1, is returned and record 4 is cleared.
// Both lie within the six records scanned.
TEST_F(ComentarioTest, LeerQuitaDuplicadosPosteriores) {
  for (int i : {1, 4}) {
    gComentarios[i].tipo = 'P';
    gComentarios[i].entidad = 0;
    std::snprintf(gComentarios[i].texto, kLongComentario, "copia %d", i);
  }
  ASSERT_EQ(LeeComentario(gProfes, 0), 1);
  EXPECT_STREQ(gComentarioEntidad, "copia 1");
  EXPECT_EQ(RegistrosDe('P', 0), 1);
}

// Another entity's comment of the same kind, and the same identifier of
// another kind, stay; a stale duplicate of the entity goes too.
TEST_F(ComentarioTest, BorrarQuitaSoloLosRegistrosDeEsaEntidad) {
  Guarda(gProfes, 0, "se borra");
  Guarda(gProfes, 1, "queda");
  Guarda(gGrupos, 0, platform::cp1252("queda también"));
  // Planted by hand, because saving again would reuse the existing record. Index 5 is the last of
  // the six scanned.
  gComentarios[5].tipo = 'P';
  gComentarios[5].entidad = 0;
  BorraComentario(gProfes, 0);
  EXPECT_EQ(RegistrosDe('P', 0), 0);
  EXPECT_EQ(LeeComentario(gProfes, 0), 0);
  ASSERT_EQ(LeeComentario(gProfes, 1), 1);
  EXPECT_STREQ(gComentarioEntidad, "queda");
  ASSERT_EQ(LeeComentario(gGrupos, 0), 1);
  EXPECT_STREQ(gComentarioEntidad, platform::cp1252("queda también"));
}

// Record 6 is free, but it lies past the six scanned, so the text is dropped and no record is
// written.
TEST_F(ComentarioTest, SinRegistroLibreNoSeGuarda) {
  // Six entities give six records to scan; fill them with other comments.
  for (int i = 0; i < 6; ++i) {
    gComentarios[i].tipo = 'G';
    gComentarios[i].entidad = 100 + i;
  }
  Guarda(gProfes, 0, "no cabe");
  EXPECT_EQ(RegistrosDe('P', 0), 0);
}

// The text fills all kLongComentario characters without a terminator, and an unbounded string copy
// would run on past it. The read keeps kLongComentario - 1 characters and ends the string.
TEST_F(ComentarioTest, TextoSinFinSeCortaAlLeer) {
  gComentarios[0].tipo = 'G';
  gComentarios[0].entidad = 1;
  std::memset(gComentarios[0].texto, 'x', kLongComentario);
  ASSERT_EQ(LeeComentario(gGrupos, 1), 1);
  EXPECT_EQ(std::strlen(gComentarioEntidad), kLongComentario - 1u);
  EXPECT_EQ(LeeComentario(gGrupos, gMaxGrupos), 0) << "index out of range";
  EXPECT_EQ(LeeComentario(gEntidadVacia, 0), 0) << "not an entity array";
}

// An allocator that fails its n-th call.
int gLlamadasHastaFallo = 0;
// The count goes down before it is tested: 1 fails the first call, 3 lets two through. After that
// it is negative and later calls succeed, so exactly one call fails in each attempt.
void* FallaEnLaLlamadaN(std::size_t bytes) {
  if (--gLlamadasHastaFallo == 0) return nullptr;
  return std::calloc(1, bytes);
}

TEST(ReservaModelo, FalloDeMemoriaAvisaYNoDejaNada) {
  platform::RecordingUi ui;
  platform::ScopedUi instalada(&ui);
  FijaAsignadorModelo(FallaEnLaLlamadaN);
  // Each turn fails one allocation later than the turn before, until n passes the number of calls
  // ReservaModelo makes. So each point of failure is tried without knowing that number, and each
  // must give back what was obtained, leave the arrays null and show one message.
  for (int n = 1;; ++n) {
    gLlamadasHastaFallo = n;
    ui.clear();
    if (ReservaModelo() == 1) break;
    ASSERT_EQ(ui.messages().size(), 1u) << n;
    EXPECT_EQ(ui.messages()[0].text, "MEMORIA INSUFICIENTE EN RESERVAMODELO");
    EXPECT_EQ(gLineas, nullptr);
    EXPECT_EQ(gGrupos, nullptr);
    EXPECT_EQ(gSesiones, nullptr);
    ASSERT_LT(n, 100) << "the model should be complete long before";
  }
  EXPECT_TRUE(ui.messages().empty());
  // Takes the failing allocator out of the global hook, where it would otherwise stay for the
  // tests that follow.
  FijaAsignadorModelo(nullptr);
  LiberaModelo();
  LiberaModelo();  // freeing twice is harmless
}

// The fixtures' reset: whatever a test leaves in the settings and state of
// the model, the next one starts from the values the program starts with.
TEST(ModeloInicial, DevuelveCadaAjusteYEstadoAlDeArranque) {
  gNumDias = 3;
  gHorasDia = 9;
  std::fill(std::begin(gCortes), std::end(gCortes), 2);
  gMediasHoras = gDosMarcos = gProfIndet = gConexFlex = gMacrosPref = 1;
  gNumProfes = gNumLineas = gUltimaSesion = 7;
  gSesionActual = gSesionEditada = gSesionPoner = 4;
  gValidarDatos = gResolverClaves = 0;
  gPruebasCompletas = 1;
  gEstadoDocumento.SesionesRehechas();
  gReorganizarAutomat = 0;
  gVersionArchivo = 'X';
  gErroresAsig = 5;
  gTablaHoras[1][2].longInicio = 7;
  gSolapeMarcos[0][1][3][4] = 1;
  gConexionRedistribuir = gBloqueActual = 4;
  // The last elements of the long tables are the ones written, where a reset that stops early
  // would leave its trace.
  gNumeroProfe[gMaxProfes - 1] = 9;
  gCombinaciones[kFilasCombinaciones - 1].numMovimientos = 3;
  std::strcpy(gNombresDias[0], "LUNA");

  fixtures::RestauraModeloInicial();

  const int cortes[kNumCortes] = {};
  EXPECT_TRUE(std::equal(std::begin(gCortes), std::end(gCortes), std::begin(cortes)));
  // long long takes the ints, characters and bytes below in one table without narrowing.
  struct Caso {
    const char* nombre;
    long long valor, esperado;
  } casos[] = {
      {"gNumDias", gNumDias, kDiasPorDefecto},
      {"gHorasDia", gHorasDia, kHorasDiaPorDefecto},
      {"gMediasHoras", gMediasHoras, 0},
      {"gDosMarcos", gDosMarcos, 0},
      {"gProfIndet", gProfIndet, 0},
      {"gConexFlex", gConexFlex, 0},
      {"gMacrosPref", gMacrosPref, 0},
      {"gNumProfes", gNumProfes, 0},
      {"gNumLineas", gNumLineas, 0},
      {"gUltimaSesion", gUltimaSesion, 0},
      {"gSesionActual", gSesionActual, -1},
      {"gSesionEditada", gSesionEditada, -1},
      {"gSesionPoner", gSesionPoner, kSinPosicion},
      {"gValidarDatos", gValidarDatos, 1},
      {"gResolverClaves", gResolverClaves, 1},
      {"gPruebasCompletas", gPruebasCompletas, 0},
      {"gSesionesAlDia", gSesionesAlDia, 0},
      {"gReorganizarAutomat", gReorganizarAutomat, 1},
      {"gVersionArchivo", gVersionArchivo, kVersionRegenerada},
      {"gErroresAsig", gErroresAsig, 0},
      {"gTablaHoras[1][2].longInicio", gTablaHoras[1][2].longInicio, 0},
      {"gSolapeMarcos[0][1][3][4]", gSolapeMarcos[0][1][3][4], 0},
      {"gConexionRedistribuir", gConexionRedistribuir, kVacio},
      {"gBloqueActual", gBloqueActual, -1},
      {"gNumeroProfe[gMaxProfes - 1]", gNumeroProfe[gMaxProfes - 1], 0},
      {"gCombinaciones[kFilasCombinaciones - 1]", gCombinaciones[kFilasCombinaciones - 1].numMovimientos, 0},
  };
  for (const Caso& c : casos) EXPECT_EQ(c.valor, c.esperado) << c.nombre;
  EXPECT_STREQ(gNombresDias[0], "LUNES");
}

}  // namespace

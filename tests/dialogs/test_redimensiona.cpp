// The re-lay of every per-slot datum when the week changes shape.
#include "dialogs/redimensiona.h"

#include "engine/textoslibres.h"

#include "soporte_paragen.h"

namespace dialogos_prueba {
namespace {

using RedimensionaTest = DialogosTest;

TEST(PosicionRedimensionada, LlevaCadaMediaHoraASuDiaYHora) {
  struct Caso {
    int p, horasViejas, diasNuevos, horasNuevas, esperada;
  };
  const Caso casos[] = {
      {0, 6, 5, 5, 0},     {11, 6, 5, 5, -1},   // the sixth hour's second half is gone
      {10, 6, 5, 5, -1},   {12, 6, 5, 5, 10},   // Tuesday's first hour
      {13, 6, 5, 5, 11},   {59, 6, 5, 5, -1},   {48, 6, 4, 6, -1},  // Friday is gone
      {12, 6, 6, 7, 14},   {12, 5, 6, 6, 14},   {-1, 6, 5, 5, -1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.p);
    EXPECT_EQ(PosicionRedimensionada(c.p, c.horasViejas, c.diasNuevos, c.horasNuevas), c.esperada);
  }
}

TEST_F(RedimensionaTest, DeSeisACincoHorasReponeRejillasOcupacionLineasYTextos) {
  TEntidad& grupo = Entidad(gGrupos, gNumGrupos, 0);
  TEntidad& profe = Entidad(gProfes, gNumProfes, 2);
  TEntidad& aula = Entidad(gAulas, gNumAulas, 1);
  TLineaAsig& linea = Linea(3);
  std::fill(std::begin(grupo.cuadro), std::end(grupo.cuadro), '.');
  std::fill(std::begin(linea.cuadro), std::end(linea.cuadro), '.');
  grupo.cuadro[12] = 'x';  // Tuesday, first hour
  grupo.cuadro[10] = 'z';  // Monday, sixth hour: gone
  grupo.cuadro[279] = 'p';  // beyond the week: kept
  linea.cuadro[12] = 'x';
  profe.ocupacion[kRanurasMax + 13] = 7;  // frame 1, Tuesday, first hour's second half
  aula.ocupacion[5 * kRanurasMax + 24] = 9;  // sixth simultaneous use, Wednesday's first hour
  TTextoLibre& sexta = *DameTextoLibre(0);
  TTextoLibre& martes = *DameTextoLibre(gMaxTextosLibres - 1);  // beyond the count in use
  sexta.posicion = 10;
  martes.posicion = 14;

  Redimensiona(5, 5);

  EXPECT_EQ(gHorasDia, 6) << "the caller stores the new shape";
  EXPECT_EQ(grupo.cuadro[10], 'x');
  EXPECT_EQ(grupo.cuadro[12], '.');
  EXPECT_EQ(grupo.cuadro[279], 'p');
  EXPECT_EQ(std::count(grupo.cuadro, grupo.cuadro + 50, 'z'), 0);
  EXPECT_EQ(linea.cuadro[10], 'x');
  EXPECT_EQ(linea.cuadro[12], '.');
  EXPECT_EQ(profe.ocupacion[kRanurasMax + 11], 7);
  EXPECT_EQ(profe.ocupacion[kRanurasMax + 13], -1);
  EXPECT_EQ(aula.ocupacion[5 * kRanurasMax + 20], 9);
  EXPECT_EQ(sexta.posicion, -1);
  EXPECT_EQ(martes.posicion, 12);
}

// The search for a cell's text follows the texts to their new cells.
TEST_F(RedimensionaTest, LosTextosSeBuscanEnSuNuevaCelda) {
  Entidad(gProfes, gNumProfes, 2);
  TTextoLibre& martes = *DameTextoLibre(5);
  martes.posicion = 14;  // Tuesday's first hour, with six hours a day
  martes.profe = 2;
  Copia(martes.lineas[0], "Guardia");
  TextosLibresCambiados();
  ASSERT_EQ(BuscaTextoLibreEn(14, gProfes, 2), 5);

  Redimensiona(5, 5);

  EXPECT_EQ(BuscaTextoLibreEn(12, gProfes, 2), 5);
  EXPECT_EQ(BuscaTextoLibreEn(14, gProfes, 2), -1);
}

TEST_F(RedimensionaTest, UnDiaMasLlegaLibreYFueraDeRangoNadaCambia) {
  TEntidad& profe = Entidad(gProfes, gNumProfes, 0);
  std::fill(std::begin(profe.cuadro), std::end(profe.cuadro), 'x');
  Redimensiona(8, 6);
  Redimensiona(5, 0);
  EXPECT_EQ(std::count(profe.cuadro, profe.cuadro + kRanurasMax, 'x'), kRanurasMax);
  Redimensiona(6, 6);
  EXPECT_EQ(std::count(profe.cuadro, profe.cuadro + 60, 'x'), 60);
  EXPECT_EQ(std::count(profe.cuadro + 60, profe.cuadro + 72, '.'), 12);
  EXPECT_EQ(profe.cuadro[72], 'x');
}

}  // namespace
}  // namespace dialogos_prueba

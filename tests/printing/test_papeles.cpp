// The paper table: its rows as the dialogs list them and the sides a row
// gives in each orientation.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "printing/datos/papeles.h"

namespace {

// Checks the fixed paper table and the function that turns a row and an orientation into two
// sides. The table ends in a row of zeros that NumPapeles() leaves out, so valid rows run from 0
// to NumPapeles() - 1. Rows are found by position, so inserting or moving one breaks the numbers
// used here.
TEST(TablaPapelesTest, ListsTheRowsBeforeTheZeroRow) {
  EXPECT_EQ(NumPapeles(), kFilasTablaPapeles - 1);
  const TPapel& cierre = TablaPapeles[kFilasTablaPapeles - 1];
  EXPECT_EQ(cierre.Ancho, 0);
  EXPECT_EQ(cierre.Alto, 0);
  EXPECT_STREQ(cierre.Nombre, "");
}

TEST(TablaPapelesTest, NamesAreCp1252WithTheirSizes) {
  struct Case {
    int fila;
    const char* nombre;
    float ancho, alto;
  };
  const Case cases[] = {
      {0, "Definido por el usuario", 210, 210},
      {kPapelA4, "A4 210 \xD7 297", 210, 297},
      {38, "Cuartilla  160 \xD7 220", 160, 220},  // two blanks, as it always was
      {40, "Letter (Carta) 279 \xD7 216", 279, 216},
      {41, "Legal (Oficio) 356 \xD7 216", 356, 216},
      {42, "Tabloid 432 \xD7 279", 432, 279},
  };
  for (const Case& c : cases) {
    const TPapel& p = TablaPapeles[c.fila];
    EXPECT_EQ(std::string(p.Nombre), c.nombre) << c.fila;
    EXPECT_EQ(p.Ancho, c.ancho) << c.fila;
    EXPECT_EQ(p.Alto, c.alto) << c.fila;
  }
}

TEST(TablaPapelesTest, OnlyTheAmericanSizesStandLongSideFirst) {
  // The American sizes start at row 40. A4 is 210 by 297 and must not be wider than high, while
  // row 40 is 279 by 216.
  for (int fila = 1; fila < NumPapeles(); ++fila) {
    const TPapel& p = TablaPapeles[fila];
    EXPECT_LT(std::strlen(p.Nombre), kLongNombrePapel) << fila;
    EXPECT_EQ(p.Ancho > p.Alto, fila >= 40) << fila;
  }
}

// Orientation 1 swaps whatever the row holds, so row 40 turns from 279 by 216 into 216 by 279.
TEST(MedidasDePapelTest, LandscapeSwapsTheSidesAndOnlyRowsHaveSides) {
  struct Case {
    int fila, orientacion;
    float ancho, alto;
  };
  const Case cases[] = {
      {kPapelA4, 0, 210, 297},
      {kPapelA4, 1, 297, 210},
      {40, 0, 279, 216},
      {40, 1, 216, 279},
  };
  for (const Case& c : cases) {
    const auto m = MedidasDePapel(c.fila, c.orientacion);
    ASSERT_TRUE(m) << c.fila;
    EXPECT_EQ(m->Ancho, c.ancho) << c.fila << "/" << c.orientacion;
    EXPECT_EQ(m->Alto, c.alto) << c.fila << "/" << c.orientacion;
  }
  // The row of zeros, at index NumPapeles(), counts as outside the table.
  for (int fila : {-1, NumPapeles(), kMaxFilasPapel}) EXPECT_FALSE(MedidasDePapel(fila, 0)) << fila;
}

}  // namespace

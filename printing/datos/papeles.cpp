/*
 * Holds the paper sizes as constant rows and answers two questions about them. The row count is
 * found by scanning for the closing zero row, and the size lookup checks its index against that
 * count, so both agree on where the table ends.
 */
#include "printing/datos/papeles.h"

#include <utility>

// "\xD7" is always followed by a blank, so no hex digit joins the escape.
const TPapel TablaPapeles[kFilasTablaPapeles] = {
    {"Definido por el usuario", 210, 210},
    {"4A0 1682 \xD7 2378", 1682, 2378},
    {"2A0 1189 \xD7 1682", 1189, 1682},
    {"A0 841 \xD7 1189", 841, 1189},
    {"A1 594 \xD7 841", 594, 841},
    {"A2 420 \xD7 594", 420, 594},
    {"A3 297 \xD7 420", 297, 420},
    {"A4 210 \xD7 297", 210, 297},
    {"A5 148 \xD7 210", 148, 210},
    {"A6 105 \xD7 148", 105, 148},
    {"A7 74 \xD7 105", 74, 105},
    {"A8 52 \xD7 74", 52, 74},
    {"A9 37 \xD7 52", 37, 52},
    {"A10 26 \xD7 37", 26, 37},
    {"B0 1000 \xD7 1414", 1000, 1414},
    {"B1 707 \xD7 1000", 707, 1000},
    {"B2 500 \xD7 707", 500, 707},
    {"B3 353 \xD7 500", 353, 500},
    {"B4 250 \xD7 353", 250, 353},
    {"B5 176 \xD7 250", 176, 250},
    {"B6 125 \xD7 176", 125, 176},
    {"B7 88 \xD7 125", 88, 125},
    {"B8 62 \xD7 88", 62, 88},
    {"B9 44 \xD7 62", 44, 62},
    {"B10 31 \xD7 44", 31, 44},
    {"C0 917 \xD7 1297", 917, 1297},
    {"C1 648 \xD7 917", 648, 917},
    {"C2 458 \xD7 648", 458, 648},
    {"C3 324 \xD7 458", 324, 458},
    {"C4 229 \xD7 324", 229, 324},
    {"C5 162 \xD7 229", 162, 229},
    {"C6 114 \xD7 162", 114, 162},
    {"C7 81 \xD7 114", 81, 114},
    {"C8 57 \xD7 81", 57, 81},
    {"C9 40 \xD7 57", 40, 57},
    {"C10 28 \xD7 40", 28, 40},
    {"Pliego 320 \xD7 480", 320, 480},
    {"Folio 220 \xD7 320", 220, 320},
    {"Cuartilla  160 \xD7 220", 160, 220},
    {"Octavilla 110 \xD7 160", 110, 160},
    {"Letter (Carta) 279 \xD7 216", 279, 216},
    {"Legal (Oficio) 356 \xD7 216", 356, 216},
    {"Tabloid 432 \xD7 279", 432, 279},
    {"", 0, 0},
};

// Recounted on each call; with the rows above it gives 43, so valid indices run from 0 to 42. The
// two bounds are tested before the width, which keeps the scan inside the array even if no zero
// row stops it.
int NumPapeles() {
  int n = 0;
  while (n < kFilasTablaPapeles && n < kMaxFilasPapel && TablaPapeles[n].Ancho != 0) ++n;
  return n;
}

std::optional<MedidasPapel> MedidasDePapel(int fila, int orientacion) {
  // Row 43, the closing one, is refused here too, so a 0 by 0 size is never returned.
  if (fila < 0 || fila >= NumPapeles()) return std::nullopt;
  MedidasPapel m{TablaPapeles[fila].Ancho, TablaPapeles[fila].Alto};
  // Swaps the copy only: row 7 gives 297 by 210, while Letter, stored as 279 by 216, becomes 216
  // by 279. Values other than 1 keep the stored order.
  if (orientacion == 1) std::swap(m.Ancho, m.Alto);
  return m;
}

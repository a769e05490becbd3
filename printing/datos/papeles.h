#pragma once
// The paper sizes the print dialogs offer, as a table of data shared by the
// print options dialog and the reports.
//
// Guarantees: names are CP1252 bytes ("\xD7" is the multiplication sign) and
// end in their NUL; the table ends in a row of zeros; sizes are millimetres,
// width before height as the name gives them (the three American sizes
// stand long side first).
// Never: includes a GUI toolkit.

#include <cstddef>
#include <optional>

inline constexpr std::size_t kLongNombrePapel = 40;  // up to 39 characters and a NUL
inline constexpr int kMaxFilasPapel = 100;           // a reader never looks further
inline constexpr int kFilasTablaPapeles = 44;        // 43 sizes and the closing zero row
inline constexpr int kPapelDefinidoPorUsuario = 0;
inline constexpr int kPapelA4 = 7;

struct TPapel {
  char Nombre[kLongNombrePapel];
  float Ancho;  // mm
  float Alto;   // mm
};

extern const TPapel TablaPapeles[kFilasTablaPapeles];

// The rows offered: those before the first row of width 0, at most
// kMaxFilasPapel.
int NumPapeles();

struct MedidasPapel {
  float Ancho = 0;
  float Alto = 0;
};

// Width and height of row `fila` laid in `orientacion` (0 portrait; 1
// landscape, the row's two sides swapped); none when `fila` is not a row.
std::optional<MedidasPapel> MedidasDePapel(int fila, int orientacion);

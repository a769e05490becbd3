#include "engine/conexflex.h"

#include <algorithm>
#include <vector>

#include "engine/claves.h"
#include "engine/modelo.h"

int gColumnasMovibles[kRanurasMax];
int gEstadoConexFlex[kContadoresConexFlex];

namespace {

constexpr int kFilaMasProfunda = kContadoresConexFlex - 1;

bool LineaRealConexflex(int linea) { return linea >= 0 && linea < gMaxLineas; }

TConexion* FlexibleConMatriz(int c) {
  if (!ConexionFlexible(c) || !gConexiones[c].matriz) return nullptr;
  return &gConexiones[c];
}

TCeldaConex& CeldaConexflex(const TConexion& c, int fila, int columna) {
  return c.matriz[static_cast<std::ptrdiff_t>(fila) * c.columnas + columna];
}

bool ConLinea(const TCeldaConex& celda) { return LineaRealConexflex(celda.linea); }
bool Continua(const TCeldaConex& celda) {
  return ConLinea(celda) && celda.desplSegmento < celda.segmentos - 1;
}
bool ColocadaConexflex(const TCeldaConex& celda) { return celda.posicion > kSinPosicion; }

// The columns a rotation may touch: those of the matrix that fit the marks.
int ColumnasMarcables(const TConexion& c) { return std::clamp(c.columnas, 0, kRanurasMax); }

bool AlgunaFilaConexflex(const TConexion& c, int columna, bool (*prueba)(const TCeldaConex&)) {
  for (int r = 0; r < c.filas; ++r)
    if (prueba(CeldaConexflex(c, r, columna))) return true;
  return false;
}

// One past the last column that holds a real line in any row.
int ColumnasUsadas(const TConexion& c) {
  for (int k = ColumnasMarcables(c) - 1; k >= 0; --k)
    if (AlgunaFilaConexflex(c, k, ConLinea)) return k + 1;
  return 0;
}

// Marks as fixed every column with a placed segment; returns how many of the
// used columns may move.
int MarcaColumnasMovibles(const TConexion& c) {
  std::fill(std::begin(gColumnasMovibles), std::end(gColumnasMovibles), 1);
  const int usadas = ColumnasUsadas(c);
  int fijas = 0;
  for (int k = 0; k < ColumnasMarcables(c); ++k) {
    if (!AlgunaFilaConexflex(c, k, ColocadaConexflex)) continue;
    gColumnasMovibles[k] = 0;
    if (k < usadas) ++fijas;
  }
  return usadas - fijas;
}

std::vector<int> ColumnasMovibles(const TConexion& c, int hasta) {
  std::vector<int> columnas;
  for (int k = 0; k < std::min(hasta, ColumnasMarcables(c)); ++k)
    if (gColumnasMovibles[k]) columnas.push_back(k);
  return columnas;
}

// In some movable column the two rows hold partners of one normal connection.
bool Enlazadas(const TConexion& c, int f1, int f2, const std::vector<int>& movibles) {
  for (int k : movibles) {
    const TCeldaConex& a = CeldaConexflex(c, f1, k);
    const TCeldaConex& b = CeldaConexflex(c, f2, k);
    if (ConLinea(a) && ConLinea(b) && a.conexion != kVacio && a.conexion == b.conexion)
      return true;
  }
  return false;
}

// Every cell of a movable column moves one movable column towards the first;
// the first goes to the last.
void RotaUnaColumna(const TConexion& c, int fila, const std::vector<int>& movibles) {
  if (movibles.size() < 2) return;
  const TCeldaConex primera = CeldaConexflex(c, fila, movibles.front());
  for (std::size_t i = 0; i + 1 < movibles.size(); ++i)
    CeldaConexflex(c, fila, movibles[i]) = CeldaConexflex(c, fila, movibles[i + 1]);
  CeldaConexflex(c, fila, movibles.back()) = primera;
}

// Cells a at column e and b at e + 1 of one row leave a session cut or
// misplaced: it starts before the first column, runs past the last used one,
// or its block is broken or was already placed.
bool SesionRota(const TCeldaConex& a, const TCeldaConex& b, int e, int usadas) {
  if (e == 0 && a.desplSegmento > 0) return true;
  if (e == usadas - 2 && b.desplSegmento < b.segmentos - 1) return true;
  if (a.numBloque == kVacio) return false;
  if (b.numBloque == a.numBloque && b.desplSegmento != a.desplSegmento + 1) return true;
  if (b.numBloque != a.numBloque && a.desplSegmento < a.segmentos - 1) return true;
  return ColocadaConexflex(a);
}

bool CortaSesiones(const TConexion& c, int r, const std::vector<int>& filas, int usadas) {
  for (int e = 0; e < usadas - 1; ++e) {
    if (!ConLinea(CeldaConexflex(c, r, e))) continue;
    for (int fila : filas) {
      const TCeldaConex& a = CeldaConexflex(c, fila, e);
      const TCeldaConex& b = CeldaConexflex(c, fila, e + 1);
      if (!ConLinea(a) || !ConLinea(b) || (a.segmentos == 1 && b.segmentos == 1)) continue;
      if (SesionRota(a, b, e, usadas)) return true;
    }
  }
  return false;
}

bool ChocaAlguna(int conexion, const TConexion& c, const std::vector<int>& filas, int usadas) {
  for (int fila : filas)
    for (int k = 0; k < usadas; ++k) {
      const TCeldaConex& celda = CeldaConexflex(c, fila, k);
      if (ConLinea(celda) && ConflictoColumnaConex(conexion, celda.linea, k)) return true;
    }
  return false;
}

// Advances rows fila..profunda like an odometer, the deepest first; true when
// a rotation produced a new arrangement.
bool Avanza(int conexion, int fila, int profunda, int movibles) {
  int& contador = gEstadoConexFlex[fila];
  while (contador < movibles) {
    if (fila < profunda) {
      if (Avanza(conexion, fila + 1, profunda, movibles)) return true;
      std::fill(gEstadoConexFlex + fila + 1, gEstadoConexFlex + profunda + 1, 0);
    }
    const int rotaciones = RotaFilaConexFlex(conexion, fila);
    if (rotaciones <= 0) {
      contador = movibles;  // nothing can turn this row
      break;
    }
    contador += rotaciones;
    if (rotaciones < movibles) return true;
  }
  return false;
}

// A block runs on while some row's session continues into the next column.
void RenumeraBloques(const TConexion& c) {
  int bloque = 1;
  for (int k = 0; k < c.columnas; ++k) {
    CeldaConexflex(c, c.filas, k).longitud = static_cast<std::uint8_t>(bloque);
    if (!AlgunaFilaConexflex(c, k, Continua)) ++bloque;
  }
}

}  // namespace

int RedistribuyeConexFlex(int c) {
  const TConexion* conexion = FlexibleConMatriz(c);
  if (!conexion) return 0;
  const int movibles = MarcaColumnasMovibles(*conexion);
  if (conexion->filas < 2) return 0;
  const int profunda = std::min(conexion->filas - 1, kFilaMasProfunda);
  const bool nueva = Avanza(c, 1, profunda, movibles);
  RenumeraBloques(*conexion);
  return nueva ? 1 : 0;
}

int RotaFilaConexFlex(int c, int r) {
  const TConexion* conexion = FlexibleConMatriz(c);
  if (!conexion || r < 0 || r >= conexion->filas) return 0;
  const int usadas = ColumnasUsadas(*conexion);
  const std::vector<int> movibles = ColumnasMovibles(*conexion, usadas);
  std::vector<int> filas{r};
  for (int f = 0; f < conexion->filas; ++f) {
    if (f == r || !Enlazadas(*conexion, f, r, movibles)) continue;
    if (f < r) return usadas;  // the row above turns them together
    filas.push_back(f);
  }
  int rotaciones = 0;
  do {
    for (int fila : filas) RotaUnaColumna(*conexion, fila, movibles);
    ++rotaciones;
  } while (rotaciones < usadas && (CortaSesiones(*conexion, r, filas, usadas) ||
                                   ChocaAlguna(c, *conexion, filas, usadas)));
  return rotaciones;
}

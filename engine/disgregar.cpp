/*
 * Breaks sessions of several segments into loose one-segment pieces. DisgregarSesion picks the
 * path: a session of a normal connection takes its whole connection with it, one in no connection
 * only its own ring of siguiente links. Either path collects and checks its members before
 * writing, so a broken ring or column leaves every session as it was. The document is told of a
 * changed solution only after a successful split.
 */
#include "engine/disgregar.h"

#include <algorithm>
#include <vector>

#include "engine/modelo.h"

namespace {

bool EsIndiceSesion(int i) { return i >= 0 && i <= gUltimaSesion && i < gMaxSesiones; }

// Leaves siguiente alone, because the two callers link the pieces differently.
void MarcaPiezaSuelta(TSesion& s) {
  s.desplSegmento = 0;
  s.segmentos = 1;
  s.numBloque = kVacio;
  s.desplBloque = 0;
  s.disgregada = 1;
}

// The members of a's ring in link order, a first; empty when a link leaves
// the list or the walk meets a member twice before coming back to a.
std::vector<int> MiembrosDelAnillo(int a) {
  std::vector<int> miembros;
  std::vector<char> visto(static_cast<std::size_t>(gUltimaSesion) + 1, 0);
  int i = a;
  do {
    // The range test must come first, since it also guards the index into visto. With links 4 -> 5
    // -> 6 -> 5, the second 5 is already seen and the result is empty.
    if (!EsIndiceSesion(i) || visto[static_cast<std::size_t>(i)]) return {};
    visto[static_cast<std::size_t>(i)] = 1;
    miembros.push_back(i);
    i = gSesiones[i].siguiente;
  } while (i != a);
  return miembros;
}

ResultadoDisgregar DisgregaSencilla(int a) {
  const std::vector<int> miembros = MiembrosDelAnillo(a);
  if (miembros.empty()) return ResultadoDisgregar::AnilloAbierto;
  for (int i : miembros) {
    MarcaPiezaSuelta(gSesiones[i]);
    // Each piece becomes a ring of one; the old links are no longer needed, as miembros was
    // gathered beforehand.
    gSesiones[i].siguiente = i;
  }
  return ResultadoDisgregar::Disgregada;
}

// The sessions of connection n by matrix column, each column ordered by
// row; empty when a column does not hold every row 0..filas - 1 exactly once.
std::vector<std::vector<int>> ColumnasDeLaConexion(int n) {
  const TConexion& c = gConexiones[n];
  if (c.filas <= 0 || c.columnas <= 0) return {};
  std::vector<std::vector<int>> columnas(static_cast<std::size_t>(c.columnas));
  for (int i = 0; i <= gUltimaSesion; ++i) {
    const TSesion& s = gSesiones[i];
    if (s.NCON != n) continue;
    if (s.columnaMatriz >= c.columnas || s.filaMatriz >= c.filas) return {};
    columnas[s.columnaMatriz].push_back(i);
  }
  for (auto& columna : columnas) {
    std::sort(columna.begin(), columna.end(),
              [](int x, int y) { return gSesiones[x].filaMatriz < gSesiones[y].filaMatriz; });
    // A column without sessions is accepted and stays empty, so only partly filled columns are
    // refused.
    if (columna.empty()) continue;
    // The size alone does not prove the rows: with three rows, 0, 1, 1 has the right size but
    // fails below at index 2.
    if (static_cast<int>(columna.size()) != c.filas) return {};
    for (int fila = 0; fila < c.filas; ++fila)
      if (gSesiones[columna[static_cast<std::size_t>(fila)]].filaMatriz != fila) return {};
  }
  return columnas;
}

// The matrix cell that mirrors session s's pieces, or null.
TCeldaConex* CeldaDeLaSesion(const TSesion& s) {
  // The flexible connection wins over the normal one when the session has both.
  if (EsConexion(s.NCONFLEX)) return DameCeldaConex(s.NCONFLEX, s.filaMatriz, s.columnaMatriz);
  if (s.linea == kVacio) return nullptr;
  return DameCeldaConex(s.NCON, s.filaMatriz, s.columnaMatriz);
}

void CopiaPiezasACelda(const TSesion& s, CeldasDisgregadas celdas) {
  // Without ConBloque only the normal connection's cell is updated, and its desplBloque keeps its
  // old value.
  TCeldaConex* celda = celdas == CeldasDisgregadas::ConBloque ? CeldaDeLaSesion(s)
                       : s.linea == kVacio                    ? nullptr
                                                              : DameCeldaConex(s.NCON, s.filaMatriz, s.columnaMatriz);
  if (!celda) return;
  celda->desplSegmento = s.desplSegmento;
  celda->segmentos = s.segmentos;
  if (celdas == CeldasDisgregadas::ConBloque) celda->desplBloque = s.desplBloque;
}

ResultadoDisgregar DisgregaConexion(int n, CeldasDisgregadas celdas) {
  const std::vector<std::vector<int>> columnas = ColumnasDeLaConexion(n);
  if (columnas.empty()) return ResultadoDisgregar::ColumnaRota;
  for (const auto& columna : columnas) {
    // Each row links to the row above it, row 0 to the last: one closed ring.
    const std::size_t filas = columna.size();
    for (std::size_t f = 0; f < filas; ++f) {
      TSesion& s = gSesiones[columna[f]];
      MarcaPiezaSuelta(s);
      // Adding filas before subtracting keeps the unsigned index from wrapping at f = 0. With
      // three rows, 0 links to 2, 1 to 0 and 2 to 1; a single row links to itself.
      s.siguiente = columna[(f + filas - 1) % filas];
      CopiaPiezasACelda(s, celdas);
    }
  }
  return ResultadoDisgregar::Disgregada;
}

}  // namespace

ResultadoDisgregar DisgregarSesion(int a, CeldasDisgregadas celdas) {
  if (!gSesiones || !EsIndiceSesion(a)) return ResultadoDisgregar::SinCambios;
  const TSesion& s = gSesiones[a];
  ResultadoDisgregar r = ResultadoDisgregar::SinCambios;
  if (EsConexion(s.NCON) && gConexiones)
    r = DisgregaConexion(s.NCON, celdas);
  else if (!EsConexion(s.NCONFLEX))
    r = DisgregaSencilla(a);
  if (r == ResultadoDisgregar::Disgregada) gEstadoDocumento.CambioDeSolucion();
  return r;
}

// SinCambios and Disgregada give an empty text.
const char* TextoResultadoDisgregar(ResultadoDisgregar r) {
  switch (r) {
    case ResultadoDisgregar::AnilloAbierto:
      return "No se puede disgregar la sesi\xF3n: sus piezas no forman un anillo cerrado.";
    case ResultadoDisgregar::ColumnaRota:
      return "No se puede disgregar la sesi\xF3n: las sesiones de su conexi\xF3n no ocupan cada fila de "
             "cada columna una sola vez.";
    default:
      return "";
  }
}

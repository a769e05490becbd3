// Another arrangement of a flexible connection after a ring of it could not
// be placed: the matrix is rearranged and the connection's sessions are
// rewritten column by column in the new order, in the indices they held.
//
// The rewrite keeps the session list and the occupancy grids consistent: it
// is refused (the sessions are left as they were, and the next arrangement
// is tried) when the new layout would need another number of sessions, or
// would move a placed session to another index, since the grids name
// sessions by index. When no try changes the failing ring's column, the
// matrix goes back to the arrangement the sessions follow.

#include <algorithm>
#include <vector>

#include "engine/anillos_ambito.h"
#include "engine/conexflex.h"
#include "engine/modelo.h"
#include "generation/acceso_modelo.h"
#include "generation/ajustes.h"
#include "generation/intenta.h"

namespace {

using gen::EsReal;
using gen::Sesion;

constexpr int kMaxIntentosConexFlex = 6;
constexpr const char* kModoPonerTodas = "PonerTodas";

bool EsLinea(int l) { return l >= 0 && l < gMaxLineas; }

// The connection's sessions: the lowest index and how many, in consecutive
// indices. False when they are not consecutive or one has a block number.
struct TramoConexflexReintento {
  int primera = kSinPosicion, cuenta = 0;
};

bool SesionesDe(int n, TramoConexflexReintento& t) {
  for (int i = 0; i <= UltimaSesionValida(); ++i) {
    const TSesion& s = gSesiones[i];
    if (s.NCONFLEX != n) continue;
    if (EsReal(s) && s.numBloque != kVacio) return false;
    if (t.primera < 0) t.primera = i;
    if (i != t.primera + t.cuenta) return false;
    ++t.cuenta;
  }
  return t.cuenta > 0;
}

// Each real session back into the cell its row and column name.
void EscribeEnCeldas(int n, const TramoConexflexReintento& t) {
  for (int i = t.primera; i < t.primera + t.cuenta; ++i) {
    const TSesion& s = gSesiones[i];
    TCeldaConex* c = EsReal(s) ? DameCeldaConex(n, s.filaMatriz, s.columnaMatriz) : nullptr;
    if (!c || s.filaMatriz >= gConexiones[n].filas) continue;
    *c = {s.linea, s.longitud, s.desplSegmento, s.segmentos, s.desplBloque,
          c->conexion, s.numBloque, s.posicion, i};
  }
}

bool ColumnaConLinea(int n, int columna) {
  for (int f = 0; f < gConexiones[n].filas; ++f) {
    const TCeldaConex* c = DameCeldaConex(n, f, columna);
    if (c && EsLinea(c->linea)) return true;
  }
  return false;
}

TSesion Relleno(int n, const std::vector<TSesion>& copia) {
  const auto hueco = std::find_if(copia.begin(), copia.end(), [](const TSesion& s) { return !EsReal(s); });
  TSesion r = hueco != copia.end() ? *hueco : gSesiones[gMaxSesiones];
  r.linea = r.asig = r.grupo = r.profe = r.profeElegido = r.profeElegidoGuardado = kVacio;
  r.aula = r.aulaElegida = r.aulaElegidaGuardada = kVacio;
  r.grupoReasig = r.profeReasig = r.aulaReasig = kVacio;
  r.posicion = kSinPosicion;
  r.flags = 0;
  r.NCONFLEX = static_cast<std::int16_t>(n);
  return r;
}

// The sessions in the matrix's new order, one ring per column; false when
// they do not fit the indices held before.
bool Reescribe(int n, const TramoConexflexReintento& t, const std::vector<TSesion>& copia) {
  const TConexion& cx = gConexiones[n];
  const TSesion relleno = Relleno(n, copia);
  int i = t.primera;
  for (int col = 0; col < cx.columnas; ++col) {
    if (!ColumnaConLinea(n, col)) continue;
    const int base = i;
    for (int f = 0; f < cx.filas; ++f, ++i) {
      if (i >= t.primera + t.cuenta) return false;
      const TCeldaConex* c = DameCeldaConex(n, f, col);
      const int de = c && EsLinea(c->linea) ? c->sesion - t.primera : -1;
      if (c && EsLinea(c->linea) && (de < 0 || de >= t.cuenta)) return false;
      TSesion s = de >= 0 ? copia[static_cast<std::size_t>(de)] : relleno;
      const bool colocada = s.posicion >= 0 || copia[static_cast<std::size_t>(i - t.primera)].posicion >= 0;
      if (colocada && de != i - t.primera) return false;
      s.filaMatriz = static_cast<std::uint8_t>(f);
      s.columnaMatriz = static_cast<std::uint8_t>(col);
      s.siguiente = f == 0 ? base + cx.filas - 1 : i - 1;
      gSesiones[i] = s;
    }
  }
  return i == t.primera + t.cuenta;
}

bool CambiaColumna(int sesion, int filas, const TramoConexflexReintento& t, const std::vector<TSesion>& copia) {
  for (int f = 0; f < filas; ++f) {
    const int i = sesion - f;
    if (i < t.primera || i >= t.primera + t.cuenta) break;
    const TSesion& antes = copia[static_cast<std::size_t>(i - t.primera)];
    if (gSesiones[i].linea != antes.linea || gSesiones[i].desplSegmento != antes.desplSegmento) return true;
  }
  return false;
}

}  // namespace

int ReintentaConexFlex(int sesion) {
  const TSesion* s = Sesion(sesion);
  if (gModoGeneracion != kModoPonerTodas || !s || !gConexiones) return 0;
  const int n = s->NCONFLEX;
  if (n <= 0 || n >= gMaxConexiones) return 0;
  TConexion& cx = gConexiones[n];
  if (cx.tipo != TConexion::kFlexible || !cx.matriz || cx.filas < 1) return 0;
  TramoConexflexReintento t;
  if (!SesionesDe(n, t)) return 0;
  EscribeEnCeldas(n, t);
  const std::size_t celdas = static_cast<std::size_t>(cx.filas + 1) * static_cast<std::size_t>(cx.columnas);
  // The arrangement the sessions follow. A refused rewrite leaves the matrix
  // one arrangement ahead of them, so that the next try moves on from there;
  // the cells still name the sessions' indices, which did not change.
  std::vector<TCeldaConex> seguida(cx.matriz, cx.matriz + celdas);
  for (int intento = 0; intento < kMaxIntentosConexFlex; ++intento) {
    if (RedistribuyeConexFlex(n) == 0) break;
    const std::vector<TSesion> copia(gSesiones + t.primera, gSesiones + t.primera + t.cuenta);
    const bool reescrita = Reescribe(n, t, copia);
    if (!reescrita) std::copy(copia.begin(), copia.end(), gSesiones + t.primera);
    // The connection's sessions and their ring links were written: what a
    // search scope kept about its rings no longer holds.
    OlvidaAnillosGuardados();
    if (!reescrita) continue;
    seguida.assign(cx.matriz, cx.matriz + celdas);
    if (CambiaColumna(sesion, cx.filas, t, copia)) return 1;
  }
  std::copy(seguida.begin(), seguida.end(), cx.matriz);
  return 0;
}

#include "generation/aulas.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/cadenas.h"
#include "engine/disponibilidad.h"
#include "engine/modelo.h"
#include "generation/anillo.h"

namespace {

using gen::AulaEnUso;
using gen::ProfeEnUso;

constexpr int kLibre = -1;
constexpr int kNumAbrevAula = 5;

// ---- the rooms each line's abbreviations match ----

// What a room's match depends on.
struct HuellaAula {
  std::int32_t id;
  char abrev[kLongAbrev];
};

struct CasanLinea {
  bool hecha = false;
  char aula[kNumAbrevAula][kLongAbrev];
  std::vector<int> aulas;
};

struct CacheCasan {
  std::vector<HuellaAula> huellas;
  std::vector<CasanLinea> lineas;
};

CacheCasan& Cache() {
  static CacheCasan cache;
  return cache;
}

int AulasContadas() { return std::clamp(gNumAulas, 0, gMaxAulas); }

// Forgets every line's match when a room's identifier or abbreviation (or
// their number) changed since the matches were made.
void CompruebaHuellas(CacheCasan& cache) {
  const auto n = static_cast<std::size_t>(AulasContadas());
  bool iguales = cache.huellas.size() == n;
  for (std::size_t r = 0; iguales && r < n; ++r)
    iguales = cache.huellas[r].id == gAulas[r].ID &&
              std::memcmp(cache.huellas[r].abrev, gAulas[r].ABREV, kLongAbrev) == 0;
  if (iguales) return;
  cache.huellas.resize(n);
  for (std::size_t r = 0; r < n; ++r) {
    cache.huellas[r].id = gAulas[r].ID;
    std::memcpy(cache.huellas[r].abrev, gAulas[r].ABREV, kLongAbrev);
  }
  for (CasanLinea& l : cache.lineas) l.hecha = false;
}

void Empareja(const TLineaAsig& linea, CasanLinea& casan) {
  casan.aulas.clear();
  for (int r = 0; r < AulasContadas(); ++r) {
    if (gAulas[r].ID == kVacio) continue;
    for (int k = 0; k < kNumAbrevAula; ++k)
      if (linea.AULA[k][0] != '\0' && ComparaComodin(linea.AULA[k], gAulas[r].ABREV, 0)) casan.aulas.push_back(r);
  }
  std::memcpy(casan.aula, linea.AULA, sizeof casan.aula);
  casan.hecha = true;
}

// The teacher of a member: its line teacher when in use, else its chosen one.
int ProfeConocido(const TSesion& s) {
  if (ProfeEnUso(s.profe)) return s.profe;
  if (ProfeEnUso(s.profeElegido)) return s.profeElegido;
  return kVacio;
}

// Whether another member of the ring keeps the room from the session.
bool OtroMiembroLaUsa(const TSesion& sesion, int aula) {
  const int profe = ProfeConocido(sesion);
  bool usada = false;
  gen::RecorreAnillo(sesion.siguiente, [&](int, const TSesion& m) {
    if (&m == &sesion) return true;
    const bool elegida = m.aulaElegida == aula || m.aulaReasig == aula;
    const int suyo = ProfeConocido(m);
    const bool otroProfe = suyo == kVacio || suyo != profe;
    if ((elegida && m.columnaMatriz == sesion.columnaMatriz && otroProfe) || m.aula == aula)
      usada = true;
    return !usada;
  });
  return usada;
}

// Whether every usable layer of the room is taken at some slot of the run.
bool Llena(const TEntidad& aula, int a, int n, int longitud) {
  const int capas = std::min(CapacidadAula(aula.cuadro, a, longitud), kCapasAula);
  for (int m = 0; m < n; ++m) {
    bool libre = false;
    for (int k = 0; k < capas && !libre; ++k) {
      const std::int32_t* celda = gen::Celda(aula.ocupacion, kCapasAula, k, a + m);
      libre = celda && *celda == kSinPosicion;
    }
    if (!libre) return true;
  }
  return false;
}

bool Descartada(const TSesion& sesion, int aula, int a, int n) {
  const TEntidad* registro = AulaEnUso(aula);
  if (!registro) return true;
  return OtroMiembroLaUsa(sesion, aula) || Llena(*registro, a, n, sesion.longitud);
}

}  // namespace

int AulaElegidaDeLaLinea(int linea) {
  if (!gSesiones) return kLibre;
  const int ultima = std::min(gUltimaSesion, gMaxSesiones - 1);
  for (int i = 0; i <= ultima; ++i) {
    const TSesion& s = gSesiones[i];
    if (s.linea == linea && s.posicion >= 0 && AulaEnUso(s.aulaElegida)) return s.aulaElegida;
  }
  return kLibre;
}

int AulasPosibles(const TSesion& sesion, int a, int n, int* lista) {
  const bool alternativas = sesion.aula == kIndeterminado && DameLinea(sesion.linea);
  return AulasPosiblesConElegida(sesion, a, n, lista, alternativas ? AulaElegidaDeLaLinea(sesion.linea) : kLibre);
}

int AulasPosiblesConElegida(const TSesion& sesion, int a, int n, int* lista, int elegida) {
  std::fill(lista, lista + kMaxAulasPosibles, kLibre);
  if (sesion.aula != kIndeterminado) return 0;
  const TLineaAsig* linea = DameLinea(sesion.linea);
  if (!linea) return 0;
  int cuenta = 0;
  if (elegida != kLibre) lista[cuenta++] = elegida;
  for (int r : AulasQueCasan(sesion.linea)) {
    if (cuenta >= kMaxAulasPosibles) break;
    lista[cuenta++] = r;
  }
  for (int i = 0; i < cuenta; ++i) {
    if (lista[i] == kLibre) continue;
    if (i > 0 && lista[i] == lista[0]) lista[i] = kLibre;
    else if (Descartada(sesion, lista[i], a, n)) lista[i] = kLibre;
  }
  return cuenta;
}

const std::vector<int>& AulasQueCasan(int linea) {
  static const std::vector<int> kNinguna;
  const TLineaAsig* l = DameLinea(linea);
  if (!l || !gAulas) return kNinguna;
  CacheCasan& cache = Cache();
  CompruebaHuellas(cache);
  const auto i = static_cast<std::size_t>(linea);
  if (cache.lineas.size() <= i) cache.lineas.resize(static_cast<std::size_t>(std::max(gNumLineas, linea + 1)));
  CasanLinea& casan = cache.lineas[i];
  if (!casan.hecha || std::memcmp(casan.aula, l->AULA, sizeof casan.aula) != 0) Empareja(*l, casan);
  return casan.aulas;
}

#include "generation/aulas.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/ambito.h"
#include "engine/cadenas.h"
#include "engine/disponibilidad.h"
#include "engine/modelo.h"
#include "generation/acceso_modelo.h"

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
  std::uint64_t ambito = 0;  // the search scope the fingerprints were checked in
};

CacheCasan& Cache() {
  static CacheCasan cache;
  return cache;
}

int AulasContadas() { return std::clamp(gNumAulas, 0, gMaxAulas); }

// Forgets every line's match when a room's identifier or abbreviation (or
// their number) changed since the matches were made.
void CompruebaHuellas(CacheCasan& cache) {
  // Rooms stay as they are during a search: one check serves it whole.
  if (AmbitoAbierto() != 0 && cache.ambito == AmbitoAbierto()) return;
  cache.ambito = AmbitoAbierto();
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

// ---- the sessions of each line ----

// The sessions of every line, in index order, gathered once per search
// scope (a session's line stays as it is during a search): the lists one
// after the other in indices, line l's from inicio[l] to inicio[l + 1].
struct SesionesDeLineas {
  std::uint64_t ambito = 0;
  int lineas = 0;  // lines listed: 0 .. lineas - 1
  int inicio[gMaxLineas + 1] = {};
  int indices[gMaxSesiones] = {};
};

SesionesDeLineas& PorLinea() {
  static SesionesDeLineas tabla;
  return tabla;
}

int LineaListada(int i) {
  const int l = gSesiones[i].linea;
  return l >= 0 && l < gMaxLineas ? l : kLibre;
}

// A counting sort of the sessions by line.
void ReuneSesiones(SesionesDeLineas& t) {
  const int ultima = UltimaSesionValida();
  t.lineas = 0;
  for (int i = 0; i <= ultima; ++i) t.lineas = std::max(t.lineas, LineaListada(i) + 1);
  // First inicio[l + 1] counts line l's sessions; summed, it is where line
  // l + 1 starts.
  std::fill_n(t.inicio, t.lineas + 1, 0);
  for (int i = 0; i <= ultima; ++i)
    if (LineaListada(i) != kLibre) ++t.inicio[LineaListada(i) + 1];
  for (int l = 0; l < t.lineas; ++l) t.inicio[l + 1] += t.inicio[l];
  // Each session takes its line's next place, which moves each line's
  // start on to the next line's; they are moved back after.
  for (int i = 0; i <= ultima; ++i)
    if (LineaListada(i) != kLibre) t.indices[t.inicio[LineaListada(i)]++] = i;
  for (int l = t.lineas; l > 0; --l) t.inicio[l] = t.inicio[l - 1];
  t.inicio[0] = 0;
  t.ambito = AmbitoAbierto();
}

// The first session of the line, in index order, that cumple accepts; -1
// when none does.
template <typename F>
int PrimeraDeLaLinea(int linea, F cumple) {
  if (AmbitoAbierto() == 0 || linea < 0 || linea >= gMaxLineas) {
    for (int i = 0; i <= UltimaSesionValida(); ++i)
      if (gSesiones[i].linea == linea && cumple(gSesiones[i])) return i;
    return kLibre;
  }
  SesionesDeLineas& t = PorLinea();
  if (t.ambito != AmbitoAbierto()) ReuneSesiones(t);
  if (linea >= t.lineas) return kLibre;
  for (int k = t.inicio[linea]; k < t.inicio[linea + 1]; ++k)
    if (cumple(gSesiones[t.indices[k]])) return t.indices[k];
  return kLibre;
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
  const int i = PrimeraDeLaLinea(linea, [](const TSesion& s) { return s.posicion >= 0 && AulaEnUso(s.aulaElegida); });
  return i == kLibre ? kLibre : gSesiones[i].aulaElegida;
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

#include "generation/aulas.h"

#include <algorithm>

#include "engine/cadenas.h"
#include "engine/disponibilidad.h"
#include "engine/modelo.h"
#include "generation/anillo.h"

namespace {

using gen::AulaEnUso;
using gen::ProfeEnUso;

constexpr int kLibre = -1;
constexpr int kNumAbrevAula = 5;

// The room already chosen by the first placed session of the same line.
int AulaElegidaDeLaLinea(int linea) {
  const int ultima = std::min(gUltimaSesion, gMaxSesiones - 1);
  for (int i = 0; i <= ultima; ++i) {
    const TSesion& s = gSesiones[i];
    if (s.linea == linea && s.posicion >= 0 && AulaEnUso(s.aulaElegida)) return s.aulaElegida;
  }
  return kLibre;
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

int AulasPosibles(const TSesion& sesion, int a, int n, int* lista) {
  std::fill(lista, lista + kMaxAulasPosibles, kLibre);
  if (sesion.aula != kIndeterminado) return 0;
  const TLineaAsig* linea = DameLinea(sesion.linea);
  if (!linea) return 0;
  int cuenta = 0;
  const int elegida = AulaElegidaDeLaLinea(sesion.linea);
  if (elegida != kLibre) lista[cuenta++] = elegida;
  const int aulas = std::min(gNumAulas, gMaxAulas);
  for (int r = 0; r < aulas && cuenta < kMaxAulasPosibles; ++r) {
    if (gAulas[r].ID == kVacio) continue;
    for (int k = 0; k < kNumAbrevAula && cuenta < kMaxAulasPosibles; ++k)
      if (linea->AULA[k][0] != '\0' && ComparaComodin(linea->AULA[k], gAulas[r].ABREV, 0))
        lista[cuenta++] = r;
  }
  for (int i = 0; i < cuenta; ++i) {
    if (lista[i] == kLibre) continue;
    if (i > 0 && lista[i] == lista[0]) lista[i] = kLibre;
    else if (Descartada(sesion, lista[i], a, n)) lista[i] = kLibre;
  }
  return cuenta;
}

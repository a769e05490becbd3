#include "generation/intenta.h"

#include <cstring>

#include "engine/conexflex.h"
#include "engine/grupos_usados.h"
#include "engine/modelo.h"
#include "engine/ocupacion.h"
#include "generation/acceso_modelo.h"
#include "generation/ajustes.h"
#include "generation/coloca.h"
#include "generation/dialogo.h"
#include "generation/evaluacion.h"

namespace {

using gen::EsClave;
using gen::EsReal;
using gen::RecorreAnillo;
using gen::Sesion;

struct Par {
  int sesion, posicion;
};

// Any real member of a's ring for which visita is true.
template <typename F>
bool AlgunMiembro(int a, F visita) {
  bool hay = false;
  RecorreAnillo(a, [&](int i, TSesion& m) {
    hay = EsReal(m) && visita(i, m);
    return !hay;
  });
  return hay;
}

template <typename F>
void CadaMiembroReal(int a, F visita) {
  RecorreAnillo(a, [&](int i, TSesion& m) {
    if (EsReal(m)) visita(i, m);
    return true;
  });
}

bool EsComodin(const TSesion& m) { return m.profe == kIndeterminado; }

bool NecesitaProfe(int a) {
  return AlgunMiembro(a, [](int, const TSesion& m) {
    return EsComodin(m) && !EsClave(m.profeElegido) && !EsClave(m.profeReasig);
  });
}

bool TieneConexFlexIntenta(const TSesion& s) { return s.NCONFLEX > 0 && s.NCONFLEX < gMaxConexiones; }

// Step of the start: every room chosen among alternatives is chosen anew,
// and so is every '*' teacher in a placing run.
void OlvidaElegidos(int a) {
  CadaMiembroReal(a, [](int, TSesion& m) {
    m.aulaElegida = kVacio;
    if (gModoPoner) m.profeElegido = kVacio;
  });
}

void DaProfeALinea(int linea, int profe, bool soloSinColocar) {
  for (int i = 0; i <= UltimaSesionValida(); ++i) {
    TSesion& s = gSesiones[i];
    if (s.linea != linea || (soloSinColocar && s.posicion >= 0)) continue;
    s.profeElegido = profe;
  }
}

// A placed ring equivalent to a's lends the teachers it chose to the
// unplaced sessions of the same lines. False when there is none.
bool CopiaDistribucionEquivalente(int a) {
  for (int i = 0; i <= UltimaSesionValida(); ++i) {
    if (gSesiones[i].posicion < 0 || !EsReal(gSesiones[i]) || !AnillosEquivalentes(i, a)) continue;
    CadaMiembroReal(i, [](int, const TSesion& m) {
      if (EsComodin(m) && EsClave(m.profeElegido)) DaProfeALinea(m.linea, m.profeElegido, true);
    });
    return true;
  }
  return false;
}

TAsigProf* FilaAsigProf(const TSesion& s) {
  if (!gAsigProf || s.filaAsigProf < 0 || s.filaAsigProf >= gMaxAsigProf) return nullptr;
  return gAsigProf + s.filaAsigProf;
}

// Gives back one group of the row's count of each '*' member's chosen
// teacher.
void DevuelveGrupos(int a) {
  CadaMiembroReal(a, [](int, const TSesion& m) {
    TAsigProf* fila = EsComodin(m) ? FilaAsigProf(m) : nullptr;
    if (fila) RestaGrupoUsado(*fila, m.profeElegido);
  });
}

// The sessions a distribution covers: those of s's connection when its line
// has one, else those of its line.
bool DelReparto(const TSesion& s, const TSesion& de) {
  if (!EsReal(s)) return false;
  if (de.NCON > 0 && de.NCON < gMaxConexiones) return s.NCON == de.NCON;
  return s.linea == de.linea;
}

// Whether another member of i's ring already teaches with profe; the scan
// ends at a member in the same real room as session i.
bool ProfeUsadoEnAnillo(int i, int profe) {
  const TSesion& s = gSesiones[i];
  bool usado = false;
  RecorreAnillo(i, [&](int j, const TSesion& m) {
    if (j == i) return true;
    if (EsClave(s.aula) && m.aula == s.aula) return false;
    usado = EsReal(m) && (m.profe == profe || m.profeReasig == profe || m.profeElegido == profe);
    return !usado;
  });
  return usado;
}

void EligeProfe(int i) {
  TAsigProf* fila = FilaAsigProf(gSesiones[i]);
  if (!fila) return;
  for (int k = 0; k < kColumnasAsigProf; ++k) {
    const int p = fila->IdProfes[k];
    if (!EsClave(p) || ProfeUsadoEnAnillo(i, p) || fila->gruposUsados[k] >= fila->NGR[k]) continue;
    DaProfeALinea(gSesiones[i].linea, p, false);
    ++fila->gruposUsados[k];
    return;
  }
}

// ---- the walk over a line's rings with one distribution ----

class Reparto {
 public:
  Reparto(int sesion, int origen) : primera_(sesion), origen_(origen) {
    const TSesion* s = Sesion(sesion);
    linea_ = s ? s->linea : kVacio;
  }

  // -1 restart with another arrangement of the flexible connection; else
  // the result of IntentaColocar.
  int Ejecuta() {
    int intento = 0, mejorIntento = 0, mejorCuenta = 0;
    bool reintentando = false;
    for (;;) {
      if (AsignaProfesIndeterminados(primera_, intento) == 0) {
        reintentando = true;
        intento = mejorIntento;
        continue;
      }
      const int cuenta = Recorre(reintentando);
      if (cuenta < 0) return resultado_;
      if (cuenta > mejorCuenta) {
        mejorCuenta = cuenta;
        mejorIntento = intento;
      }
      Deshaz();
      ++intento;
    }
  }

  // The ring whose failure ended the walk.
  int Fallida() const { return fallida_; }

 private:
  // Places the rings of the line from the first one down. The number placed
  // before a failure that may be tried again, or -1 when the walk is over
  // (resultado_ holds the answer).
  int Recorre(bool reintentando) {
    numPares_ = 0;
    int s = primera_;
    for (;;) {
      const int r = BuscaColocacion(s, origen_);
      if (r == 0 && !reintentando) {
        fallida_ = s;
        return numPares_;
      }
      if (r == 0) return Termina(ReintentaConexFlex(s) == 1 ? -1 : 0, s);
      pares_[numPares_++] = {s, gSesiones[s].posicion};
      s = AnilloAnterior(s);
      if (!Sigue(s)) return Termina(1, s);
    }
  }

  bool Sigue(int s) {
    if (s < 0 || numPares_ >= kMaxParesColocados) return false;
    const TSesion& m = gSesiones[s];
    // A ring already placed (a run over the unplaced sessions) is left as
    // it is.
    if (AlgunMiembro(s, [](int, const TSesion& x) { return x.posicion >= 0; })) return false;
    if (TieneConexFlexIntenta(m)) return AnillosEquivalentes(s, primera_) == 1;
    return s > 0 && AlgunMiembro(s, [this](int, const TSesion& x) { return x.linea == linea_; });
  }

  int Termina(int r, int s) {
    resultado_ = r;
    if (r != 1) fallida_ = s;
    if (r == 0) {
      gEstadoGeneracion = kParar;
      gCursorSesion = s;
    } else if (r == 1) {
      gCursorSesion = AnilloSiguiente(s);
    }
    return -1;
  }

  void Deshaz() {
    DevuelveGrupos(fallida_);
    for (int i = 0; i < numPares_; ++i) QuitaAnillo(pares_[i].sesion);
    DialogoGeneracionActual().RepintaCuadritos();
  }

  int primera_, origen_, linea_;
  int fallida_ = kSinPosicion;
  int resultado_ = 0;
  Par pares_[kMaxParesColocados] = {};
  int numPares_ = 0;
};

int BuscaYReintenta(int sesion, int origen) {
  const int r = BuscaColocacion(sesion, origen);
  if (r == 1) return 1;
  if (ReintentaConexFlex(sesion) == 1) return -1;
  gEstadoGeneracion = kParar;
  return 0;
}

}  // namespace

int AnilloAnterior(int n) {
  if (n < 0 || n >= gMaxSesiones) return n;
  int i = n;
  while (i > 0 && gSesiones[i].siguiente == i - 1) --i;
  return i - 1;
}

int AnilloSiguiente(int n) {
  if (n < 0 || n >= gMaxSesiones) return n;
  int i = n;
  while (i + 1 < gMaxSesiones && gSesiones[i + 1].siguiente == i) ++i;
  return i + 1;
}

int AsignaProfesIndeterminados(int sesion, int intento) {
  const TSesion* de = Sesion(sesion);
  if (intento != 0 || !de) return 0;
  const TSesion base = *de;
  for (int i = 0; i <= UltimaSesionValida(); ++i) {
    TSesion& s = gSesiones[i];
    if (!DelReparto(s, base) || s.posicion >= 0) continue;
    if (TieneConexFlexIntenta(s) && !AnillosEquivalentes(PrimeraSesionAnillo(i), sesion)) continue;
    if (s.aula == kIndeterminado) s.aulaElegida = kVacio;
    if (EsComodin(s)) s.profeElegido = kVacio;
  }
  for (int i = 0; i <= UltimaSesionValida(); ++i) {
    const TSesion& s = gSesiones[i];
    if (!DelReparto(s, base)) continue;
    const bool sinProfe = s.profe == kVacio || (EsComodin(s) && !EsClave(s.profeElegido));
    if (sinProfe) EligeProfe(i);
  }
  return 1;
}

int IntentaColocar(int sesion, int origen) {
  DialogoGeneracionActual().LeeCondiciones();
  OlvidaElegidos(sesion);
  if (!gModoPoner) {
    const int r = BuscaColocacion(sesion, origen);
    if (r == 0) gEstadoGeneracion = kParar;
    return r;
  }
  std::memset(gEstadoConexFlex, 0, sizeof gEstadoConexFlex);
  for (;;) {
    int r, fallida = sesion;
    if (!NecesitaProfe(sesion) || CopiaDistribucionEquivalente(sesion)) {
      r = BuscaYReintenta(sesion, origen);
    } else {
      Reparto reparto(sesion, origen);
      r = reparto.Ejecuta();
      fallida = reparto.Fallida();
    }
    // The distribution of a ring that stays out is abandoned: a line with
    // no session placed gives its teacher's group back.
    if (r == 0) DescuentaGruposAnillo(fallida);
    if (r >= 0) return r;
  }
}

#include "generation/avanzada.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/cargas.h"
#include "engine/combinatoria.h"
#include "engine/disponibilidad.h"
#include "engine/grupos_usados.h"
#include "engine/ocupacion.h"
#include "generation/acceso_modelo.h"
#include "generation/ajustes.h"
#include "generation/coloca.h"
#include "generation/combinaciones.h"
#include "generation/comprueba.h"
#include "generation/dialogo.h"
#include "generation/evaluacion.h"
#include "generation/tablas_generador.h"

namespace {

using gen::EsReal;
using gen::RecorreAnillo;
using gen::Sesion;
using E = DialogoGeneracion::Etiqueta;

// Fixed weights of the score besides the five of gPesosGen.
constexpr float kPesoMacros = 100.0f;
constexpr float kPesoMinimo = 1000.0f;
// The alternation level the valuation asks NivelAlternancia for, and the
// code that counts as no deficit.
constexpr int kNivelAlternanciaValoracion = 2;
constexpr int kAlternanciaSinDeficit = 2;

// Answers of the change review besides -r (apply row r).
constexpr int kRevisionNinguna = 2;
constexpr int kRevisionParar = 3;

constexpr std::string_view kModosEditada[] = {"PonerEditada", "MoverEditada"};

// The room and teacher a member had chosen when its ring was placed.
struct Eleccion {
  int sesion;
  int aula;
  int profe;
};
using Elecciones = std::vector<Eleccion>;

// What each stored row's rings had chosen; kept beside the table, whose
// layout holds moves only.
std::array<Elecciones, kMaxCombinaciones> gEleccionesFilas;

int Movimientos(const TCombinacion& c) { return std::clamp(static_cast<int>(c.numMovimientos), 0, kMaxMovimientos); }

bool SesionValida(int s) { return s >= 0 && s <= gUltimaSesion && Sesion(s); }

void AnadeElecciones(Elecciones& e, int sesion) {
  RecorreAnillo(sesion, [&e](int i, TSesion& m) {
    if (EsReal(m)) e.push_back({i, m.aulaElegida, m.profeElegido});
    return true;
  });
}

// The choices now in force of every ring the row moves.
Elecciones TomaElecciones(const TCombinacion& c) {
  Elecciones e;
  for (int i = 0; i < Movimientos(c); ++i)
    if (SesionValida(c.movimientos[i].sesion)) AnadeElecciones(e, c.movimientos[i].sesion);
  return e;
}

// The rings the row takes out and puts nowhere.
std::vector<int> QuedanFuera(const TCombinacion& c) {
  std::vector<int> fuera;
  for (int i = 0; i < Movimientos(c); ++i) {
    const TMovimiento& m = c.movimientos[i];
    if (SesionValida(m.sesion) && m.origen >= 0 && gSesiones[m.sesion].posicion < 0) fuera.push_back(m.sesion);
  }
  return fuera;
}

void PonElecciones(const Elecciones& e) {
  for (const Eleccion& x : e) {
    TSesion* m = Sesion(x.sesion);
    if (!m) continue;
    m->aulaElegida = x.aula;
    m->profeElegido = x.profe;
  }
}

// ---- valuation ----

void SumaMitades(TCombinacion& f, int huecos, int prohibidas, int noPreferidas) {
  f.huecos += static_cast<float>(huecos / 2);
  f.prohibidas += static_cast<float>(prohibidas / 2);
  f.noPreferidas += static_cast<float>(noPreferidas / 2);
}

void SumaHuecosEntidad(TCombinacion& f, const TEntidad* array, int i) {
  int huecos = 0, prohibidas = 0, noPreferidas = 0;
  HuecosEntidad(array, i, huecos, prohibidas, noPreferidas);
  SumaMitades(f, huecos, prohibidas, noPreferidas);
}

template <typename F>
void ParaCadaEntidad(TEntidad* (*enUso)(int), int cuenta, F visita) {
  for (int i = 0; i < cuenta; ++i)
    if (enUso(i)) visita(i);
}

template <typename F>
void ParaCadaSesionColocada(F visita) {
  for (int i = 0; i <= gUltimaSesion; ++i) {
    const TSesion* s = Sesion(i);
    if (s && EsReal(*s) && s->posicion >= 0) visita(i, *s);
  }
}

void SumaProfes(TCombinacion& f) {
  ParaCadaEntidad(gen::ProfeEnUso, gNumProfes, [&f](int p) {
    SumaHuecosEntidad(f, gProfes, p);
    if (gProfes[p].ocupacion)
      f.deficitMacros += static_cast<float>(DeficitMacros(gProfes[p].ocupacion, gProfes[p].condiciones));
  });
}

void SumaGruposYAulas(TCombinacion& f) {
  ParaCadaEntidad(gen::GrupoEnUso, gNumGrupos, [&f](int g) { SumaHuecosEntidad(f, gGrupos, g); });
  ParaCadaEntidad(gen::AulaEnUso, gNumAulas, [&f](int a) { SumaHuecosEntidad(f, gAulas, a); });
}

// Each line's grid with its conditions written over it, made once per
// valuation: the sessions of a connection interleave their lines in the list,
// and the lines stand still meanwhile.
class CuadrosDeLineas {
 public:
  void Empieza() {
    ++vuelta_;
    const auto lineas = static_cast<std::size_t>(std::clamp(gNumLineas, 0, gMaxLineas));
    cuadros_.resize(lineas);
    vueltas_.resize(lineas, 0);
  }

  const TCodigoPref* De(int linea) {
    const auto l = static_cast<std::size_t>(linea);
    if (l >= cuadros_.size()) return Haz(linea, propio_.celdas);
    if (vueltas_[l] != vuelta_) {
      Haz(linea, cuadros_[l].celdas);
      vueltas_[l] = vuelta_;
    }
    return cuadros_[l].celdas;
  }

 private:
  struct Cuadro {
    TCuadroPref celdas;
  };

  static const TCodigoPref* Haz(int linea, TCuadroPref& cuadro) {
    std::memcpy(cuadro, gLineas[linea].cuadro, sizeof cuadro);
    AplicaCondiciones(cuadro, gLineas[linea].condiciones, kFundeFuerza);
    return cuadro;
  }

  std::vector<Cuadro> cuadros_;
  std::vector<std::uint64_t> vueltas_;
  std::uint64_t vuelta_ = 0;
  Cuadro propio_;  // for a line past the count
};

// The cells of each placed session on its line's grid with the line's
// conditions written over it.
void SumaCuadrosSesiones(TCombinacion& f) {
  if (!gLineas) return;
  static CuadrosDeLineas lineas;
  lineas.Empieza();
  ParaCadaSesionColocada([&f](int, const TSesion& s) {
    const TCodigoPref* cuadro = lineas.De(s.linea);
    int prohibidas = 0, noPreferidas = 0;
    const int fin = std::min(s.posicion + static_cast<int>(s.longitud), kRanurasMax);
    for (int c = s.posicion; c < fin; ++c) {
      prohibidas += cuadro[c] == 'x' || cuadro[c] == 'z' ? 1 : 0;
      noPreferidas += cuadro[c] > 'o' ? 1 : 0;
    }
    SumaMitades(f, 0, prohibidas, noPreferidas);
  });
}

// The minimum, weighting and alternation terms, each only when it counts.
void SumaCondiciones(TCombinacion& f) {
  if (gMinimoSesiones)
    ParaCadaEntidad(gen::ProfeEnUso, gNumProfes, [&f](int p) {
      if (CompruebaMinimoSesiones(p, kSinPosicion, kSinPosicion, gMinimoSesiones) == 0) f.fallosMinimo += 1.0f;
    });
  if (gPesosGen[kPesoPonder])
    ParaCadaSesionColocada([&f](int i, const TSesion& s) {
      if (CompruebaPonderacion(i, s.posicion, gPonderacionHasta) == 0) f.fallosPonderacion += 1.0f;
    });
  if (gPesosGen[kPesoAlter])
    ParaCadaSesionColocada([&f](int i, const TSesion& s) {
      f.deficitAlternancia +=
          static_cast<float>(kAlternanciaSinDeficit - NivelAlternancia(i, s.posicion, kNivelAlternanciaValoracion));
    });
}

void Puntua(TCombinacion& f) {
  const auto peso = [](PesoGen p) { return static_cast<float>(gPesosGen[p]); };
  f.puntuacion = peso(kPesoHuecos) * f.huecos + kPesoMacros * f.deficitMacros + kPesoMinimo * f.fallosMinimo +
                 peso(kPesoProhib) * f.prohibidas + peso(kPesoPrefer) * f.noPreferidas +
                 peso(kPesoPonder) * f.fallosPonderacion + peso(kPesoAlter) * f.deficitAlternancia;
}

void VaciaValoracion(TCombinacion& f) {
  f.huecos = f.noPreferidas = f.prohibidas = f.deficitMacros = 0.0f;
  f.fallosMinimo = f.fallosPonderacion = f.deficitAlternancia = f.puntuacion = 0.0f;
}

// ---- storing a tree ----

bool MismosMovimientos(const TCombinacion& fila, const TCombinacion& log) {
  for (int i = 0; i < Movimientos(log); ++i) {
    const TMovimiento& a = fila.movimientos[i];
    const TMovimiento& b = log.movimientos[i];
    if (a.sesion != b.sesion || a.destino != b.destino || a.origen != b.origen) return false;
  }
  return true;
}

bool YaGuardada(const TCombinacion& log) {
  for (int f = 0; f < gNumCombinaciones && f < kMaxCombinaciones; ++f)
    if (MismosMovimientos(gCombinaciones[f], log)) return true;
  return false;
}

void MuestraNumero(E etiqueta, int n) {
  char texto[12] = {};
  std::to_chars(texto, texto + sizeof texto - 1, n);
  DialogoGeneracionActual().MuestraEtiqueta(etiqueta, texto);
}

// ---- ColocaAvanzada ----

void PreparaBusqueda() {
  ValoraEstadoActual();
  LimpiaCombinaciones(0);
  for (Elecciones& e : gEleccionesFilas) e.clear();
  gRaizBusqueda = nullptr;
  gAlternanciaDesde = gAlternanciaHasta = 0;
  gNivelMinimoActual = 0;
  for (E e : {E::labPond, E::labAlter, E::labContig, E::labPrefer, E::labProhib})
    DialogoGeneracionActual().MuestraEtiqueta(e, "");
}

// false when memory ran out (the try has set the run state).
bool BuscaTodas(int primera, int origen) {
  const int potencia = std::clamp(static_cast<int>(gPotencia), 1, kMaxPotencia);
  for (int d = 0; d < potencia; ++d) {
    MuestraNumero(E::labPot, d + 1);
    if (IntentaRaiz(origen, {primera, 0, 0, 0, 0, 0, d}) == ResultadoIntento::SinMemoria) return false;
  }
  return true;
}

bool EsModoEditada() {
  return std::find(std::begin(kModosEditada), std::end(kModosEditada), gModoGeneracion) != std::end(kModosEditada);
}

bool TieneConexFlex(int sesion) {
  const TSesion* s = Sesion(sesion);
  return s && s->NCONFLEX > 0 && s->NCONFLEX < gMaxConexiones;
}

// What the dialog's Parar button does.
void ActuaComoParar() {
  gTiempoFallo = 0;
  gParadoPorUsuario = 1;
  DialogoGeneracionActual().MuestraBotones(DialogoGeneracion::Botones::Pausa);
  gEstadoGeneracion = kParar;
}

// What the dialog's Salir button does to the run state.
void ActuaComoSalir() { gSesionActualGen = gSesionEditadaGen = -1; }

// The row the review asked for, or -1 for none.
int FilaElegida() {
  const int r = DialogoGeneracionActual().MuestraCambios();
  if (r == kRevisionParar) {
    ActuaComoParar();
    return -1;
  }
  if (r == kRevisionNinguna) {
    if (EsModoEditada()) ActuaComoSalir();
    return -1;
  }
  // Any other answer that names no stored row applies nothing.
  return r <= 0 && -r < gNumCombinaciones ? -r : -1;
}

}  // namespace

void ValoraEstadoActual() {
  TCombinacion& f = gCombinaciones[kFilaEstadoActual];
  f.numMovimientos = 0;
  VaciaValoracion(f);
  SumaProfes(f);
  SumaCondiciones(f);
  Puntua(f);
}

void GuardaCombinacion(const TNodoBusqueda* raiz) {
  if (gNumCombinaciones < 0 || gNumCombinaciones >= kMaxCombinaciones) return;
  const int guardadas = gNumCombinaciones;
  LimpiaCombinaciones(1);
  gNumCombinaciones = guardadas;
  TCombinacion& log = gCombinaciones[kFilaMovimientos];
  // A tree larger than a row is not a combination: part of its moves would
  // book rings on top of the ones it leaves out.
  if (VuelcaMovimientos(raiz) == 0 || YaGuardada(log)) return;
  TCombinacion& fila = gCombinaciones[guardadas];
  try {
    gEleccionesFilas[static_cast<std::size_t>(guardadas)] = TomaElecciones(log);
  } catch (const std::bad_alloc&) {
    return;  // without its choices the row could not be applied faithfully
  }
  std::copy(std::begin(log.movimientos), std::end(log.movimientos), std::begin(fila.movimientos));
  fila.numMovimientos = log.numMovimientos;
  VaciaValoracion(fila);
  SumaProfes(fila);
  SumaGruposYAulas(fila);
  SumaCuadrosSesiones(fila);
  SumaCondiciones(fila);
  Puntua(fila);
  gNumCombinaciones = guardadas + 1;
  MuestraNumero(E::labCombEncontradas, gNumCombinaciones);
}

int ComparaCombinaciones(int i, int j) {
  const float a = gCombinaciones[i].puntuacion;
  const float b = gCombinaciones[j].puntuacion;
  if (a == b) return 0;
  return b > a ? -1 : 1;
}

void IntercambiaCombinaciones(int i, int j) {
  std::swap(gCombinaciones[i], gCombinaciones[j]);
  std::swap(gEleccionesFilas[static_cast<std::size_t>(i)], gEleccionesFilas[static_cast<std::size_t>(j)]);
}

int AplicaFilaCombinacion(int n) {
  if (n < 0 || n >= gNumCombinaciones || n >= kMaxCombinaciones) return 0;
  const TCombinacion& c = gCombinaciones[n];
  const int cuenta = Movimientos(c);
  const Elecciones antes = TomaElecciones(c);
  // Every ring leaves before any arrives, so no arrival meets a leaver's old
  // cells; the rooms and teachers change only once the rings are out, so
  // that each leaves the cells it really holds.
  for (int i = cuenta - 1; i >= 0; --i)
    if (SesionValida(c.movimientos[i].sesion) && c.movimientos[i].origen >= 0) QuitaAnillo(c.movimientos[i].sesion);
  PonElecciones(gEleccionesFilas[static_cast<std::size_t>(n)]);
  bool entera = true;
  for (int i = cuenta - 1; i >= 0; --i) {
    const TMovimiento& m = c.movimientos[i];
    if (!SesionValida(m.sesion) || m.destino < 0) continue;
    entera = ColocaAnillo(m.sesion, m.destino) == 1 && entera;
  }
  if (entera) {
    DescuentaGruposAnillos(QuedanFuera(c));
    return 1;
  }
  // The timetable changed since the row was found: take it back whole.
  for (int i = 0; i < cuenta; ++i)
    if (SesionValida(c.movimientos[i].sesion)) QuitaAnillo(c.movimientos[i].sesion);
  PonElecciones(antes);
  for (int i = 0; i < cuenta; ++i)
    if (SesionValida(c.movimientos[i].sesion) && c.movimientos[i].origen >= 0)
      ColocaAnillo(c.movimientos[i].sesion, c.movimientos[i].origen);
  return 0;
}

int ColocaAvanzada(int sesion, int origen) {
  PreparaBusqueda();
  const int primera = PrimeraSesionAnillo(sesion);
  if (primera < 0 || !Sesion(primera)) return 0;
  if (!BuscaTodas(primera, origen)) return 0;
  const bool flexible = TieneConexFlex(primera);
  if (gNumCombinaciones == 0) {
    if (!flexible) DialogoGeneracionActual().MuestraBotones(DialogoGeneracion::Botones::Pausa);
    return 0;
  }
  OrdenaShell(gNumCombinaciones, ComparaCombinaciones, IntercambiaCombinaciones);
  const int fila = gMostrarCambios ? FilaElegida() : 0;
  if (fila < 0 || AplicaFilaCombinacion(fila) == 0) return 0;
  if (gMostrarCambios && EsModoEditada()) {
    ActuaComoSalir();
    return 0;
  }
  if (gMostrarCambios && gEstadoGeneracion == kParar) gEstadoGeneracion = kPararTrasComb;
  return 1;
}

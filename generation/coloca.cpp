#include "generation/coloca.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>
#include <new>
#include <vector>

#include "engine/ambito.h"
#include "engine/modelo.h"
#include "engine/textoclave.h"
#include "generation/acceso_modelo.h"
#include "generation/adelanto.h"
#include "generation/ajustes.h"
#include "generation/avanzada.h"
#include "generation/candidatos.h"
#include "generation/dialogo.h"
#include "generation/evaluacion.h"
#include "generation/tablas_generador.h"

TNodoBusqueda* gRaizBusqueda = nullptr;
std::int8_t gProfundidadRaiz = 0;
int gCicloEncontrado = 0;

namespace {

using gen::EsReal;
using gen::RecorreAnillo;
using gen::Sesion;

TrazaColocacion gTraza;

constexpr int kBytesEnteroCandidato = 4;

// Nodes handed out by the pool stay allocated for the life of the process
// and are reused, so that a search allocates only while it grows past every
// earlier one.
class PoolNodos {
 public:
  TNodoBusqueda* Toma() {
    if (libres_.empty()) {
      todos_.push_back(std::make_unique<TNodoBusqueda>());
      libres_.push_back(todos_.back().get());
    }
    TNodoBusqueda* n = libres_.back();
    libres_.pop_back();
    return n;
  }
  void Devuelve(TNodoBusqueda* n) { libres_.push_back(n); }

 private:
  std::vector<std::unique_ptr<TNodoBusqueda>> todos_;
  std::vector<TNodoBusqueda*> libres_;
};

PoolNodos& Pool() {
  static PoolNodos pool;
  return pool;
}

// One candidate list per depth: a node at depth d uses row d only while it
// runs, and a child always runs one row lower.
std::array<std::array<int, gRanurasMax>, kMaxPotencia> gCandidatos;

constexpr TEntradaBusqueda kEntradaLibre{kSinPosicion, kSinPosicion, kSinPosicion, nullptr, nullptr};

// A zeroed node from the pool with every entry free, or null when memory ran
// out.
TNodoBusqueda* NuevoNodo(TNodoBusqueda* padre) {
  TNodoBusqueda* n = nullptr;
  try {
    n = Pool().Toma();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  for (TEntradaBusqueda& e : n->entradas) {
    e = kEntradaLibre;
    e.padre = padre;
  }
  gMemoriaBusqueda += kBytesNodo;
  return n;
}

// Calls visita(entry) over every used entry of the subtree, each entry
// before its child's entries.
template <typename N, typename F>
void RecorreRama(N* nodo, F&& visita) {
  if (!nodo) return;
  for (auto& e : nodo->entradas) {
    if (e.sesion < 0) continue;
    visita(e);
    RecorreRama(e.hijo, visita);
  }
}

void Repinta() { DialogoGeneracionActual().RepintaCuadritos(); }

void GuardaElegidos(int sesion) {
  RecorreAnillo(sesion, [](int, TSesion& m) {
    if (EsReal(m)) {
      m.aulaElegidaGuardada = m.aulaElegida;
      m.profeElegidoGuardado = m.profeElegido;
    }
    return true;
  });
}

void RecuperaElegidos(int sesion) {
  RecorreAnillo(sesion, [](int, TSesion& m) {
    if (EsReal(m)) {
      m.aulaElegida = m.aulaElegidaGuardada;
      m.profeElegido = m.profeElegidoGuardado;
    }
    return true;
  });
}

// ---- one try of Coloca ----

void MuestraNivel(DialogoGeneracion::Etiqueta etiqueta, int nivel) {
  DialogoGeneracionActual().MuestraEtiqueta(etiqueta, nivel > 0 ? "S" : "N");
}

void MuestraNiveles(const IntentoColocacion& t) {
  using E = DialogoGeneracion::Etiqueta;
  char texto[8] = {};
  std::to_chars(texto, texto + sizeof texto - 1, t.profundidad + 1);
  DialogoGeneracionActual().MuestraEtiqueta(E::labPot, texto);
  MuestraNivel(E::labPond, t.ponderacion);
  MuestraNivel(E::labAlter, t.alternancia);
  MuestraNivel(E::labContig, t.contiguidad);
  MuestraNivel(E::labPrefer, t.preferencias);
  MuestraNivel(E::labProhib, gProhibiciones);
}

constexpr auto kSinMarcaPrueba = static_cast<std::uint8_t>(~TSesion::kMarcaPrueba);

// What a try may find left by an earlier one: trial marks on any session and
// negative marks in the room layers. Only where a search ever reads: the
// sessions of the list and the week's cells of each layer.
void LimpiaTodasLasMarcas() {
  if (gSesiones) {
    const int ultima = std::min(gUltimaSesion, gMaxSesiones - 1);
    for (int i = 0; i <= ultima; ++i) gSesiones[i].flags &= kSinMarcaPrueba;
  }
  if (!gAulas) return;
  CambiaOcupacion();
  const int semana = std::min(gen::RanurasSemana(), gRanurasMax);
  for (int r = 0; r < gNumAulas && r < gMaxAulas; ++r) {
    if (gAulas[r].ID == kVacio || !gAulas[r].ocupacion) continue;
    for (int k = 0; k < kCapasAula; ++k) {
      std::int32_t* capa = gAulas[r].ocupacion + k * gRanurasMax;
      // Every negative entry becomes -1: the larger of it and -1, which the
      // compiler does many cells at a time.
      for (int x = 0; x < semana; ++x) capa[x] = std::max(capa[x], std::int32_t{kSinPosicion});
    }
  }
}

// Every try starts with no trial mark and no negative room cell. Within one
// Coloca the first try clears everything; after it, nothing but MarcaAnillo
// sets a mark and nothing writes a negative cell, so the sessions it marked
// are remembered and the next try clears only those. Outside a Coloca every
// try clears everything.
class MarcasDePrueba {
 public:
  void Abre() {
    abierta_ = true;
    limpia_ = false;
  }
  void Cierra() { abierta_ = false; }
  void Anota(int sesion) {
    if (abierta_ && limpia_) marcadas_.push_back(sesion);
  }
  void Limpia() {
    if (abierta_ && limpia_) {
      for (int i : marcadas_) gSesiones[i].flags &= kSinMarcaPrueba;
    } else {
      LimpiaTodasLasMarcas();
      limpia_ = abierta_;
    }
    marcadas_.clear();
  }

 private:
  bool abierta_ = false, limpia_ = false;
  std::vector<int> marcadas_;
};

MarcasDePrueba gMarcas;

using Resultado = ResultadoIntento;

Resultado Intenta(int origen, const IntentoColocacion& t) {
  MuestraNiveles(t);
  return IntentaRaiz(origen, t);
}

int Interrumpida() { return gCursorSesion == kCursorInterrumpido ? 1 : 0; }

// ---- Recurre ----

// EstaEnCadena for every listed ring, in one walk of the tree: each entry
// is compared with every listed ring until one is found.
bool ListaEnCadena(const int* lista) {
  gCicloEncontrado = 0;
  int listados = 0;
  while (listados < kMaxAnillosDesplazar && lista[listados] >= 0) ++listados;
  if (listados == 0) return false;
  RecorreRama(static_cast<const TNodoBusqueda*>(gRaizBusqueda), [&](const TEntradaBusqueda& e) {
    for (int i = 0; i < listados && !gCicloEncontrado; ++i)
      if (MismoAnillo(e.sesion, lista[i])) gCicloEncontrado = 1;
  });
  return gCicloEncontrado != 0;
}

bool EnAvanzadaLlena() { return gGeneracionAvanzada && gNumCombinaciones >= kMaxCombinaciones; }

// In advanced generation the root's placements are alternatives to compare,
// not results: each is recorded and then undone.
bool RaizAvanzada(const TNodoBusqueda* nodo) { return gGeneracionAvanzada && nodo == gRaizBusqueda; }

struct Niveles {
  std::int8_t ponderacion, alternancia, contiguidad, preferencias;
};

// Places e's ring at slot s after moving the listed rings out, and tries to
// place them again one level deeper. True when the whole branch held; else
// the branch is undone and the grids are as before.
bool Desplaza(TNodoBusqueda* nodo, TEntradaBusqueda& e, int s, const int* lista, int profundidad,
              const Niveles& n) {
  TNodoBusqueda* hijo = NuevoNodo(nodo);
  if (!hijo) {
    AvisoMemoria("EN RECURRE 2");
    gEstadoGeneracion = kSaltar;
    gCursorSesion = kCursorInterrumpido;
    return false;
  }
  for (int i = 0; i < kEntradasNodo && i < kMaxAnillosDesplazar && lista[i] >= 0; ++i) {
    TEntradaBusqueda& h = hijo->entradas[i];
    h.sesion = lista[i];
    h.origen = QuitaAnillo(lista[i]);
    Repinta();
    GuardaElegidos(lista[i]);
  }
  // A ring the placement refuses after all is a failed try: the displaced
  // rings go back like those of a branch that failed deeper.
  const bool colocado = ColocaAnillo(e.sesion, s) == 1;
  Repinta();
  MarcaAnillo(e.sesion);
  e.destino = s;
  e.hijo = hijo;
  if (colocado &&
      Recurre(hijo, profundidad - 1, n.ponderacion, n.alternancia, n.contiguidad, n.preferencias) == 1) {
    if (!RaizAvanzada(nodo)) return true;
    GuardaCombinacion(nodo);
  }
  QuitaAnillo(e.sesion);
  DesmarcaAnillo(e.sesion);
  Repinta();
  DeshaceRama(hijo);
  LiberaNodo(hijo);
  e.hijo = nullptr;
  e.destino = kSinPosicion;
  return false;
}

// Records the placement of the root's ring at the free slot s as a
// combination and takes the ring out again.
void GuardaLibre(TNodoBusqueda* raiz, TEntradaBusqueda& e, int s) {
  e.destino = s;
  if (ColocaAnillo(e.sesion, s) == 1) GuardaCombinacion(raiz);
  QuitaAnillo(e.sesion);
  e.destino = kSinPosicion;
}

// Tries e's ring at its candidates in order; true when it was placed.
bool ColocaEntrada(TNodoBusqueda* nodo, TEntradaBusqueda& e, int profundidad, const Niveles& n) {
  int* candidatos = gCandidatos[static_cast<std::size_t>(profundidad)].data();
  ListaCandidatos(e.sesion, candidatos);
  QuitaCandidato(candidatos, e.origen);
  const int total = std::min(gen::RanurasSemana(), gRanurasMax);
  // At the deepest level only a free slot serves, so an evaluation may stop
  // at the first ring to displace when nothing it would go on to do counts.
  const Alcance alcance =
      profundidad == 0 && EvaluacionSinEfectos(e.sesion) ? Alcance::SoloLibre : Alcance::Completo;
  EvaluacionAdelantada evaluacion(e.sesion, candidatos, total, n.ponderacion, n.alternancia, n.contiguidad,
                                  n.preferencias, alcance);
  int lista[kMaxDesplazados];
  for (int c = 0; c < total; ++c) {
    if (gEstadoGeneracion != kEnMarcha) return false;
    const int s = candidatos[c];
    if (s < 0) continue;
    int r = evaluacion.Evalua(c, lista);
    if (r > 0 && profundidad == 0) continue;
    if (r >= 1 && r <= kMaxAnillosDesplazar && ListaEnCadena(lista)) r = kImposible;
    if (r > kMaxAnillosDesplazar || EnAvanzadaLlena()) continue;
    // Everything below changes the grids.
    evaluacion.Detiene();
    if (r == 0 && RaizAvanzada(nodo)) {
      GuardaLibre(nodo, e, s);
      continue;
    }
    if (r == 0) {
      if (ColocaAnillo(e.sesion, s) == 0) continue;  // refused what the evaluation let through
      e.destino = s;
      Repinta();
      MarcaAnillo(e.sesion);
      return true;
    }
    if (Desplaza(nodo, e, s, lista, profundidad, n)) return true;
  }
  return false;
}

}  // namespace

void FijaTrazaColocacion(TrazaColocacion traza) { gTraza = std::move(traza); }

int Coloca(int sesion, int origen) {
  const int primera = PrimeraSesionAnillo(sesion);
  if (primera < 0 || !Sesion(primera)) return 0;
  const int potencia = gPotencia < 1 ? 1 : (gPotencia > kMaxPotencia ? kMaxPotencia : gPotencia);
  IntentoColocacion t{primera, 0, 0, 0, 0, 0, 0};
  const TandaDeIntentos tanda;
  const AmbitoBusqueda ambito;
  const auto nivel = [](int v) { return static_cast<std::int8_t>(v); };
  for (int p = gPonderacionDesde; p >= gPonderacionHasta; --p)
    for (int a = gAlternanciaDesde; a >= gAlternanciaHasta; --a)
      for (int c = gContiguidadDesde; c >= gContiguidadHasta; --c)
        for (int f = gPreferenciasDesde; f >= gPreferenciasHasta; --f)
          for (int m = gMinimoSesiones; m >= 0; --m) {
            gNivelMinimoActual = nivel(m);
            t = {primera, nivel(p), nivel(a), nivel(c), nivel(f), nivel(m), 0};
            for (t.profundidad = 0; t.profundidad < potencia; ++t.profundidad) {
              const Resultado r = Intenta(origen, t);
              if (r == Resultado::Colocada) return 1;
              if (r == Resultado::SinMemoria) return 0;
              // A stop during this try: every later try would meet the
              // stopped state before its first slot, so none is made.
              if (gEstadoGeneracion == kParar) gCursorSesion = kCursorInterrumpido;
              if (gEstadoGeneracion != kEnMarcha) return Interrumpida();
            }
          }
  return Interrumpida();
}

int BuscaColocacion(int sesion, int origen) {
  return gGeneracionAvanzada ? ColocaAvanzada(sesion, origen) : Coloca(sesion, origen);
}

ResultadoIntento IntentaRaiz(int origen, const IntentoColocacion& t) {
  if (gTraza) gTraza(t);
  const AmbitoBusqueda ambito;
  gMarcas.Limpia();
  TNodoBusqueda* raiz = NuevoNodo(nullptr);
  if (!raiz) {
    AvisoMemoria("EN COLOCA 2");
    gEstadoGeneracion = kParar;
    gCursorSesion = kCursorInterrumpido;
    return Resultado::SinMemoria;
  }
  raiz->entradas[0] = {t.sesion, origen, kSinPosicion, nullptr, nullptr};
  gProfundidadRaiz = static_cast<std::int8_t>(t.profundidad);
  gRaizBusqueda = raiz;
  const int r = Recurre(raiz, t.profundidad, t.ponderacion, t.alternancia, t.contiguidad, t.preferencias);
  LiberaNodo(raiz);
  gRaizBusqueda = nullptr;
  return r == 1 ? Resultado::Colocada : Resultado::NoColocada;
}

int Recurre(TNodoBusqueda* nodo, int profundidad, std::int8_t ponderacion, std::int8_t alternancia,
            std::int8_t contiguidad, std::int8_t preferencias) {
  if (gEstadoGeneracion == kParar) gCursorSesion = kCursorInterrumpido;
  if (!nodo || profundidad < 0 || profundidad >= kMaxPotencia) return 0;
  const int bytesCandidatos = gen::Dias() * gen::MediasDia() / 2 * kBytesEnteroCandidato;
  gMemoriaBusqueda += bytesCandidatos;
  const Niveles n{ponderacion, alternancia, contiguidad, preferencias};
  bool bien = true;
  for (TEntradaBusqueda& e : nodo->entradas) {
    if (e.sesion < 0) continue;
    if (!bien) break;
    bien = ColocaEntrada(nodo, e, profundidad, n);
  }
  gMemoriaBusqueda -= bytesCandidatos;
  return bien ? 1 : 0;
}

void EstaEnCadena(const TNodoBusqueda* nodo, int sesion) {
  RecorreRama(nodo, [sesion](const TEntradaBusqueda& e) {
    if (MismoAnillo(e.sesion, sesion)) gCicloEncontrado = 1;
  });
}

void QuitaRama(TNodoBusqueda* nodo) {
  RecorreRama(nodo, [](TEntradaBusqueda& e) {
    if (e.destino >= 0) QuitaAnillo(e.sesion);
  });
}

void RestauraRama(TNodoBusqueda* nodo) {
  RecorreRama(nodo, [](TEntradaBusqueda& e) {
    if (e.origen < 0) return;
    RecuperaElegidos(e.sesion);
    ColocaAnillo(e.sesion, e.origen);
    DesmarcaAnillo(e.sesion);
  });
}

void DeshaceRama(TNodoBusqueda* nodo) {
  QuitaRama(nodo);
  RestauraRama(nodo);
}

void LiberaNodo(TNodoBusqueda* nodo) {
  if (!nodo) return;
  for (TEntradaBusqueda& e : nodo->entradas) {
    LiberaNodo(e.hijo);
    e.hijo = nullptr;
  }
  gMemoriaBusqueda -= kBytesNodo;
  Pool().Devuelve(nodo);
}

void LimpiaMarcasDePrueba() { gMarcas.Limpia(); }

TandaDeIntentos::TandaDeIntentos() { gMarcas.Abre(); }
TandaDeIntentos::~TandaDeIntentos() { gMarcas.Cierra(); }

void MarcaAnillo(int sesion) {
  RecorreAnillo(sesion, [](int i, TSesion& m) {
    if (!EsReal(m)) return true;
    m.flags |= TSesion::kMarcaPrueba;
    gMarcas.Anota(i);
    return true;
  });
}

void DesmarcaAnillo(int sesion) {
  RecorreAnillo(sesion, [](int, TSesion& m) {
    if (EsReal(m)) m.flags &= static_cast<std::uint8_t>(TSesion::kFijada | TSesion::kMarcada);
    return true;
  });
}

int VuelcaMovimientos(const TNodoBusqueda* nodo) {
  TCombinacion& log = gCombinaciones[kFilaMovimientos];
  bool cabe = true;
  RecorreRama(nodo, [&](const TEntradaBusqueda& e) {
    if (log.numMovimientos < 0 || log.numMovimientos >= kMaxMovimientos) {
      cabe = false;
      return;
    }
    log.movimientos[log.numMovimientos++] = {e.sesion, e.destino, e.origen};
  });
  if (cabe) return 1;
  for (TMovimiento& m : log.movimientos) m = {kSinPosicion, kSinPosicion, kSinPosicion};
  log.numMovimientos = 0;
  return 0;
}

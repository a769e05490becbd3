#include "generation/completar.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/ambito.h"
#include "engine/anillos.h"
#include "engine/entidades_sesion.h"
#include "engine/modelo.h"
#include "engine/ocupacion.h"
#include "generation/acceso_modelo.h"
#include "generation/ajustes.h"
#include "generation/azar.h"
#include "generation/candidatos.h"
#include "generation/coloca.h"
#include "generation/evaluacion.h"
#include "platform/text/literal_cp1252.h"

namespace {

using gen::EsReal;
using gen::Sesion;

// Steps an ejected ring may not go back to the slot it left: a base and a
// random part, so that two rings cannot ping-pong in lockstep.
constexpr int kTenenciaBase = 10;
constexpr int kTenenciaAzar = 15;
// A ring moved within this many steps costs more to eject again, so that
// the chain moves on instead of undoing its last link.
constexpr int kPasosRecientes = 8;
constexpr int kCosteReciente = 50;
// Out of four picks, three continue the chain (the ring ejected last) and one
// takes any unplaced ring, so that one hard ring cannot hold the search.
constexpr int kPicksCadena = 3;
constexpr int kPicksTotal = 4;
// Steps without a new best state before the search goes back to it.
constexpr long long kPasosSinMejoraMin = 200;
constexpr long long kAnillosPorPasoSinMejora = 2;
// How far the unplaced sessions may grow past the best state's before the
// chain counts as lost: a factor of them plus a margin.
constexpr int kHolguraFactor = 2;
constexpr int kHolguraMin = 20;
// Rings one exchange between two slots may move at most, and the exchanges
// a step tries to open a slot for its ring.
constexpr std::size_t kMaxKempe = 60;
constexpr int kIntentosHueco = 8;
// Returns to the best state, each with every unplaced ring stuck, before the
// end-game gives up.
constexpr int kAtascosMax = 50;
// Restarts from an attempt's best state, none of them with a gain, before
// the run starts a new attempt.
constexpr int kReiniciosPorIntento = 2;
// Unplaced rings a new attempt forces into random slots of the best state.
constexpr std::size_t kAnillosSacudidos = 3;

// A ring the end-game may move: its first member and what it needs of it.
struct Anillo {
  int primera;
  int miembros;  // real members: the sessions it places
  bool fijo;     // holds a fixed session: never moved (nothing fixes or frees one during a run)
  long long movido = -kPasosRecientes - 1;  // step it last went in or out
  int dificultad = 0;  // times it had to be forced in: what ejecting it again costs more
};

// What a restart needs of a placed ring: its slot and each real member's
// chosen room and teacher.
struct EstadoAnillo {
  int ranura;
};
struct EleccionMiembro {
  int sesion;
  std::int32_t aula, profe;
};
struct Instantanea {
  std::vector<EstadoAnillo> anillos;
  std::vector<EleccionMiembro> elecciones;
};

bool ColocadaCompletar(int sesion) {
  const TSesion* s = Sesion(sesion);
  return s && s->posicion >= 0;
}

// The ring slot of a placed ring: where its first member would start.
int RanuraDe(int primera) {
  const TSesion& s = gSesiones[primera];
  if (s.posicion < 0) return kSinPosicion;
  return s.posicion - DesplazamientoEnAnillo(s) * Paso();
}

bool TieneFijada(int primera) {
  bool fijada = false;
  RecorreAnillo(primera, [&](int, const TSesion& m) {
    fijada = fijada || (EsReal(m) && (m.flags & TSesion::kFijada) != 0);
    return !fijada;
  });
  return fijada;
}

int MiembrosReales(int primera) {
  int n = 0;
  RecorreAnillo(primera, [&](int, const TSesion& m) {
    n += EsReal(m) ? 1 : 0;
    return true;
  });
  return n;
}

int UltimaValida() { return std::min(gUltimaSesion, gMaxSesiones - 1); }

class BusquedaFinal {
 public:
  BusquedaFinal(const OpcionesCompletar& opciones, const AvisoCompletar& aviso)
      : opciones_(opciones), aviso_(aviso), azar_(opciones.semilla) {}

  ResultadoCompletar Ejecuta();

 private:
  void ReuneAnillos();
  void AnotaSinColocar(int k);
  void SacaSinColocar(int k);
  int EligeAnillo();
  bool Repara(int k);
  bool Fuerza(int k);
  int MejorRanura(int k, const int* candidatos, bool respetaTabu);
  bool Bloqueadores(int k, int s, std::vector<int>& anillos) const;
  bool Despeja(int k, const int* candidatos, bool respetaTabu);
  bool ColocaExpulsando(int k, int s, std::vector<std::pair<int, int>>& expulsados);
  bool CierreKempe(int b, int d);
  bool Intercambia(int b, int d);
  bool EsCandidata(int primera, int s);
  bool AbreHueco(int k);
  bool IntercambiaCerca(int k, const int* candidatos, int n);
  int Coste(const int* lista) const;
  int CosteExpulsar(int k) const;
  bool Tabu(int k, int s) const;
  void PonTabu(int k, int s);
  void Expulsa(const int* lista, std::size_t maximo, std::vector<std::pair<int, int>>& expulsados);
  void TrasForzar(int k, const std::vector<std::pair<int, int>>& expulsados);
  void Recupera(const std::vector<std::pair<int, int>>& expulsados);
  Instantanea Toma() const;
  void Restaura(const Instantanea& foto);
  void ReconstruyeSinColocar();
  void DesatascaTodos();
  bool Extraviada() const;
  void FijaNiveles();
  bool DebeParar();
  void Avisa(bool siempre);
  FinCompletar Fin() const;
  void Avanza(int k);
  void Reinicia();
  bool Sacude();
  void AnotaMejora();
  int MayorAnillo() const;

  OpcionesCompletar opciones_;
  const AvisoCompletar& aviso_;
  FuenteAzar azar_;
  std::vector<Anillo> anillos_;
  std::vector<int> anilloDe_;    // session -> index in anillos_, -1 when none
  std::vector<int> sinColocar_;  // indices of unplaced rings, the chain's end last
  std::vector<int> lugar_;       // index in sinColocar_ of each ring, -1 when placed
  std::vector<long long> tabu_;  // ring x slot: the step until which it is tabu
  std::vector<char> atascado_;   // rings with no slot they can take at all
  // An exchange between two slots: the rings that move forward and back,
  // and on which side each ring stands (0 none, 1 forward, 2 back).
  std::vector<int> adelante_, atras_;
  std::vector<char> lado_;
  std::vector<int> candidatosOtro_;
  std::vector<int> bloqueadores_;  // IntercambiaCerca's, kept for their capacity
  int atascados_ = 0;
  int sesionesFuera_ = 0;
  // The best state of the run, which it ends in and which a new attempt
  // starts from, shaken; the timetable it was given, for a best state that
  // cannot be shaken; and the best state of the current attempt, which its
  // restarts go back to.
  int mejor_ = 0;
  Instantanea fotoMejor_, fotoInicio_;
  int mejorIntento_ = 0;
  long long pasoMejorIntento_ = 0;
  int reiniciosIntento_ = 0;  // restarts since the attempt's last gain
  Instantanea fotoIntento_;
  ProgresoCompletar progreso_;
  std::int64_t inicio_ = 0, ultimoAviso_ = 0;
  long long evaluacionesInicio_ = 0;
  bool parado_ = false;
  bool sinSalida_ = false;
  const char* ultimo_ = "";  // every unplaced ring stuck, again and again
  long long sinMejora_ = 0;
  int holgura_ = 0;
  std::int8_t estrictos_[4] = {}, sueltos_[4] = {};
};

void BusquedaFinal::ReuneAnillos() {
  const int ultima = UltimaValida();
  anilloDe_.assign(static_cast<std::size_t>(ultima + 1), -1);
  for (int i = 0; i <= ultima; ++i) {
    if (!EsReal(gSesiones[i]) || anilloDe_[i] >= 0) continue;
    const int primera = PrimeraSesionAnillo(i);
    if (primera < 0 || primera > ultima) continue;
    const int k = static_cast<int>(anillos_.size());
    RecorreAnillo(primera, [&](int m, const TSesion&) {
      if (m <= ultima) anilloDe_[m] = k;
      return true;
    });
    anillos_.push_back({primera, MiembrosReales(primera), TieneFijada(primera)});
    progreso_.sesiones += anillos_.back().miembros;
  }
  lugar_.assign(anillos_.size(), -1);
  lado_.assign(anillos_.size(), 0);
  candidatosOtro_.assign(static_cast<std::size_t>(gRanurasMax) + 1, -1);
  atascado_.assign(anillos_.size(), 0);
  tabu_.assign(anillos_.size() * static_cast<std::size_t>(gRanurasMax), 0);
}

void BusquedaFinal::AnotaSinColocar(int k) {
  if (lugar_[k] >= 0) return;
  lugar_[k] = static_cast<int>(sinColocar_.size());
  sinColocar_.push_back(k);
  sesionesFuera_ += anillos_[k].miembros;
}

void BusquedaFinal::SacaSinColocar(int k) {
  const int i = lugar_[k];
  if (i < 0) return;
  // Keeps the order of the rest: the chain's end stays last.
  sinColocar_.erase(sinColocar_.begin() + i);
  for (std::size_t j = static_cast<std::size_t>(i); j < sinColocar_.size(); ++j)
    lugar_[sinColocar_[j]] = static_cast<int>(j);
  lugar_[k] = -1;
  sesionesFuera_ -= anillos_[k].miembros;
  if (atascado_[k]) {
    atascado_[k] = 0;
    --atascados_;
  }
}

void BusquedaFinal::ReconstruyeSinColocar() {
  for (int k : sinColocar_) lugar_[k] = -1;
  sinColocar_.clear();
  sesionesFuera_ = 0;
  for (int k = 0; k < static_cast<int>(anillos_.size()); ++k)
    if (!anillos_[k].fijo && !ColocadaCompletar(anillos_[k].primera)) AnotaSinColocar(k);
  DesatascaTodos();
}

// A change of the timetable may open a slot to a ring that had none.
void BusquedaFinal::DesatascaTodos() {
  if (atascados_ == 0) return;
  std::fill(atascado_.begin(), atascado_.end(), 0);
  atascados_ = 0;
}

// The strictest levels the settings try first, and the loosest they allow:
// the rules the run loops never break.
void BusquedaFinal::FijaNiveles() {
  const std::int8_t estrictos[4] = {gPonderacionDesde, gAlternanciaDesde, gContiguidadDesde, gPreferenciasDesde};
  const std::int8_t sueltos[4] = {gPonderacionHasta, gAlternanciaHasta, gContiguidadHasta, gPreferenciasHasta};
  std::copy(std::begin(estrictos), std::end(estrictos), estrictos_);
  std::copy(std::begin(sueltos), std::end(sueltos), sueltos_);
}

// A chain that has left many more sessions out than the best state is lost:
// going on from there costs more than starting again from the best.
bool BusquedaFinal::Extraviada() const {
  return sesionesFuera_ > mejorIntento_ * kHolguraFactor + holgura_;
}

int BusquedaFinal::EligeAnillo() {
  const int n = static_cast<int>(sinColocar_.size());
  if (azar_.Menor(kPicksTotal) < kPicksCadena) {
    for (int i = n - 1; i >= 0; --i)
      if (!atascado_[sinColocar_[i]]) return sinColocar_[i];
  }
  const int desde = azar_.Menor(n);
  for (int j = 0; j < n; ++j) {
    const int k = sinColocar_[(desde + j) % n];
    if (!atascado_[k]) return k;
  }
  return -1;
}

// The displacement search of the run loops at a small depth: a free slot
// that keeps the strictest conditions first, then any depth at the loosest.
bool BusquedaFinal::Repara(int k) {
  const int primera = anillos_[k].primera;
  const TandaDeIntentos tanda;
  const auto intenta = [&](const std::int8_t* n, int profundidad) {
    const IntentoColocacion t{primera, n[0], n[1], n[2], n[3], 0, profundidad};
    const ResultadoIntento r = IntentaRaiz(kSinPosicion, t);
    LimpiaMarcasDePrueba();
    return r == ResultadoIntento::Colocada && ColocadaCompletar(primera);
  };
  if (intenta(estrictos_, 0)) return true;
  for (int p = 0; p < opciones_.profundidad && p < kMaxPotencia; ++p)
    if (intenta(sueltos_, p)) return true;
  return false;
}

bool BusquedaFinal::Tabu(int k, int s) const {
  return tabu_[static_cast<std::size_t>(k) * gRanurasMax + static_cast<std::size_t>(s)] > progreso_.pasos;
}

void BusquedaFinal::PonTabu(int k, int s) {
  if (s < 0 || s >= gRanurasMax) return;
  tabu_[static_cast<std::size_t>(k) * gRanurasMax + static_cast<std::size_t>(s)] =
      progreso_.pasos + kTenenciaBase + azar_.Menor(kTenenciaAzar);
}

// What ejecting ring k costs: the sessions it holds, more for a ring the
// chain moved a moment ago and for one that was hard to place before.
int BusquedaFinal::CosteExpulsar(int k) const {
  const Anillo& a = anillos_[k];
  return a.miembros + a.dificultad + (progreso_.pasos - a.movido <= kPasosRecientes ? kCosteReciente : 0);
}

// What ejecting the listed rings costs: the sessions they hold, more for a
// ring the chain moved a moment ago.
int BusquedaFinal::Coste(const int* lista) const {
  int coste = 0;
  for (int i = 0; i < kMaxAnillosDesplazar && lista[i] >= 0; ++i) {
    const int k = lista[i] <= UltimaValida() ? anilloDe_[lista[i]] : -1;
    if (k < 0) return -1;
    coste += CosteExpulsar(k);
  }
  return coste;
}

// The candidate slot whose blockers cost least (ties broken at random), or
// -1 when the ring can take none.
int BusquedaFinal::MejorRanura(int k, const int* candidatos, bool respetaTabu) {
  const int primera = anillos_[k].primera;
  const int total = std::min(gen::RanurasSemana(), gRanurasMax);
  int lista[kMaxDesplazados];
  int mejor = -1, costeMejor = 0, empates = 0;
  for (int c = 0; c < total && candidatos[c] >= 0; ++c) {
    const int s = candidatos[c];
    if (respetaTabu && Tabu(k, s)) continue;
    const int r = EvaluaCasilla(primera, s, sueltos_[0], sueltos_[1], sueltos_[2], sueltos_[3], lista);
    if (DebeParar()) return -1;
    if (r > kMaxAnillosDesplazar) continue;
    const int coste = Coste(lista);
    if (coste < 0) continue;
    if (mejor < 0 || coste < costeMejor) {
      mejor = s;
      costeMejor = coste;
      empates = 1;
    } else if (coste == costeMejor && azar_.Menor(++empates) == 0) {
      mejor = s;
    }
  }
  return mejor;
}

// Takes the listed rings out (up to maximo, until a -1), keeping their chosen
// rooms and teachers and their slots to put them back.
void BusquedaFinal::Expulsa(const int* lista, std::size_t maximo, std::vector<std::pair<int, int>>& expulsados) {
  for (std::size_t i = 0; i < maximo && lista[i] >= 0; ++i) {
    const int j = lista[i] <= UltimaValida() ? anilloDe_[lista[i]] : -1;
    if (j < 0 || !ColocadaCompletar(anillos_[j].primera)) continue;
    const int primera = anillos_[j].primera;
    RecorreAnillo(primera, [](int, TSesion& m) {
      m.aulaElegidaGuardada = m.aulaElegida;
      m.profeElegidoGuardado = m.profeElegido;
      return true;
    });
    const int origen = RanuraDe(primera);
    QuitaAnillo(primera);
    expulsados.emplace_back(j, origen);
  }
}

void BusquedaFinal::Recupera(const std::vector<std::pair<int, int>>& expulsados) {
  for (const auto& [j, origen] : expulsados) {
    const int primera = anillos_[j].primera;
    RecorreAnillo(primera, [](int, TSesion& m) {
      m.aulaElegida = m.aulaElegidaGuardada;
      m.profeElegido = m.profeElegidoGuardado;
      return true;
    });
    ColocaAnillo(primera, origen);
  }
}

// Ring k at slot s, the rings the evaluation lists there ejected first;
// expulsados holds every ring taken out for it (some may be there already).
// False when the slot does not take the ring: everything is then as before.
bool BusquedaFinal::ColocaExpulsando(int k, int s, std::vector<std::pair<int, int>>& expulsados) {
  const int primera = anillos_[k].primera;
  int lista[kMaxDesplazados];
  // Evaluated again: the rooms chosen for the ring are those of this slot.
  const int r = EvaluaCasilla(primera, s, sueltos_[0], sueltos_[1], sueltos_[2], sueltos_[3], lista);
  if (r <= kMaxAnillosDesplazar) {
    Expulsa(lista, kMaxAnillosDesplazar, expulsados);
    if (ColocaAnillo(primera, s) == 1 && ColocadaCompletar(primera)) return true;
    QuitaAnillo(primera);
  }
  Recupera(expulsados);
  expulsados.clear();
  PonTabu(k, s);
  return false;
}

// Puts ring k into the slot whose blockers cost least and ejects them: they
// are the chain's next links.
bool BusquedaFinal::Fuerza(int k) {
  std::vector<int> candidatos(static_cast<std::size_t>(gRanurasMax) + 1, -1);
  ListaCandidatos(anillos_[k].primera, candidatos.data());
  int s = MejorRanura(k, candidatos.data(), true);
  // Every slot tabu: the least costly one all the same.
  if (s < 0 && !DebeParar()) s = MejorRanura(k, candidatos.data(), false);
  if (DebeParar()) return false;
  // No slot the evaluation can clear: the groups and teachers freed at one,
  // not tabu if there is one, else at any (the step count stands still while
  // every unplaced ring is stuck, so no tabu would ever run out).
  if (s < 0) return Despeja(k, candidatos.data(), true) || (!DebeParar() && Despeja(k, candidatos.data(), false));
  std::vector<std::pair<int, int>> expulsados;
  if (!ColocaExpulsando(k, s, expulsados)) return false;
  TrasForzar(k, expulsados);
  return true;
}

void BusquedaFinal::TrasForzar(int k, const std::vector<std::pair<int, int>>& expulsados) {
  anillos_[k].movido = progreso_.pasos;
  SacaSinColocar(k);
  DesatascaTodos();
  for (const auto& [j, origen] : expulsados) {
    PonTabu(j, origen);
    anillos_[j].movido = progreso_.pasos;
    AnotaSinColocar(j);
  }
  progreso_.cadena = expulsados.empty() ? 0 : progreso_.cadena + 1;
}

// The rings that hold, at slot s, the groups and teachers of ring k's
// members. False when one of them is fixed, or a cell names no ring.
bool BusquedaFinal::Bloqueadores(int k, int s, std::vector<int>& anillos) const {
  anillos.clear();
  bool libre = true;
  RecorreAnillo(anillos_[k].primera, [&](int, const TSesion& m) {
    if (!EsReal(m)) return true;
    const int desde = s + DesplazamientoEnAnillo(m) * Paso();
    const int hasta = desde + gen::Tramo(m);
    for (std::int32_t* ocupacion : {gen::Ocupacion(gen::GrupoEnUso(GrupSesion(m))),
                                    gen::Ocupacion(gen::ProfeEnUso(ProfSesion(m)))}) {
      for (int capa = 0; capa < gCapasOcupacion && libre; ++capa)
        for (int t = desde; t < hasta && libre; ++t) {
          const int o = gen::Ocupante(ocupacion, gCapasOcupacion, capa, t);
          if (o < 0) continue;
          const int j = o <= UltimaValida() ? anilloDe_[o] : -1;
          if (j == k) continue;
          libre = j >= 0 && !anillos_[j].fijo;
          if (libre && std::find(anillos.begin(), anillos.end(), j) == anillos.end()) anillos.push_back(j);
        }
    }
    return libre;
  });
  return libre;
}

// For a ring that meets more blockers than the evaluation lists anywhere (a
// year-wide block of options, say): the groups and teachers it needs are
// freed at the slot where that costs least, and the evaluation then decides
// whether the ring goes there, ejecting what else it lists.
bool BusquedaFinal::Despeja(int k, const int* candidatos, bool respetaTabu) {
  const int total = std::min(gen::RanurasSemana(), gRanurasMax);
  std::vector<int> bloqueadores, mejores;
  int mejor = -1, costeMejor = 0, empates = 0;
  for (int c = 0; c < total && candidatos[c] >= 0; ++c) {
    const int s = candidatos[c];
    if ((respetaTabu && Tabu(k, s)) || !Bloqueadores(k, s, bloqueadores)) continue;
    int coste = 0;
    for (int j : bloqueadores)
      coste += CosteExpulsar(j);
    if (mejor < 0 || coste < costeMejor) {
      mejor = s;
      costeMejor = coste;
      empates = 1;
      mejores = bloqueadores;
    } else if (coste == costeMejor && azar_.Menor(++empates) == 0) {
      mejor = s;
      mejores = bloqueadores;
    }
  }
  if (mejor < 0) return false;
  std::vector<int> lista;
  for (int j : mejores) lista.push_back(anillos_[j].primera);
  lista.push_back(-1);
  std::vector<std::pair<int, int>> expulsados;
  Expulsa(lista.data(), lista.size() - 1, expulsados);
  if (!ColocaExpulsando(k, mejor, expulsados)) return false;
  TrasForzar(k, expulsados);
  return true;
}

// The rings that must move when ring b moves d half-slots: those in the
// way of a ring that moves forward move back by d, those in the way of a
// ring that moves back move forward, until nothing more is in the way (a
// Kempe chain between two slots). False when a fixed ring is in the way or
// the chain grows past kMaxKempe rings.
bool BusquedaFinal::CierreKempe(int b, int d) {
  for (int j : adelante_) lado_[j] = 0;
  for (int j : atras_) lado_[j] = 0;
  adelante_.assign(1, b);
  atras_.clear();
  lado_[b] = 1;
  std::vector<int> bloqueadores;
  std::size_t hechosAdelante = 0, hechosAtras = 0;
  while (hechosAdelante < adelante_.size() || hechosAtras < atras_.size()) {
    const bool haciaAdelante = hechosAdelante < adelante_.size();
    const int j = haciaAdelante ? adelante_[hechosAdelante++] : atras_[hechosAtras++];
    const int destino = RanuraDe(anillos_[j].primera) + (haciaAdelante ? d : -d);
    if (destino < 0 || destino >= gen::RanurasSemana() || !Bloqueadores(j, destino, bloqueadores)) return false;
    std::vector<int>& otro = haciaAdelante ? atras_ : adelante_;
    for (int x : bloqueadores) {
      if (lado_[x]) continue;
      lado_[x] = haciaAdelante ? 2 : 1;
      otro.push_back(x);
    }
    if (adelante_.size() + atras_.size() > kMaxKempe) {
      ++progreso_.cadenasLargas;
      return false;
    }
  }
  return true;
}

// Whether s is one of the slots where the ring may start at all (no 'z'
// cell, within the day, a start the week allows).
bool BusquedaFinal::EsCandidata(int primera, int s) {
  const int n = ListaCandidatos(primera, candidatosOtro_.data());
  return std::find(candidatosOtro_.begin(), candidatosOtro_.begin() + std::max(n, 0), s) !=
         candidatosOtro_.begin() + std::max(n, 0);
}

// Moves ring b by d half-slots with its Kempe chain. Every ring is placed
// again only where the evaluation finds its new slot free: when one is not,
// everything goes back. True when the exchange was made.
bool BusquedaFinal::Intercambia(int b, int d) {
  if (!CierreKempe(b, d)) return false;
  std::vector<int> lista;
  std::vector<std::pair<int, int>> movidos;
  for (const std::vector<int>* lado : {&adelante_, &atras_})
    for (int j : *lado) lista.push_back(anillos_[j].primera);
  lista.push_back(-1);
  Expulsa(lista.data(), lista.size() - 1, movidos);
  int libre[kMaxDesplazados];
  std::size_t colocados = 0;
  for (; colocados < movidos.size(); ++colocados) {
    const auto [j, origen] = movidos[colocados];
    const int destino = origen + (lado_[j] == 1 ? d : -d);
    const int primera = anillos_[j].primera;
    if (!EsCandidata(primera, destino) ||
        EvaluaCasilla(primera, destino, sueltos_[0], sueltos_[1], sueltos_[2], sueltos_[3], libre) != 0 ||
        ColocaAnillo(primera, destino) != 1)
      break;
  }
  if (colocados == movidos.size()) {
    for (const auto& [j, origen] : movidos) {
      PonTabu(j, origen);
      anillos_[j].movido = progreso_.pasos;
    }
    return true;
  }
  for (std::size_t i = 0; i <= colocados && i < movidos.size(); ++i) QuitaAnillo(anillos_[movidos[i].first].primera);
  Recupera(movidos);
  ++progreso_.intercambiosFallidos;
  return false;
}

// Makes room for ring k without leaving anything out: a ring in the way at
// one of k's slots moves, with its Kempe chain, to another slot of the
// week. True when k then went in.
bool BusquedaFinal::AbreHueco(int k) {
  std::vector<int> candidatos(static_cast<std::size_t>(gRanurasMax) + 1, -1);
  const int n = ListaCandidatos(anillos_[k].primera, candidatos.data());
  if (n <= 0) return false;
  for (int intento = 0; intento < kIntentosHueco && !DebeParar(); ++intento)
    if (IntercambiaCerca(k, candidatos.data(), n) && Repara(k)) return true;
  return false;
}

// One exchange near ring k: a ring in its way at one of its n candidate
// slots, drawn at random, moves with its Kempe chain to a slot of its own
// drawn at random. Nothing is left out. True when the exchange was made.
bool BusquedaFinal::IntercambiaCerca(int k, const int* candidatos, int n) {
  const int s = candidatos[static_cast<std::size_t>(azar_.Menor(n))];
  if (s < 0 || !Bloqueadores(k, s, bloqueadores_) || bloqueadores_.empty()) return false;
  const int b = bloqueadores_[static_cast<std::size_t>(azar_.Menor(static_cast<int>(bloqueadores_.size())))];
  const int origen = RanuraDe(anillos_[b].primera);
  const int nb = ListaCandidatos(anillos_[b].primera, candidatosOtro_.data());
  if (nb <= 0) return false;
  const int d = candidatosOtro_[static_cast<std::size_t>(azar_.Menor(nb))] - origen;
  if (candidatosOtro_[0] < 0 || d == 0 || !Intercambia(b, d)) return false;
  ++progreso_.intercambios;
  return true;
}

Instantanea BusquedaFinal::Toma() const {
  Instantanea foto;
  foto.anillos.reserve(anillos_.size());
  for (const Anillo& a : anillos_) foto.anillos.push_back({RanuraDe(a.primera)});
  const int ultima = UltimaValida();
  for (int i = 0; i <= ultima; ++i)
    if (EsReal(gSesiones[i])) foto.elecciones.push_back({i, gSesiones[i].aulaElegida, gSesiones[i].profeElegido});
  return foto;
}

// Back to a state taken before: every ring whose slot or choices differ is
// taken out, then put back as it was.
void BusquedaFinal::Restaura(const Instantanea& foto) {
  std::vector<char> distinto(anillos_.size(), 0);
  for (std::size_t k = 0; k < anillos_.size(); ++k)
    distinto[k] = RanuraDe(anillos_[k].primera) != foto.anillos[k].ranura ? 1 : 0;
  for (const EleccionMiembro& e : foto.elecciones) {
    const TSesion& m = gSesiones[e.sesion];
    const int k = anilloDe_[e.sesion];
    if (k >= 0 && (m.aulaElegida != e.aula || m.profeElegido != e.profe)) distinto[k] = 1;
  }
  for (std::size_t k = 0; k < anillos_.size(); ++k)
    if (distinto[k] && ColocadaCompletar(anillos_[k].primera)) QuitaAnillo(anillos_[k].primera);
  for (const EleccionMiembro& e : foto.elecciones) {
    const int k = anilloDe_[e.sesion];
    if (k < 0 || !distinto[k]) continue;
    gSesiones[e.sesion].aulaElegida = e.aula;
    gSesiones[e.sesion].profeElegido = e.profe;
  }
  for (std::size_t k = 0; k < anillos_.size(); ++k)
    if (distinto[k] && foto.anillos[k].ranura >= 0) ColocaAnillo(anillos_[k].primera, foto.anillos[k].ranura);
  ReconstruyeSinColocar();
}

// Parar ends the run; a skip (the dialog's time limit per session) means
// nothing here, as the end-game has no current session.
bool BusquedaFinal::DebeParar() {
  if (gEstadoGeneracion == kSaltar) gEstadoGeneracion = kEnMarcha;
  parado_ = parado_ || gEstadoGeneracion != kEnMarcha;
  return parado_;
}

void BusquedaFinal::Avisa(bool siempre) {
  const std::int64_t ahora = RelojGeneracion();
  progreso_.ms = ahora - inicio_;
  progreso_.sinColocar = sesionesFuera_;
  progreso_.mejor = mejor_;
  progreso_.evaluaciones = gEvaluacionesCasilla - evaluacionesInicio_;
  if (!aviso_ || (!siempre && ahora - ultimoAviso_ < kMsEntreBombeos)) return;
  ultimoAviso_ = ahora;
  aviso_(progreso_);
}

FinCompletar BusquedaFinal::Fin() const {
  if (mejor_ == 0) return FinCompletar::Completo;
  if (parado_) return FinCompletar::Parado;
  return sinSalida_ ? FinCompletar::SinAnillos : FinCompletar::Limite;
}

// Runs one move, adding what it evaluated and how long it took to cifras.
template <typename Movimiento>
bool Medido(CifrasMovimiento& cifras, Movimiento movimiento) {
  const long long evaluaciones = gEvaluacionesCasilla;
  const auto inicio = std::chrono::steady_clock::now();
  const bool hecho = movimiento();
  ++cifras.veces;
  cifras.evaluaciones += gEvaluacionesCasilla - evaluaciones;
  cifras.microsegundos +=
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - inicio).count();
  return hecho;
}

// One step on ring k: placed by the displacement search, or after an
// exchange that opens a slot for it, or forced in by ejecting others.
void BusquedaFinal::Avanza(int k) {
  if (Medido(progreso_.reparar, [&] { return Repara(k); }) ||
      Medido(progreso_.abrirHueco, [&] { return AbreHueco(k); })) {
    // Both put back every ring they moved, so only k leaves the set.
    SacaSinColocar(k);
    DesatascaTodos();
    anillos_[k].movido = progreso_.pasos;
    return;
  }
  if (DebeParar()) return;
  ++anillos_[k].dificultad;
  if (Medido(progreso_.forzar, [&] { return Fuerza(k); }) || DebeParar()) return;
  atascado_[k] = 1;
  ++atascados_;
}

// A few unplaced rings forced each into a slot drawn among its candidates,
// not the cheapest: the rings they eject there are other links than the
// chain chose. Only a few, so that a large best state is shaken, not
// thrown away. False when none could be forced: the state is as it was.
bool BusquedaFinal::Sacude() {
  bool sacudido = false;
  std::vector<int> fuera = sinColocar_;
  const std::size_t sacudidos = std::min(fuera.size(), kAnillosSacudidos);
  for (std::size_t i = 0; i < sacudidos; ++i)
    std::swap(fuera[i], fuera[i + static_cast<std::size_t>(azar_.Menor(static_cast<int>(fuera.size() - i)))]);
  std::vector<int> candidatos(static_cast<std::size_t>(gRanurasMax) + 1, -1);
  for (std::size_t i = 0; i < sacudidos; ++i) {
    const int k = fuera[i];
    if (lugar_[k] < 0) continue;  // placed by an earlier force
    const int n = ListaCandidatos(anillos_[k].primera, candidatos.data());
    if (n <= 0) continue;
    std::vector<std::pair<int, int>> expulsados;
    if (!ColocaExpulsando(k, candidatos[static_cast<std::size_t>(azar_.Menor(n))], expulsados)) continue;
    TrasForzar(k, expulsados);
    sacudido = true;
  }
  return sacudido;
}

// A run that keeps failing from one best state may stand in a corner of the
// search that no chain leaves; the run's best state, shaken, mostly does
// not lead back to it. A best state that cannot be shaken (its unplaced
// rings can be forced nowhere) is a dead end: the attempt starts from the
// timetable the run was given instead. Either is the new attempt's best.
void BusquedaFinal::Reinicia() {
  if (++reiniciosIntento_ > kReiniciosPorIntento) {
    reiniciosIntento_ = 0;
    ++progreso_.intentos;
    Restaura(fotoMejor_);
    if (!Sacude()) Restaura(fotoInicio_);
    fotoIntento_ = Toma();
    mejorIntento_ = sesionesFuera_;
  } else {
    Restaura(fotoIntento_);
  }
  pasoMejorIntento_ = progreso_.pasos;
  ++progreso_.reinicios;
  progreso_.cadena = 0;
}

void BusquedaFinal::AnotaMejora() {
  mejorIntento_ = sesionesFuera_;
  pasoMejorIntento_ = progreso_.pasos;
  reiniciosIntento_ = 0;
  fotoIntento_ = Toma();
  if (sesionesFuera_ >= mejor_) return;
  mejor_ = sesionesFuera_;
  fotoMejor_ = fotoIntento_;
}

int BusquedaFinal::MayorAnillo() const {
  int mayor = 0;
  for (const Anillo& a : anillos_) mayor = std::max(mayor, a.miembros);
  return mayor;
}

ResultadoCompletar BusquedaFinal::Ejecuta() {
  inicio_ = ultimoAviso_ = RelojGeneracion();
  evaluacionesInicio_ = gEvaluacionesCasilla;
  const AmbitoDatos datosQuietos;
  const AmbitoBusqueda ambito;
  FijaNiveles();
  ReuneAnillos();
  ReconstruyeSinColocar();
  progreso_.sinColocarInicio = mejor_ = mejorIntento_ = sesionesFuera_;
  fotoInicio_ = fotoMejor_ = fotoIntento_ = Toma();
  sinMejora_ = opciones_.pasosSinMejora > 0
                   ? opciones_.pasosSinMejora
                   : std::max(kPasosSinMejoraMin, static_cast<long long>(anillos_.size()) / kAnillosPorPasoSinMejora);
  // Room for the largest ring to be out twice over: ejecting one is often
  // the way to the last few.
  holgura_ = kHolguraMin + 2 * MayorAnillo();
  int atascos = 0;  // times every unplaced ring was stuck since the last gain
  while (mejor_ > 0 && !DebeParar()) {
    if (opciones_.limitePasos > 0 && progreso_.pasos >= opciones_.limitePasos) break;
    if (opciones_.limiteMs > 0 && RelojGeneracion() - inicio_ >= opciones_.limiteMs) break;
    const int k = EligeAnillo();
    if (k < 0) {
      // No unplaced ring can go anywhere from here: again from the
      // attempt's best state, whose random draws differ each time, unless
      // that keeps failing.
      if (++atascos > kAtascosMax) {
        sinSalida_ = true;
        break;
      }
      Reinicia();
      continue;
    }
    ++progreso_.pasos;
    Avanza(k);
    if (parado_) break;
    if (sesionesFuera_ < mejorIntento_) {
      AnotaMejora();
      atascos = 0;
    } else if (progreso_.pasos - pasoMejorIntento_ > sinMejora_ || Extraviada()) {
      Reinicia();
    }
    Avisa(false);
  }
  if (sesionesFuera_ > mejor_) Restaura(fotoMejor_);
  LimpiaMarcasDePrueba();
  Avisa(true);
  return {Fin(), progreso_};
}

}  // namespace

ResultadoCompletar Completa(const OpcionesCompletar& opciones, const AvisoCompletar& aviso) {
  // The end-game places; it never records combinations nor runs a review.
  const int avanzada = gGeneracionAvanzada, modoPoner = gModoPoner, repaso = gPasadaRepaso;
  const std::int8_t minimo = gNivelMinimoActual;
  gGeneracionAvanzada = 0;
  gModoPoner = 1;
  gPasadaRepaso = 0;
  gNivelMinimoActual = 0;
  gEstadoGeneracion = kEnMarcha;
  SiembraAzar(opciones.semilla);
  BusquedaFinal busqueda(opciones, aviso);
  const ResultadoCompletar r = busqueda.Ejecuta();
  gGeneracionAvanzada = avanzada;
  gModoPoner = modoPoner;
  gPasadaRepaso = repaso;
  gNivelMinimoActual = minimo;
  return r;
}

const char* NombreFinCompletar(FinCompletar fin) {
  switch (fin) {
    case FinCompletar::Completo:
      return "completo";
    case FinCompletar::Limite:
      return platform::cp1252("límite");
    case FinCompletar::Parado:
      return "parado";
    case FinCompletar::SinAnillos:
      break;
  }
  return "sin anillos";
}

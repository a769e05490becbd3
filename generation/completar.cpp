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
#include "generation/anillos_horario.h"
#include "generation/cadena_expulsion.h"
#include "generation/candidatos.h"
#include "generation/coloca.h"
#include "generation/evaluacion.h"
#include "generation/reunion_huecos.h"
#include "platform/text/literal_cp1252.h"

namespace {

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
// Exchanges a step tries to open a slot for its ring.
constexpr int kIntentosHueco = 8;
// Swaps of two periods a step tries when no exchange opened a slot.
constexpr std::size_t kIntentosPeriodos = 4;
// Returns to the best state, each with every unplaced ring stuck, before the
// end-game gives up.
constexpr int kAtascosMax = 50;
// Restarts from an attempt's best state, none of them with a gain, before
// the run starts a new attempt.
constexpr int kReiniciosPorIntento = 2;
// Unplaced rings a new attempt forces into random slots of the best state.
constexpr std::size_t kAnillosSacudidos = 3;
// Ejection chains are tried while this few sessions are out: the last
// rings are those whose every slot is held, and a chain that does not close
// costs its evaluations on every step. The exits tried at each link, each
// with one ring in the way: with two, the chains cost half the run's time
// on the tight schools and placed no more.
constexpr int kFueraParaCadena = 4;
constexpr int kAnchuraCadena = 4;
constexpr int kBloqueadoresCadena = 1;

class BusquedaFinal {
 public:
  BusquedaFinal(const OpcionesCompletar& opciones, const AvisoCompletar& aviso)
      : opciones_(opciones),
        aviso_(aviso),
        azar_(opciones.semilla),
        kempe_(anillos_, sueltos_),
        periodos_(anillos_, sueltos_, CierreKempe::Grupos, kMaxAnillosPeriodos),
        reunion_(anillos_, azar_, sueltos_, opciones.eslabonesReunion),
        cadena_(anillos_, sueltos_, {opciones.eslabonesCadena, kAnchuraCadena, kBloqueadoresCadena}) {}

  ResultadoCompletar Ejecuta();

 private:
  void ReuneAnillos();
  void AnotaSinColocar(int k);
  void SacaSinColocar(int k);
  int EligeAnillo();
  bool Repara(int k);
  bool Fuerza(int k);
  int MejorRanura(int k, const int* candidatos, bool respetaTabu);
  bool Despeja(int k, const int* candidatos, bool respetaTabu);
  bool ColocaExpulsando(int k, int s, AnillosMovidos& expulsados);
  // One kind of exchange: the chain it closes and what it counts.
  struct Cruce {
    IntercambioKempe& kempe;
    long long &hechos, &largos, &fallidos;
  };
  Cruce Kempe() { return {kempe_, progreso_.intercambios, progreso_.cadenasLargas, progreso_.intercambiosFallidos}; }
  Cruce Periodos() {
    return {periodos_, progreso_.cambiosPeriodos, progreso_.cambiosPeriodosLargos, progreso_.cambiosPeriodosFallidos};
  }
  bool Cuenta(const Cruce& cruce, FinIntercambio fin);
  void AnotaMovidos(const AnillosMovidos& movidos);
  bool AbreHueco(int k);
  bool IntercambiaCerca(int k, const int* candidatos, int n);
  int HuecoDeGrupos(int k);
  bool CambiaPeriodos(int k);
  bool ReuneHuecos(int k);
  bool ConCadena() const { return opciones_.eslabonesCadena > 0 && sesionesFuera_ <= kFueraParaCadena; }
  bool Encadena(int k);
  template <typename Prueba>
  bool EnRanurasLlenas(int k, bool soloGrupos, Prueba prueba);
  int Coste(const int* lista) const;
  int CosteExpulsar(int k) const;
  bool Tabu(int k, int s) const;
  void PonTabu(int k, int s);
  void TrasForzar(int k, const AnillosMovidos& expulsados);
  void AnotaExpulsados(const AnillosMovidos& expulsados);
  void Restaura(const InstantaneaHorario& foto);
  void ReconstruyeSinColocar();
  void ReconciliaSinColocar();
  void DesatascaTodos();
  bool Extraviada() const;
  void FijaNiveles();
  bool DebeParar();
  void Avisa(bool siempre);
  FinCompletar Fin() const;
  void Avanza(int k);
  void Reinicia();
  bool Sacude();
  void EmpiezaIntento();
  bool VaciaDiaDeProfe();
  bool ExpulsariaHermano(int k, int s);
  bool LiberaDiaDeProfe(int k, AnillosMovidos& vaciados);
  void DiasDeProfes(int k);
  void AnotaMejora();
  bool Reciente(int k) const { return progreso_.pasos - movido_[k] <= kPasosRecientes; }

  OpcionesCompletar opciones_;
  const AvisoCompletar& aviso_;
  FuenteAzar azar_;
  AnillosHorario anillos_;
  std::vector<long long> movido_;  // by ring: the step it last went in or out
  std::vector<int> dificultad_;    // by ring: times it had to be forced in
  std::vector<int> sinColocar_;  // indices of unplaced rings, the chain's end last
  std::vector<int> lugar_;       // index in sinColocar_ of each ring, -1 when placed
  std::vector<long long> tabu_;  // ring x slot: the step until which it is tabu
  std::vector<char> atascado_;   // rings with no slot they can take at all
  std::vector<int> candidatosOtro_;
  std::vector<int> bloqueadores_, semillas_, lista_;  // the moves', kept for their capacity
  // VaciaDiaDeProfe's: the movable rings of one teacher's day, one entry
  // per day and teacher of the ring it frees a day for.
  std::vector<std::vector<int>> diasProfe_;
  int atascados_ = 0;
  int sesionesFuera_ = 0;
  // The best state of the run, which it ends in and which a new attempt
  // starts from, shaken; the timetable it was given, for a best state that
  // cannot be shaken; and the best state of the current attempt, which its
  // restarts go back to.
  int mejor_ = 0;
  InstantaneaHorario fotoMejor_, fotoInicio_;
  int mejorIntento_ = 0;
  long long pasoMejorIntento_ = 0;
  int reiniciosIntento_ = 0;  // restarts since the attempt's last gain
  InstantaneaHorario fotoIntento_;
  ProgresoCompletar progreso_;
  std::int64_t inicio_ = 0, ultimoAviso_ = 0;
  long long evaluacionesInicio_ = 0;
  bool parado_ = false;
  bool sinSalida_ = false;
  const char* ultimo_ = "";  // every unplaced ring stuck, again and again
  long long sinMejora_ = 0;
  int holgura_ = 0;
  std::int8_t estrictos_[4] = {}, sueltos_[4] = {};
  IntercambioKempe kempe_;
  IntercambioKempe periodos_;  // follows the groups only
  ReunionHuecos reunion_;
  CadenaExpulsion cadena_;
};

void BusquedaFinal::ReuneAnillos() {
  anillos_.Reune();
  const auto n = static_cast<std::size_t>(anillos_.Cuenta());
  progreso_.sesiones = anillos_.Sesiones();
  movido_.assign(n, -kPasosRecientes - 1);
  dificultad_.assign(n, 0);
  lugar_.assign(n, -1);
  candidatosOtro_.assign(static_cast<std::size_t>(gRanurasMax) + 1, -1);
  atascado_.assign(n, 0);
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
  for (int k = 0; k < anillos_.Cuenta(); ++k)
    if (!anillos_[k].fijo && !anillos_.Colocado(k)) AnotaSinColocar(k);
  DesatascaTodos();
}

// The unplaced set kept in line with the timetable after a step. Every move
// lists what it leaves out, but a step that placed its ring by a gathering
// of holes was seen, on a real school, to leave one other ring out
// unlisted: the run then counted itself complete with a session out and
// ended with most of its time left. A ring found out is the chain's next
// link; one found in is dropped from the set.
void BusquedaFinal::ReconciliaSinColocar() {
  for (int j = 0; j < anillos_.Cuenta(); ++j) {
    if (anillos_[j].fijo) continue;
    const bool colocado = anillos_.Colocado(j);
    if (!colocado && lugar_[j] < 0) AnotaSinColocar(j);
    if (colocado && lugar_[j] >= 0) SacaSinColocar(j);
  }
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
    return r == ResultadoIntento::Colocada && anillos_.Colocado(k);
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
  return anillos_[k].miembros + dificultad_[k] + (Reciente(k) ? kCosteReciente : 0);
}

// What ejecting the listed rings costs: the sessions they hold, more for a
// ring the chain moved a moment ago.
int BusquedaFinal::Coste(const int* lista) const {
  int coste = 0;
  for (int i = 0; i < kMaxAnillosDesplazar && lista[i] >= 0; ++i) {
    const int k = anillos_.De(lista[i]);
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

// Ring k at slot s, the rings the evaluation lists there ejected first;
// expulsados holds every ring taken out for it (some may be there already).
// False when the slot does not take the ring: everything is then as before.
bool BusquedaFinal::ColocaExpulsando(int k, int s, AnillosMovidos& expulsados) {
  const int primera = anillos_[k].primera;
  int lista[kMaxDesplazados];
  // Evaluated again: the rooms chosen for the ring are those of this slot.
  const int r = EvaluaCasilla(primera, s, sueltos_[0], sueltos_[1], sueltos_[2], sueltos_[3], lista);
  if (r <= kMaxAnillosDesplazar) {
    anillos_.Expulsa(lista, kMaxAnillosDesplazar, expulsados);
    if (ColocaAnillo(primera, s) == 1 && anillos_.Colocado(k)) return true;
    QuitaAnillo(primera);
  }
  anillos_.Recupera(expulsados);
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
  AnillosMovidos expulsados;
  DiasDeProfes(k);
  if (!diasProfe_.empty() && ExpulsariaHermano(k, s) && LiberaDiaDeProfe(k, expulsados)) {
    TrasForzar(k, expulsados);
    return true;
  }
  if (DebeParar() || !ColocaExpulsando(k, s, expulsados)) return false;
  TrasForzar(k, expulsados);
  return true;
}

// Whether ring k at slot s would eject a ring of its own line: the slots
// left to it are on days its line holds already, mostly because its
// teacher's week is full of days where it cannot go.
bool BusquedaFinal::ExpulsariaHermano(int k, int s) {
  const int primera = anillos_[k].primera;
  int lista[kMaxDesplazados];
  const int r = EvaluaCasilla(primera, s, sueltos_[0], sueltos_[1], sueltos_[2], sueltos_[3], lista);
  for (int i = 0; i < r && i < kMaxAnillosDesplazar && lista[i] >= 0; ++i)
    if (gSesiones[lista[i]].linea == gSesiones[primera].linea) return true;
  return false;
}

void BusquedaFinal::TrasForzar(int k, const AnillosMovidos& expulsados) {
  movido_[k] = progreso_.pasos;
  SacaSinColocar(k);
  DesatascaTodos();
  AnotaExpulsados(expulsados);
  progreso_.cadena = expulsados.empty() ? 0 : progreso_.cadena + 1;
}

// Rings taken out are the chain's next links and may not go straight back.
void BusquedaFinal::AnotaExpulsados(const AnillosMovidos& expulsados) {
  for (const auto& [j, origen] : expulsados) {
    PonTabu(j, origen);
    movido_[j] = progreso_.pasos;
    AnotaSinColocar(j);
  }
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
    if ((respetaTabu && Tabu(k, s)) || !anillos_.Bloqueadores(k, s, bloqueadores)) continue;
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
  AnillosMovidos expulsados;
  anillos_.Expulsa(lista.data(), lista.size() - 1, expulsados);
  if (!ColocaExpulsando(k, mejor, expulsados)) return false;
  TrasForzar(k, expulsados);
  return true;
}

// Counts how an exchange ended; true when it was made.
bool BusquedaFinal::Cuenta(const Cruce& cruce, FinIntercambio fin) {
  switch (fin) {
    case FinIntercambio::Hecho:
      ++cruce.hechos;
      return true;
    case FinIntercambio::Larga:
      ++cruce.largos;
      return false;
    case FinIntercambio::Rechazado:
      ++cruce.fallidos;
      return false;
    case FinIntercambio::NoCierra:
      break;
  }
  return false;
}

// The rings an exchange moved may not go straight back.
void BusquedaFinal::AnotaMovidos(const AnillosMovidos& movidos) {
  for (const auto& [j, origen] : movidos) {
    PonTabu(j, origen);
    movido_[j] = progreso_.pasos;
  }
}

// Makes room for ring k without leaving anything out: a ring in the way at
// one of k's slots moves, with its Kempe chain, to another slot of the
// week; k is tried again when that thinned its way there. True when k then
// went in.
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
// drawn at random. Nothing is left out. True when the exchange was made and
// left fewer rings in k's way at that slot. The displacement search has just
// failed on k, and an exchange that thins nothing there almost never lets it
// in, so trying k again would cost a search for nothing; the exchange stays
// made all the same, a move of the chain like any other.
bool BusquedaFinal::IntercambiaCerca(int k, const int* candidatos, int n) {
  const int s = candidatos[static_cast<std::size_t>(azar_.Menor(n))];
  if (s < 0 || !anillos_.Bloqueadores(k, s, bloqueadores_) || bloqueadores_.empty()) return false;
  const std::size_t enMedio = bloqueadores_.size();
  const int b = bloqueadores_[static_cast<std::size_t>(azar_.Menor(static_cast<int>(bloqueadores_.size())))];
  const int origen = anillos_.Ranura(b);
  const int nb = ListaCandidatos(anillos_[b].primera, candidatosOtro_.data());
  if (nb <= 0) return false;
  const int d = candidatosOtro_[static_cast<std::size_t>(azar_.Menor(nb))] - origen;
  if (candidatosOtro_[0] < 0 || d == 0 || !Cuenta(Kempe(), kempe_.Intercambia(b, d))) return false;
  AnotaMovidos(kempe_.Movidos());
  return anillos_.Bloqueadores(k, s, bloqueadores_) && bloqueadores_.size() < enMedio;
}

// A slot of the week, from one drawn at random on, where every group of
// ring k is free over its members' spans; -1 when they have no hole in
// common.
int BusquedaFinal::HuecoDeGrupos(int k) {
  const int paso = Paso();
  const int ranuras = gen::RanurasSemana() / paso;
  if (ranuras <= 0) return -1;
  const int desde = azar_.Menor(ranuras);
  for (int i = 0; i < ranuras; ++i) {
    const int h = (desde + i) % ranuras * paso;
    if (anillos_.Bloqueadores(k, h, bloqueadores_, true) && bloqueadores_.empty()) return h;
  }
  return -1;
}

// Ring k's groups have a hole in common where k itself cannot go (a
// teacher, a room, a prohibition, the day rule), and at its other slots
// more rings in the way than the displacement search moves: their whole
// timetable at the hole and at one of those slots change places, which
// takes the hole there, and the displacement search tries k again. Only the groups are
// followed; the teachers and rooms of every ring moved are checked, and
// the rings of other groups a moved ring meets there are taken out while
// they hold fewer sessions than k: they are the chain's next links. When k
// does not go in the swap is taken back, so the move changes nothing
// unless it places k.
bool BusquedaFinal::CambiaPeriodos(int k) {
  int h = kSinPosicion;
  bool buscado = false;
  return EnRanurasLlenas(k, true, [&](int t) {
           if (!buscado) {
             h = HuecoDeGrupos(k);
             buscado = true;
           }
           if (h < 0) return false;
           const FinIntercambio fin = periodos_.Intercambia(semillas_, h - t, anillos_[k].miembros - 1);
           if (!Cuenta(Periodos(), fin)) return false;
           if (!Repara(k)) {
             periodos_.Deshaz();
             return false;
           }
           AnotaMovidos(periodos_.Movidos());
           for (const auto& [j, origen] : periodos_.Expulsados()) {
             PonTabu(j, origen);
             movido_[j] = progreso_.pasos;
             AnotaSinColocar(j);
           }
           return true;
         });
}

// Hands prueba, one by one, up to kIntentosPeriodos slots of ring k, from
// one drawn at random on, where its groups (and its teachers, unless
// soloGrupos) are held by at least as many rings as the displacement search
// moves (semillas_ holds them): where fewer are, that search has tried
// already. True when prueba placed k.
// With no such slot in the week nothing is drawn (the candidate list draws
// from the search's random sequence too), so a school where these moves
// never apply runs step for step as without them.
template <typename Prueba>
bool BusquedaFinal::EnRanurasLlenas(int k, bool soloGrupos, Prueba prueba) {
  std::vector<int> llenas;
  for (int s = 0; s < gen::RanurasSemana(); s += Paso())
    if (anillos_.Bloqueadores(k, s, semillas_, soloGrupos) &&
        static_cast<int>(semillas_.size()) >= kMaxAnillosDesplazar)
      llenas.push_back(s);
  if (llenas.empty()) return false;
  std::vector<int> candidatos(static_cast<std::size_t>(gRanurasMax) + 1, -1);
  const int n = std::max(ListaCandidatos(anillos_[k].primera, candidatos.data()), 0);
  const auto fin = candidatos.begin() + n;
  std::erase_if(llenas, [&](int s) { return std::find(candidatos.begin(), fin, s) == fin; });
  if (llenas.empty()) return false;
  const std::size_t desde = static_cast<std::size_t>(azar_.Menor(static_cast<int>(llenas.size())));
  for (std::size_t i = 0; i < llenas.size() && i < kIntentosPeriodos && !DebeParar(); ++i) {
    const int s = llenas[(desde + i) % llenas.size()];
    anillos_.Bloqueadores(k, s, semillas_, soloGrupos);
    if (prueba(s)) return true;
  }
  return false;
}

void BusquedaFinal::Restaura(const InstantaneaHorario& foto) {
  anillos_.Restaura(foto);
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

// One step on ring k: placed by the displacement search or, with the last
// few sessions out, by an ejection chain, or after a swap
// of two periods, a gathering of its groups' holes or an exchange that opens
// a slot for it, or forced in by ejecting others. The swap and the
// gathering come first: they bring the holes of its groups together, where
// exchanges would scatter them.
void BusquedaFinal::Avanza(int k) {
  if (Medido(progreso_.reparar, [&] { return Repara(k); }) ||
      (ConCadena() && Medido(progreso_.encadenar, [&] { return Encadena(k); })) ||
      Medido(progreso_.cambiarPeriodos, [&] { return CambiaPeriodos(k); }) ||
      Medido(progreso_.reunirHuecos, [&] { return ReuneHuecos(k); }) ||
      Medido(progreso_.abrirHueco, [&] { return AbreHueco(k); })) {
    // They put every ring they moved back in (the rings the swap took out
    // of other groups' way are in the set already), so k leaves it.
    SacaSinColocar(k);
    DesatascaTodos();
    movido_[k] = progreso_.pasos;
    return;
  }
  if (DebeParar()) return;
  ++dificultad_[k];
  if (Medido(progreso_.forzar, [&] { return Fuerza(k); }) || DebeParar()) return;
  atascado_[k] = 1;
  ++atascados_;
}

// Ring k goes in only where it ejects a ring of its own line: its
// teacher's week may be full (a cap on the days taught) of days where k
// cannot go (its class is away, or has its other lesson of the subject
// there), and the chain would only move the line's rings round those days.
// The days of k's teachers with conditions on the week are tried in order,
// each emptied of the teacher's movable rings, until the displacement
// search places k; vaciados then holds the rings taken out, the chain's
// next links. A day that does not let k in is given back as it was, so the
// move changes nothing (nor draws anything) unless it places k. Expects
// diasProfe_ filled for k (DiasDeProfes).
bool BusquedaFinal::LiberaDiaDeProfe(int k, AnillosMovidos& vaciados) {
  const bool hecho = Medido(progreso_.liberarDia, [&] {
    for (const std::vector<int>& dia : diasProfe_) {
      lista_.clear();
      for (int j : dia) lista_.push_back(anillos_[j].primera);
      lista_.push_back(-1);
      vaciados.clear();
      anillos_.Expulsa(lista_.data(), lista_.size() - 1, vaciados);
      if (Repara(k)) return true;
      anillos_.Recupera(vaciados);
      if (DebeParar()) break;
    }
    vaciados.clear();
    return false;
  });
  if (hecho) ++progreso_.diasLiberados;
  return hecho;
}

// Ring k meets at some of its slots more rings than the displacement search
// moves (the lessons of every class of a year and their teachers' other
// lessons, for a block across the year). At one of them every ring in the
// way of its groups and teachers moves into a slot of its own, mostly a
// hole of its class (reunion_huecos.h); those that find none stay out while
// they hold fewer sessions than k, as the chain's next links. Then the
// displacement search tries k. When k does not go in, every ring goes back:
// the move changes nothing unless it places k.
bool BusquedaFinal::ReuneHuecos(int k) {
  if (opciones_.eslabonesReunion < 1) return false;
  return EnRanurasLlenas(k, false, [&](int t) {
    if (!reunion_.Reune(semillas_, t, anillos_[k].miembros - 1)) {
      ++progreso_.huecosSinSitio;
    } else if (Repara(k)) {
      AnotaMovidos(reunion_.Movidos());
      for (int j : reunion_.Fuera()) AnotaSinColocar(j);
      ++progreso_.huecosReunidos;
      progreso_.huecosEmpujados += static_cast<long long>(reunion_.Empujados());
      return true;
    }
    reunion_.Deshaz();
    return false;
  });
}

// For the last few sessions: ring k by a chain of single rings, each moved
// into the next one's slot, the last into a free slot (cadena_expulsion.h).
// Nothing is left out, and the rings it moved may not go straight back.
bool BusquedaFinal::Encadena(int k) {
  if (!cadena_.Coloca(k, [this](int j, int s) { return Tabu(j, s); })) return false;
  AnotaMovidos(cadena_.Movidos());
  ++progreso_.cadenasCerradas;
  return true;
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
    AnillosMovidos expulsados;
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
    Restaura(fotoMejor_);
    if (!Sacude()) Restaura(fotoInicio_);
    EmpiezaIntento();
  } else {
    Restaura(fotoIntento_);
  }
  pasoMejorIntento_ = progreso_.pasos;
  ++progreso_.reinicios;
  progreso_.cadena = 0;
}

// The movable rings that ring k's teachers with conditions on their week
// have placed, day by day: one entry of diasProfe_ per teacher and day that
// has any.
void BusquedaFinal::DiasDeProfes(int k) {
  diasProfe_.clear();
  std::vector<std::int32_t*> vistas;
  RecorreAnillo(anillos_[k].primera, [&](int, const TSesion& m) {
    const TEntidad* const profe = gen::EsReal(m) ? gen::ProfeEnUso(ProfSesion(m)) : nullptr;
    std::int32_t* const ocupacion = profe && profe->condiciones[0] != '\0' ? profe->ocupacion : nullptr;
    if (!ocupacion || std::find(vistas.begin(), vistas.end(), ocupacion) != vistas.end()) return true;
    vistas.push_back(ocupacion);
    for (int dia = 0; dia < gen::Dias(); ++dia) {
      std::vector<int> anillos;
      for (int t = dia * gen::MediasDia(); t < (dia + 1) * gen::MediasDia(); ++t)
        for (int capa = 0; capa < gCapasOcupacion; ++capa) {
          const int j = anillos_.De(gen::Ocupante(ocupacion, gCapasOcupacion, capa, t));
          if (j >= 0 && j != k && !anillos_[j].fijo && std::find(anillos.begin(), anillos.end(), j) == anillos.end())
            anillos.push_back(j);
        }
      if (!anillos.empty()) diasProfe_.push_back(std::move(anillos));
    }
    return true;
  });
}

// Every unplaced ring stuck, again and again, from every state the chain
// reached: what holds them is then no ring in their way at a slot but the
// rest of a teacher's week (a cap on the days taught or on the gaps of a
// day), which no move of the rings at one slot changes. From the run's best
// state, one day of a teacher of a stuck ring who has such conditions (the
// ring and the day drawn at random) is emptied and the ring tried at once:
// the rings taken out are the chain's next links and may not go straight
// back. It starts a new attempt. False when no such teacher of a stuck ring
// has a movable ring placed: the run is at an end.
bool BusquedaFinal::VaciaDiaDeProfe() {
  Restaura(fotoMejor_);
  if (sinColocar_.empty()) return false;
  const int n = static_cast<int>(sinColocar_.size());
  const int desde = azar_.Menor(n);
  for (int i = 0; i < n; ++i) {
    const int k = sinColocar_[static_cast<std::size_t>((desde + i) % n)];
    DiasDeProfes(k);
    if (diasProfe_.empty()) continue;
    const int elegido = azar_.Menor(static_cast<int>(diasProfe_.size()));
    const std::vector<int>& dia = diasProfe_[static_cast<std::size_t>(elegido)];
    lista_.clear();
    for (int j : dia) lista_.push_back(anillos_[j].primera);
    lista_.push_back(-1);
    AnillosMovidos vaciados;
    anillos_.Expulsa(lista_.data(), lista_.size() - 1, vaciados);
    AnotaExpulsados(vaciados);
    DesatascaTodos();
    ++progreso_.pasos;
    Avanza(k);
    EmpiezaIntento();
    pasoMejorIntento_ = progreso_.pasos;
    progreso_.cadena = 0;
    return true;
  }
  return false;
}

// The timetable as it stands is a new attempt's start and best state.
void BusquedaFinal::EmpiezaIntento() {
  ++progreso_.intentos;
  reiniciosIntento_ = 0;
  fotoIntento_ = anillos_.Toma();
  mejorIntento_ = sesionesFuera_;
}

void BusquedaFinal::AnotaMejora() {
  mejorIntento_ = sesionesFuera_;
  pasoMejorIntento_ = progreso_.pasos;
  reiniciosIntento_ = 0;
  fotoIntento_ = anillos_.Toma();
  if (sesionesFuera_ >= mejor_) return;
  mejor_ = sesionesFuera_;
  fotoMejor_ = fotoIntento_;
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
  fotoInicio_ = fotoMejor_ = fotoIntento_ = anillos_.Toma();
  sinMejora_ = opciones_.pasosSinMejora > 0
                   ? opciones_.pasosSinMejora
                   : std::max(kPasosSinMejoraMin, static_cast<long long>(anillos_.Cuenta()) / kAnillosPorPasoSinMejora);
  // Room for the largest ring to be out twice over: ejecting one is often
  // the way to the last few.
  holgura_ = kHolguraMin + 2 * anillos_.MayorAnillo();
  // The search's largest table, a ring by every slot: a timetable with
  // nothing to place never reads it.
  if (mejor_ > 0) tabu_.assign(static_cast<std::size_t>(anillos_.Cuenta()) * static_cast<std::size_t>(gRanurasMax), 0);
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
        if (!VaciaDiaDeProfe()) {
          sinSalida_ = true;
          break;
        }
        atascos = 0;
        continue;
      }
      Reinicia();
      continue;
    }
    ++progreso_.pasos;
    Avanza(k);
    ReconciliaSinColocar();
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

AjustesBusquedaFinal::AjustesBusquedaFinal()
    : avanzada_(gGeneracionAvanzada), modoPoner_(gModoPoner), repaso_(gPasadaRepaso), minimo_(gNivelMinimoActual) {
  gGeneracionAvanzada = 0;
  gModoPoner = 1;
  gPasadaRepaso = 0;
  gNivelMinimoActual = 0;
}

AjustesBusquedaFinal::~AjustesBusquedaFinal() {
  gGeneracionAvanzada = avanzada_;
  gModoPoner = modoPoner_;
  gPasadaRepaso = repaso_;
  gNivelMinimoActual = minimo_;
}

ResultadoCompletar Completa(const OpcionesCompletar& opciones, const AvisoCompletar& aviso) {
  const AjustesBusquedaFinal ajustes;
  gEstadoGeneracion = kEnMarcha;
  SiembraAzar(opciones.semilla);
  BusquedaFinal busqueda(opciones, aviso);
  return busqueda.Ejecuta();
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

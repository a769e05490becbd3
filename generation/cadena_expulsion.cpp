#include "generation/cadena_expulsion.h"

#include <algorithm>

#include "engine/modelo.h"
#include "engine/ocupacion.h"
#include "generation/candidatos.h"
#include "generation/evaluacion.h"

CadenaExpulsion::CadenaExpulsion(const AnillosHorario& anillos, const std::int8_t* niveles, const Limites& limites)
    : anillos_(anillos),
      niveles_(niveles),
      limites_{std::max(limites.anillos, 0), std::max(limites.anchura, 1),
               std::clamp(limites.bloqueadores, 1, kMaxBloqueadores)},
      eslabones_(static_cast<std::size_t>(limites_.anillos) + 1) {}

bool CadenaExpulsion::Coloca(int k, const Tabu& tabu) {
  const auto ranuras = static_cast<std::size_t>(gRanurasMax) + 1;
  for (Eslabon& e : eslabones_) e.candidatos.resize(ranuras, -1);
  anillo_ = k;
  tabu_ = &tabu;
  nivel_ = 0;
  movidos_.clear();
  const bool hecho = Enlaza(k, kSinPosicion);
  tabu_ = nullptr;
  return hecho;
}

// Ring j, out of slot origen, into a free slot, or, while the chain may
// move more rings, into a slot where a few movable rings are in its way,
// each of which goes on the same way.
bool CadenaExpulsion::Enlaza(int j, int origen) {
  Eslabon& eslabon = eslabones_[nivel_];
  eslabon.salidas.clear();
  if (EnHueco(j, origen, eslabon)) return true;
  if (eslabon.salidas.empty()) return false;
  std::stable_sort(eslabon.salidas.begin(), eslabon.salidas.end(),
                   [](const Salida& a, const Salida& b) { return a.coste < b.coste; });
  const std::size_t probadas = std::min(eslabon.salidas.size(), static_cast<std::size_t>(limites_.anchura));
  ++nivel_;
  bool hecho = false;
  for (std::size_t i = 0; i < probadas && !hecho; ++i) hecho = Empuja(j, eslabon.salidas[i]);
  --nivel_;
  return hecho;
}

// Ring j at its first free candidate slot other than origen. The slots
// where the rings in its way are few enough for what the chain may still
// move, all movable and none moved by it yet, go to the link's exits.
bool CadenaExpulsion::EnHueco(int j, int origen, Eslabon& eslabon) {
  const int primera = anillos_[j].primera;
  const int n = ListaCandidatos(primera, eslabon.candidatos.data());
  const int libres = limites_.anillos - static_cast<int>(movidos_.size());
  const int maximo = std::min(libres, limites_.bloqueadores);
  int lista[kMaxDesplazados];
  for (int i = 0; i < n; ++i) {
    const int s = eslabon.candidatos[static_cast<std::size_t>(i)];
    if (s == origen || (*tabu_)(j, s)) continue;
    const int r = EvaluaCasilla(primera, s, niveles_[0], niveles_[1], niveles_[2], niveles_[3], lista);
    if (r == 0) {
      if (ColocaAnillo(primera, s) == 1 && anillos_.Colocado(j)) return true;
      QuitaAnillo(primera);
      continue;
    }
    if (r > maximo) continue;
    Salida salida{s, 0, {}, r};
    bool movibles = true;
    for (int b = 0; b < r && movibles; ++b) {
      const int x = anillos_.De(lista[b]);
      movibles = Movible(x);
      salida.bloqueadores[b] = x;
      if (movibles) salida.coste += anillos_[x].miembros;
    }
    if (movibles) eslabon.salidas.push_back(salida);
  }
  return false;
}

// The rings in j's way at the exit's slot out, j in, and each of them on by
// a chain of its own; when one does not close, everything they moved back.
bool CadenaExpulsion::Empuja(int j, const Salida& salida) {
  const std::size_t marca = movidos_.size();
  int lista[kMaxBloqueadores + 1];
  for (int b = 0; b < salida.cuantos; ++b) lista[b] = anillos_[salida.bloqueadores[b]].primera;
  lista[salida.cuantos] = -1;
  anillos_.Expulsa(lista, static_cast<std::size_t>(salida.cuantos), movidos_);
  // Evaluated again with the blockers out: the rooms chosen for j are those
  // of the slot as it is now.
  const int primera = anillos_[j].primera;
  int libre[kMaxDesplazados];
  bool dentro = EvaluaCasilla(primera, salida.ranura, niveles_[0], niveles_[1], niveles_[2], niveles_[3], libre) == 0 &&
                ColocaAnillo(primera, salida.ranura) == 1 && anillos_.Colocado(j);
  for (int b = 0; b < salida.cuantos && dentro; ++b) dentro = Enlaza(salida.bloqueadores[b], salida.ranura);
  if (dentro) return true;
  QuitaAnillo(primera);
  Deshaz(marca);
  return false;
}

// Every ring moved since the mark out of its new slot and back at the one it
// left, with the choices it had there.
void CadenaExpulsion::Deshaz(std::size_t marca) {
  for (std::size_t i = marca; i < movidos_.size(); ++i) {
    const int x = movidos_[i].anillo;
    if (anillos_.Colocado(x)) QuitaAnillo(anillos_[x].primera);
  }
  anillos_.Recupera(movidos_, marca);
  movidos_.resize(marca);
}

// A ring the chain may move: of a real line, not fixed, not the ring it
// places, and not moved by it yet.
bool CadenaExpulsion::Movible(int x) const { return x >= 0 && x != anillo_ && !anillos_[x].fijo && !Movido(x); }

bool CadenaExpulsion::Movido(int j) const {
  return std::any_of(movidos_.begin(), movidos_.end(), [j](const AnilloMovido& m) { return m.anillo == j; });
}

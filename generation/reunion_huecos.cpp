#include "generation/reunion_huecos.h"

#include <algorithm>

#include "engine/modelo.h"
#include "engine/ocupacion.h"
#include "generation/candidatos.h"
#include "generation/evaluacion.h"

ReunionHuecos::ReunionHuecos(const AnillosHorario& anillos, FuenteAzar& azar, const std::int8_t* niveles,
                             int eslabones)
    : anillos_(anillos),
      azar_(azar),
      niveles_(niveles),
      eslabones_(std::max(eslabones, 1)),
      eslabon_(static_cast<std::size_t>(eslabones_)) {}

bool ReunionHuecos::Reune(const std::vector<int>& anillos, int ranura, int sesionesFuera) {
  const auto ranuras = static_cast<std::size_t>(gRanurasMax) + 1;
  for (Eslabon& e : eslabon_) e.candidatos.resize(ranuras, -1);
  ranura_ = ranura;
  movidos_.clear();
  fuera_.clear();
  lista_.clear();
  for (int j : anillos) lista_.push_back(anillos_[j].primera);
  lista_.push_back(-1);
  anillos_.Expulsa(lista_.data(), lista_.size() - 1, movidos_);
  sacados_ = movidos_.size();
  return ColocaSueltos(sesionesFuera) && ColocaEnCadena(sesionesFuera);
}

// Every ring taken out of the slot where it meets nothing, so that a ring
// with a free slot goes there as without chains; the others left out, each
// off sesionesFuera. False when that goes below 0 and no chain may bring it
// back. A push appends the ring it pushed: only the rings taken out of the
// slot are walked here.
bool ReunionHuecos::ColocaSueltos(int& sesionesFuera) {
  for (std::size_t i = 0; i < sacados_; ++i) {
    const auto [j, origen] = movidos_[i];
    if (Coloca(j, origen, 1)) continue;
    fuera_.push_back(j);
    sesionesFuera -= anillos_[j].miembros;
    if (sesionesFuera < 0 && eslabones_ == 1) return false;
  }
  return true;
}

// While the rings left out hold more sessions than may stay out, each of
// them in turn by a chain, the shorter first.
bool ReunionHuecos::ColocaEnCadena(int& sesionesFuera) {
  for (std::size_t i = 0; i < fuera_.size() && sesionesFuera < 0;) {
    const int j = fuera_[i];
    bool puesto = false;
    for (int e = 2; e <= eslabones_ && !puesto; ++e) puesto = Coloca(j, Origen(j), e);
    if (!puesto) {
      ++i;
      continue;
    }
    sesionesFuera += anillos_[j].miembros;
    fuera_.erase(fuera_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return sesionesFuera >= 0;
}

// Ring j into a slot other than the one it left and the one being emptied,
// by a chain of at most eslabones links: a free slot, or with more links a
// slot where one ring is in its way that goes on by a chain one link
// shorter.
bool ReunionHuecos::Coloca(int j, int origen, int eslabones) {
  Eslabon& eslabon = eslabon_[static_cast<std::size_t>(eslabones - 1)];
  eslabon.conUno.clear();
  if (ColocaEnHueco(j, origen, eslabon.candidatos, eslabones > 1 ? &eslabon.conUno : nullptr)) return true;
  return std::any_of(eslabon.conUno.begin(), eslabon.conUno.end(),
                     [&](int s) { return Empuja(j, s, eslabones - 1); });
}

// Ring j at a free candidate slot other than the one it left and the one
// being emptied, from one drawn at random on. The slots where exactly one
// ring is in its way go to conUno, in the order tried, when it is given.
bool ReunionHuecos::ColocaEnHueco(int j, int origen, std::vector<int>& candidatos, std::vector<int>* conUno) {
  const int primera = anillos_[j].primera;
  const int n = ListaCandidatos(primera, candidatos.data());
  if (n <= 0) return false;
  const int desde = azar_.Menor(n);
  int lista[kMaxDesplazados];
  for (int i = 0; i < n; ++i) {
    const int s = candidatos[static_cast<std::size_t>((desde + i) % n)];
    if (s == origen || s == ranura_) continue;
    const int r = EvaluaCasilla(primera, s, niveles_[0], niveles_[1], niveles_[2], niveles_[3], lista);
    if (r == 1 && conUno) conUno->push_back(s);
    if (r != 0) continue;
    if (ColocaAnillo(primera, s) == 1 && anillos_.Colocado(j)) return true;
    QuitaAnillo(primera);
  }
  return false;
}

// The one ring in j's way at slot s out, j in, and that ring on by a chain
// of at most eslabones links; when any does not go in, all are as they were.
bool ReunionHuecos::Empuja(int j, int s, int eslabones) {
  const int primera = anillos_[j].primera;
  int lista[kMaxDesplazados];
  if (EvaluaCasilla(primera, s, niveles_[0], niveles_[1], niveles_[2], niveles_[3], lista) != 1) return false;
  const int x = anillos_.De(lista[0]);
  if (x < 0 || anillos_[x].fijo || Movido(x)) return false;
  anillos_.Expulsa(lista, 1, movidos_);
  const std::size_t empujado = movidos_.size() - 1;
  // Evaluated again with x out: the rooms chosen for j are those of the
  // slot as it is now.
  const bool dentro = EvaluaCasilla(primera, s, niveles_[0], niveles_[1], niveles_[2], niveles_[3], lista) == 0 &&
                      ColocaAnillo(primera, s) == 1 && anillos_.Colocado(j);
  if (dentro && Coloca(x, s, eslabones)) return true;
  QuitaAnillo(primera);
  // The chain after x left nothing of its own: x is the last entry again.
  anillos_.Recupera(movidos_, empujado);
  movidos_.resize(empujado);
  return false;
}

int ReunionHuecos::Origen(int j) const {
  const auto m = std::find_if(movidos_.begin(), movidos_.end(), [j](const AnilloMovido& e) { return e.anillo == j; });
  return m == movidos_.end() ? -1 : m->origen;
}

bool ReunionHuecos::Movido(int j) const {
  return std::any_of(movidos_.begin(), movidos_.end(), [j](const AnilloMovido& m) { return m.anillo == j; });
}

void ReunionHuecos::Deshaz() {
  for (const auto& [j, origen] : movidos_) QuitaAnillo(anillos_[j].primera);
  anillos_.Recupera(movidos_);
  movidos_.clear();
  fuera_.clear();
  sacados_ = 0;
}

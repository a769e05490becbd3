#include "generation/reunion_huecos.h"

#include <algorithm>

#include "engine/modelo.h"
#include "engine/ocupacion.h"
#include "generation/candidatos.h"
#include "generation/evaluacion.h"

ReunionHuecos::ReunionHuecos(const AnillosHorario& anillos, FuenteAzar& azar, const std::int8_t* niveles,
                             EslabonesReunion eslabones)
    : anillos_(anillos), azar_(azar), niveles_(niveles), eslabones_(eslabones) {}

bool ReunionHuecos::Reune(const std::vector<int>& anillos, int ranura) {
  const auto ranuras = static_cast<std::size_t>(gRanurasMax) + 1;
  candidatos_.resize(ranuras, -1);
  candidatosEmpujado_.resize(ranuras, -1);
  ranura_ = ranura;
  movidos_.clear();
  lista_.clear();
  for (int j : anillos) lista_.push_back(anillos_[j].primera);
  lista_.push_back(-1);
  anillos_.Expulsa(lista_.data(), lista_.size() - 1, movidos_);
  sacados_ = movidos_.size();
  // A push appends the ring it pushed: only the rings taken out of the slot
  // are walked here.
  for (std::size_t i = 0; i < sacados_; ++i) {
    const auto [j, origen] = movidos_[i];
    std::vector<int>* conUno = eslabones_ == EslabonesReunion::Dos ? &conUno_ : nullptr;
    conUno_.clear();
    if (!ColocaEnHueco(j, origen, candidatos_, conUno) && !(conUno && ColocaEmpujando(j))) return false;
  }
  return true;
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

// Ring j at the first slot of conUno_ whose ring in the way can be pushed.
bool ReunionHuecos::ColocaEmpujando(int j) {
  return std::any_of(conUno_.begin(), conUno_.end(), [&](int s) { return Empuja(j, s); });
}

// The one ring in j's way at slot s out, j in, and that ring into a free
// slot of its own; when either does not go in, both are as they were.
bool ReunionHuecos::Empuja(int j, int s) {
  const int primera = anillos_[j].primera;
  int lista[kMaxDesplazados];
  if (EvaluaCasilla(primera, s, niveles_[0], niveles_[1], niveles_[2], niveles_[3], lista) != 1) return false;
  const int x = anillos_.De(lista[0]);
  if (x < 0 || anillos_[x].fijo || Movido(x)) return false;
  anillos_.Expulsa(lista, 1, movidos_);
  // Evaluated again with x out: the rooms chosen for j are those of the
  // slot as it is now.
  const bool dentro = EvaluaCasilla(primera, s, niveles_[0], niveles_[1], niveles_[2], niveles_[3], lista) == 0 &&
                      ColocaAnillo(primera, s) == 1 && anillos_.Colocado(j);
  if (dentro && ColocaEnHueco(x, s, candidatosEmpujado_, nullptr)) return true;
  QuitaAnillo(primera);
  const AnillosMovidos empujado{movidos_.back()};
  movidos_.pop_back();
  anillos_.Recupera(empujado);
  return false;
}

bool ReunionHuecos::Movido(int j) const {
  return std::any_of(movidos_.begin(), movidos_.end(), [j](const auto& m) { return m.first == j; });
}

void ReunionHuecos::Deshaz() {
  for (const auto& [j, origen] : movidos_) QuitaAnillo(anillos_[j].primera);
  anillos_.Recupera(movidos_);
  movidos_.clear();
  sacados_ = 0;
}

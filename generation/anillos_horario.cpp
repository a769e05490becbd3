/*
 * Moves whole rings of the timetable and records enough to take a move back. Reune comes first: it
 * numbers the rings, and move records and snapshots refer to them by those numbers, so they fit
 * only the gathering they were made under. A move runs Expulsa, which fills an AnillosMovidos,
 * then ColocaMovidos; Deshace and Recupera reverse it from that record. IntercambioKempe works out
 * its chain in Cierre without touching the timetable, then drives the same steps, with a second
 * record for rings outside the chain.
 */
#include "generation/anillos_horario.h"

#include <algorithm>

#include "engine/anillos.h"
#include "engine/entidades_sesion.h"
#include "engine/modelo.h"
#include "engine/ocupacion.h"
#include "generation/acceso_modelo.h"
#include "generation/candidatos.h"
#include "generation/evaluacion.h"

namespace {
namespace anillos_horario {

using gen::EsReal;

int UltimaValida() { return std::min(gUltimaSesion, gMaxSesiones - 1); }

bool TieneFijada(int primera) {
  bool fijada = false;
  RecorreAnillo(primera, [&](int, const TSesion& m) {
    fijada = fijada || (EsReal(m) && (m.flags & TSesion::kFijada) != 0);
    // Returning false ends the walk, so it stops at the first fixed member.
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

bool Colocada(int sesion) {
  const TSesion* s = gen::Sesion(sesion);
  return s && s->posicion >= 0;
}

}  // namespace anillos_horario
}  // namespace

void AnillosHorario::Reune() {
  using namespace anillos_horario;
  anillos_.clear();
  const int ultima = UltimaValida();
  // The max keeps a negative count from turning into a huge size in the cast.
  anilloDe_.assign(static_cast<std::size_t>(std::max(ultima + 1, 0)), -1);
  for (int i = 0; i <= ultima; ++i) {
    // A session that already has a ring was reached through an earlier member; skipping it gathers
    // the ring once.
    if (!EsReal(gSesiones[i]) || anilloDe_[i] >= 0) continue;
    const int primera = PrimeraSesionAnillo(i);
    if (primera < 0 || primera > ultima) continue;
    const int k = Cuenta();
    RecorreAnillo(primera, [&](int m, const TSesion&) {
      // Members that are not real lines get the ring number as well, so De answers for them too.
      if (m <= ultima) anilloDe_[m] = k;
      return true;
    });
    anillos_.push_back({primera, MiembrosReales(primera), TieneFijada(primera)});
  }
}

int AnillosHorario::De(int sesion) const {
  return sesion >= 0 && sesion < static_cast<int>(anilloDe_.size()) ? anilloDe_[sesion] : -1;
}

int AnillosHorario::Sesiones() const {
  int n = 0;
  for (const AnilloMovil& a : anillos_) n += a.miembros;
  return n;
}

int AnillosHorario::MayorAnillo() const {
  int mayor = 0;
  for (const AnilloMovil& a : anillos_) mayor = std::max(mayor, a.miembros);
  return mayor;
}

bool AnillosHorario::Colocado(int k) const { return anillos_horario::Colocada((*this)[k].primera); }

int AnillosHorario::Ranura(int k) const {
  const TSesion& s = gSesiones[(*this)[k].primera];
  if (s.posicion < 0) return kSinPosicion;
  // Takes the first member's own offset off its position. With position 14, offset 1 and Paso() 2,
  // the ring slot is 14 - 1 * 2 = 12.
  return s.posicion - DesplazamientoEnAnillo(s) * Paso();
}

// Scans the occupancy cells each real member would cover, in every layer. On false the list holds
// just the blockers found so far, so callers should not use it.
bool AnillosHorario::Bloqueadores(int k, int s, std::vector<int>& anillos, bool soloGrupos) const {
  anillos.clear();
  bool libre = true;
  RecorreAnillo((*this)[k].primera, [&](int, const TSesion& m) {
    if (!EsReal(m)) return true;
    // With s = 10, offset 1, Paso() 2 and a Tramo of 2, the member covers cells 12 and 13: hasta
    // is exclusive.
    const int desde = s + DesplazamientoEnAnillo(m) * Paso();
    const int hasta = desde + gen::Tramo(m);
    std::int32_t* const ocupaciones[] = {gen::Ocupacion(gen::GrupoEnUso(GrupSesion(m))),
                                         soloGrupos ? nullptr : gen::Ocupacion(gen::ProfeEnUso(ProfSesion(m)))};
    for (std::int32_t* ocupacion : ocupaciones) {
      if (!ocupacion) continue;
      for (int capa = 0; capa < gCapasOcupacion && libre; ++capa)
        for (int t = desde; t < hasta && libre; ++t) {
          const int o = gen::Ocupante(ocupacion, gCapasOcupacion, capa, t);
          if (o < 0) continue;
          const int j = De(o);
          // The ring's own cells do not count, so it can move to a slot that overlaps the one it
          // holds.
          if (j == k) continue;
          libre = j >= 0 && !(*this)[j].fijo;
          // A ring can be met through a group and a teacher, or in several cells; it is listed
          // once.
          if (libre && std::find(anillos.begin(), anillos.end(), j) == anillos.end()) anillos.push_back(j);
        }
    }
    return libre;
  });
  return libre;
}

void AnillosMovidos::clear() {
  anillos_.clear();
  desde_.clear();
  elecciones_.clear();
}

void AnillosMovidos::resize(std::size_t n) {
  if (n >= size()) return;
  // The choices are cut first because desde_[n] is lost once desde_ shrinks. The early return
  // guarantees that this entry exists.
  elecciones_.resize(desde_[n]);
  anillos_.resize(n);
  desde_.resize(n);
}

void AnillosMovidos::Anota(int k, int origen, int primera) {
  anillos_.push_back({k, origen});
  // Noted before the choices are added, so it is the index of this entry's first one.
  desde_.push_back(elecciones_.size());
  RecorreAnillo(primera, [&](int m, const TSesion& s) {
    elecciones_.push_back({m, s.aulaElegida, s.profeElegido});
    return true;
  });
}

void AnillosMovidos::Devuelve(std::size_t i) const {
  // An entry's choices end where the next entry's begin. With desde_ {0, 3} and five choices,
  // entry 0 has 0..2 and entry 1 has 3..4.
  const std::size_t hasta = i + 1 < size() ? desde_[i + 1] : elecciones_.size();
  for (std::size_t e = desde_[i]; e < hasta; ++e) {
    TSesion& m = gSesiones[elecciones_[e].sesion];
    m.aulaElegida = elecciones_[e].aula;
    m.profeElegido = elecciones_[e].profe;
  }
}

void AnillosHorario::Expulsa(const int* lista, std::size_t maximo, AnillosMovidos& movidos) const {
  for (std::size_t i = 0; i < maximo && lista[i] >= 0; ++i) {
    const int j = De(lista[i]);
    // A ring listed through two of its sessions is already unplaced at the second, so it is
    // recorded once.
    if (j < 0 || !Colocado(j)) continue;
    const int primera = (*this)[j].primera;
    // Must come before QuitaAnillo: once the ring is unplaced, Ranura no longer gives the slot it
    // left.
    movidos.Anota(j, Ranura(j), primera);
    QuitaAnillo(primera);
  }
}

bool AnillosHorario::Recupera(const AnillosMovidos& movidos, std::size_t desde) const {
  bool todos = true;
  for (std::size_t i = desde; i < movidos.size(); ++i) {
    const auto [j, origen] = movidos[i];
    movidos.Devuelve(i);
    todos = ColocaAnillo((*this)[j].primera, origen) == 1 && Colocado(j) && todos;
  }
  return todos;
}

bool AnillosHorario::ColocaMovidos(const AnillosMovidos& movidos, const std::int8_t* niveles,
                                   const std::function<int(int, int)>& destino, std::vector<int>& candidatos,
                                   const std::function<bool(const int*, int)>& despeja) const {
  int libre[kMaxDesplazados];
  std::size_t colocados = 0;
  for (; colocados < movidos.size(); ++colocados) {
    const auto [j, origen] = movidos[colocados];
    const int nueva = destino(j, origen);
    const int primera = (*this)[j].primera;
    // A negative count is taken as an empty list, which refuses the move at the next test.
    const int n = std::max(ListaCandidatos(primera, candidatos.data()), 0);
    if (std::find(candidatos.begin(), candidatos.begin() + n, nueva) == candidatos.begin() + n) break;
    int r = EvaluaCasilla(primera, nueva, niveles[0], niveles[1], niveles[2], niveles[3], libre);
    // A nonzero r means the slot was refused and libre lists what is in the way. The second
    // evaluation is needed because despeja has changed the timetable.
    if (r != 0 && despeja && despeja(libre, r))
      r = EvaluaCasilla(primera, nueva, niveles[0], niveles[1], niveles[2], niveles[3], libre);
    if (r != 0 || ColocaAnillo(primera, nueva) != 1) break;
  }
  if (colocados == movidos.size()) return true;
  // The ring that failed counts as placed, since it may be partly in. If the third ring fails,
  // colocados is 2 and three rings are taken out.
  Deshace(movidos, std::min(colocados + 1, movidos.size()));
  return false;
}

bool AnillosHorario::Deshace(const AnillosMovidos& movidos, std::size_t puestos) const {
  // All the rings come out before any goes back, because one ring's old slot may be held by
  // another at its new slot.
  for (std::size_t i = 0; i < puestos; ++i) QuitaAnillo((*this)[movidos[i].anillo].primera);
  return Recupera(movidos);
}

InstantaneaHorario AnillosHorario::Toma() const {
  InstantaneaHorario foto;
  foto.ranuras.reserve(anillos_.size());
  for (int k = 0; k < Cuenta(); ++k) foto.ranuras.push_back(Ranura(k));
  const int ultima = anillos_horario::UltimaValida();
  for (int i = 0; i <= ultima; ++i)
    if (EsReal(gSesiones[i])) foto.elecciones.push_back({i, gSesiones[i].aulaElegida, gSesiones[i].profeElegido});
  return foto;
}

// Works in three passes: take out every ring that differs, give back the choices, place the rings.
// Placing during the first pass could meet a ring still waiting to leave. The snapshot must come
// from the same gathering, as its slots are read by ring number.
void AnillosHorario::Restaura(const InstantaneaHorario& foto) const {
  std::vector<char> distinto(anillos_.size(), 0);
  for (int k = 0; k < Cuenta(); ++k) distinto[k] = Ranura(k) != foto.ranuras[k] ? 1 : 0;
  for (const InstantaneaHorario::Eleccion& e : foto.elecciones) {
    const TSesion& m = gSesiones[e.sesion];
    const int k = De(e.sesion);
    // A ring still at its old slot is also redone when a member's room or teacher changed.
    if (k >= 0 && (m.aulaElegida != e.aula || m.profeElegido != e.profe)) distinto[k] = 1;
  }
  for (int k = 0; k < Cuenta(); ++k)
    if (distinto[k] && Colocado(k)) QuitaAnillo((*this)[k].primera);
  for (const InstantaneaHorario::Eleccion& e : foto.elecciones) {
    const int k = De(e.sesion);
    if (k < 0 || !distinto[k]) continue;
    gSesiones[e.sesion].aulaElegida = e.aula;
    gSesiones[e.sesion].profeElegido = e.profe;
  }
  // Rings that had no slot in the snapshot stay out.
  for (int k = 0; k < Cuenta(); ++k)
    if (distinto[k] && foto.ranuras[k] >= 0) ColocaAnillo((*this)[k].primera, foto.ranuras[k]);
}

IntercambioKempe::IntercambioKempe(const AnillosHorario& anillos, const std::int8_t* niveles, CierreKempe cierre,
                                   std::size_t maximo)
    : anillos_(anillos),
      niveles_(niveles),
      cierre_(cierre),
      maximo_(maximo),
      candidatos_(static_cast<std::size_t>(gRanurasMax) + 1, -1) {}

// The rings that must move when the rings given move d half-slots: those in
// the way of a ring that moves forward move back by d, those in the way of a
// ring that moves back move forward, until nothing more is in the way.
FinIntercambio IntercambioKempe::Cierre(const std::vector<int>& anillos, int d) {
  if (lado_.size() != static_cast<std::size_t>(anillos_.Cuenta())) {
    // The rings were gathered after this object was made.
    lado_.assign(static_cast<std::size_t>(anillos_.Cuenta()), 0);
    // These hold ring numbers of the earlier gathering, which could fall outside the resized lado_
    // in the loops below.
    adelante_.clear();
    atras_.clear();
  }
  // Just the marks of the previous chain need clearing; the other entries are 0 already.
  for (int j : adelante_) lado_[j] = 0;
  for (int j : atras_) lado_[j] = 0;
  adelante_.clear();
  atras_.clear();
  for (int b : anillos) {
    if (lado_[b]) continue;
    lado_[b] = 1;
    adelante_.push_back(b);
  }
  // Both lists serve as queues, each with a count of the rings already examined; the chain is
  // closed when both counts reach the end. Say ring b stands at 10 and d is 4: it goes to 14, a
  // ring starting at 14 goes back to 10, and whatever else that ring meets at 10 joins the forward
  // side.
  std::size_t hechosAdelante = 0, hechosAtras = 0;
  while (hechosAdelante < adelante_.size() || hechosAtras < atras_.size()) {
    const bool haciaAdelante = hechosAdelante < adelante_.size();
    const int j = haciaAdelante ? adelante_[hechosAdelante++] : atras_[hechosAtras++];
    const int destino = anillos_.Ranura(j) + (haciaAdelante ? d : -d);
    if (destino < 0 || destino >= gen::RanurasSemana() ||
        !anillos_.Bloqueadores(j, destino, bloqueadores_, cierre_ == CierreKempe::Grupos))
      return FinIntercambio::NoCierra;
    std::vector<int>& otro = haciaAdelante ? atras_ : adelante_;
    for (int x : bloqueadores_) {
      // A ring with a side already leaves its slot in this exchange, so it needs no second entry.
      if (lado_[x]) continue;
      lado_[x] = haciaAdelante ? 2 : 1;
      otro.push_back(x);
    }
    // A chain of exactly maximo_ rings is still accepted; with a bound of 60, the 61st ends it.
    if (adelante_.size() + atras_.size() > maximo_) return FinIntercambio::Larga;
  }
  return FinIntercambio::Hecho;
}

FinIntercambio IntercambioKempe::Intercambia(int b, int d) {
  semillas_.assign(1, b);
  return Intercambia(semillas_, d);
}

FinIntercambio IntercambioKempe::Intercambia(const std::vector<int>& anillos, int d, int sesionesFuera) {
  // Cleared before any return, so a refused exchange does not leave the previous one's record
  // behind for Deshaz to act on.
  movidos_.clear();
  fuera_.clear();
  if (anillos.empty()) return FinIntercambio::NoCierra;
  const FinIntercambio cierre = Cierre(anillos, d);
  if (cierre != FinIntercambio::Hecho) return cierre;
  lista_.clear();
  for (const std::vector<int>* lado : {&adelante_, &atras_})
    for (int j : *lado) lista_.push_back(anillos_[j].primera);
  lista_.push_back(-1);
  // The whole chain comes out before any ring is placed, because its rings hold each other's new
  // slots.
  anillos_.Expulsa(lista_.data(), lista_.size() - 1, movidos_);
  // No 'z' cell, within the day, a start the week allows: ColocaMovidos.
  // Rings outside the chain that a new slot meets are taken out while they
  // hold few enough sessions, and the slot is evaluated again: the rooms
  // chosen are those of the slot as it is then.
  const auto destino = [&](int j, int origen) { return origen + (lado_[j] == 1 ? d : -d); };
  // sesionesFuera is captured by reference: ExpulsaFuera lowers it, so the allowance covers the
  // whole exchange and not each slot.
  const auto despeja = [&](const int* lista, int r) { return ExpulsaFuera(lista, r, sesionesFuera); };
  if (anillos_.ColocaMovidos(movidos_, niveles_, destino, candidatos_, despeja)) return FinIntercambio::Hecho;
  // ColocaMovidos has already put the chain back by now, so the new slots are clear for the rings
  // taken from outside it.
  anillos_.Recupera(fuera_);
  movidos_.clear();
  fuera_.clear();
  return FinIntercambio::Rechazado;
}

// Takes out the rings a slot lists (r of them), when none is of the chain
// and they hold, with those out already, at most sesiones sessions.
bool IntercambioKempe::ExpulsaFuera(const int* lista, int r, int& sesiones) {
  if (r > kMaxAnillosDesplazar) return false;
  // The whole list is checked before anything is taken out, so a refusal here leaves the timetable
  // untouched.
  int suyas = 0;
  for (int i = 0; i < r; ++i) {
    const int j = anillos_.De(lista[i]);
    if (j < 0 || lado_[j] != 0 || anillos_[j].fijo) return false;
    suyas += anillos_[j].miembros;
  }
  if (suyas > sesiones) return false;
  // With 6 sessions allowed and rings of 2 and 3 taken out, 1 is left for the slots still to come.
  sesiones -= suyas;
  anillos_.Expulsa(lista, static_cast<std::size_t>(r), fuera_);
  return true;
}

void IntercambioKempe::Deshaz() {
  // The chain goes back first, since its rings may stand where the rings of fuera_ were. Clearing
  // both records afterwards makes a second call do nothing.
  anillos_.Deshace(movidos_, movidos_.size());
  anillos_.Recupera(fuera_);
  movidos_.clear();
  fuera_.clear();
}

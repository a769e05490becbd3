/*
 * Shifts a ring within its day by rotating a stretch of half-slots: Inserta works out the stretch
 * between old and new place, Reune gathers the rings that must slide, and only then are they all
 * taken out and set down at shifted slots. Reune only reads, so a refusal there leaves the
 * timetable untouched. movidos_ carries the record of the last move to Deshaz, which must
 * therefore run before the next Inserta clears it.
 */
#include "generation/insercion_dia.h"

#include <algorithm>
#include <limits>

#include "engine/anillos.h"
#include "engine/entidades_sesion.h"
#include "engine/modelo.h"
#include "generation/acceso_modelo.h"

// niveles is kept as a pointer, so levels filled in after construction are the ones used.
InsercionDia::InsercionDia(const AnillosHorario& anillos, const std::int8_t* niveles)
    : anillos_(anillos), niveles_(niveles), candidatos_(static_cast<std::size_t>(gRanurasMax) + 1, -1) {}

// The result is half-open; a ring without real members keeps desde above hasta, which Inserta
// refuses.
InsercionDia::Tramo InsercionDia::Extension(int k) const {
  Tramo t{std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
  const int ranura = anillos_.Ranura(k);
  RecorreAnillo(anillos_[k].primera, [&](int, const TSesion& m) {
    if (!gen::EsReal(m)) return true;
    const int desde = ranura + DesplazamientoEnAnillo(m) * Paso();
    t.desde = std::min(t.desde, desde);
    t.hasta = std::max(t.hasta, desde + gen::Tramo(m));
    return true;
  });
  return t;
}

// The rings that the groups and teachers of the gathered rings hold in the
// interval, until no new one is found: each whole within it and not fixed.
FinIntercambio InsercionDia::Reune(int b, Tramo intervalo) {
  reunidos_.assign(1, b);
  // The list grows during the walk, so its size is read anew each turn.
  for (std::size_t i = 0; i < reunidos_.size(); ++i) {
    bool cierra = true;
    RecorreAnillo(anillos_[reunidos_[i]].primera, [&](int, const TSesion& m) {
      if (!gen::EsReal(m)) return true;
      for (std::int32_t* ocupacion : {gen::Ocupacion(gen::GrupoEnUso(GrupSesion(m))),
                                      gen::Ocupacion(gen::ProfeEnUso(ProfSesion(m)))}) {
        for (int capa = 0; capa < gCapasOcupacion && cierra; ++capa)
          for (int x = intervalo.desde; x < intervalo.hasta && cierra; ++x) {
            const int o = gen::Ocupante(ocupacion, gCapasOcupacion, capa, x);
            if (o < 0) continue;
            const int j = anillos_.De(o);
            if (std::find(reunidos_.begin(), reunidos_.end(), j) != reunidos_.end()) continue;
            const Tramo t = j >= 0 ? Extension(j) : Tramo{};
            cierra = j >= 0 && !anillos_[j].fijo && t.desde >= intervalo.desde && t.hasta <= intervalo.hasta;
            if (cierra) reunidos_.push_back(j);
          }
      }
      return cierra;
    });
    if (!cierra) return FinIntercambio::NoCierra;
    // b counts towards the limit too.
    if (reunidos_.size() > kMaxAnillosKempe) return FinIntercambio::Larga;
  }
  return FinIntercambio::Hecho;
}

FinIntercambio InsercionDia::Inserta(int b, int destino) {
  movidos_.clear();
  const int d = destino - anillos_.Ranura(b);
  const Tramo suyo = Extension(b);
  const int medias = gen::MediasDia();
  // hasta is exclusive, hence the - 1: with 12 half-slots a day, a ring on [10, 12) moved by 1
  // would end in half-slot 12, the next day, and is refused.
  if (d == 0 || suyo.desde >= suyo.hasta || (suyo.desde + d) / medias != suyo.desde / medias ||
      (suyo.hasta + d - 1) / medias != (suyo.hasta - 1) / medias)
    return FinIntercambio::NoCierra;
  // Moving earlier, the rings in [new start, old start) slide later by its
  // length; moving later, those in [old end, new end) slide earlier.
  const int largo = suyo.hasta - suyo.desde;
  // For a ring on [6, 8) and d = -4, the interval is [2, 6); its rings slide by 2 into [4, 8) and
  // the ring takes [2, 4).
  const Tramo intervalo = d < 0 ? Tramo{suyo.desde + d, suyo.desde} : Tramo{suyo.hasta, suyo.hasta + d};
  const int desliza = d < 0 ? largo : -largo;
  if (const FinIntercambio cierre = Reune(b, intervalo); cierre != FinIntercambio::Hecho) return cierre;
  lista_.clear();
  for (int j : reunidos_) lista_.push_back(anillos_[j].primera);
  lista_.push_back(-1);
  anillos_.Expulsa(lista_.data(), lista_.size() - 1, movidos_);
  const auto nueva = [&](int j, int origen) { return origen + (j == b ? d : desliza); };
  if (anillos_.ColocaMovidos(movidos_, niveles_, nueva, candidatos_)) return FinIntercambio::Hecho;
  // With the record emptied, a refused move leaves Deshaz nothing to undo.
  movidos_.clear();
  return FinIntercambio::Rechazado;
}

void InsercionDia::Deshaz() {
  anillos_.Deshace(movidos_, movidos_.size());
  movidos_.clear();
}

/*
 * Assigns the placed sessions of one room to its copies, first fit in time order. Each copy has an
 * Ocupacion that starts with its unavailable slots and grows as sessions are taken, so each choice
 * limits the later ones.
 */
#include "exchange/fet/exportar_aulas.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace fet {
namespace {

// The slots a copy cannot take: its unavailable ones, then those its
// sessions take.
class Ocupacion {
 public:
  Ocupacion(const EntidadExportada& copia, int horasDia) : horasDia_(horasDia) {
    for (const Franja& f : copia.noDisponible) tomadas_.insert(Clave(f.dia, f.hora));
  }
  bool Libre(const ActividadExportada& a) const {
    // The hour test must come before Clave: with 8 hours a day, hour 8 of day 0 would give key 8,
    // which is hour 0 of day 1.
    for (int h = a.colocada->hora; h < a.colocada->hora + a.duracion; ++h)
      if (h >= horasDia_ || tomadas_.count(Clave(a.colocada->dia, h))) return false;
    return true;
  }
  void Toma(const ActividadExportada& a) {
    for (int h = a.colocada->hora; h < a.colocada->hora + a.duracion; ++h) tomadas_.insert(Clave(a.colocada->dia, h));
  }

 private:
  int Clave(int dia, int hora) const { return dia * horasDia_ + hora; }

  int horasDia_;
  std::set<int> tomadas_;
};

}  // namespace

void RepartePorCopias(const std::vector<const EntidadExportada*>& copias, std::vector<ActividadExportada*> delAula,
                      int horasDia) {
  // Reads colocada without a test, so the caller must pass placed activities only.
  std::sort(delAula.begin(), delAula.end(), [](const ActividadExportada* a, const ActividadExportada* b) {
    return std::tie(a->colocada->dia, a->colocada->hora, a->id) < std::tie(b->colocada->dia, b->colocada->hora, b->id);
  });
  std::vector<Ocupacion> ocupacion;
  for (const EntidadExportada* c : copias) ocupacion.emplace_back(*c, horasDia);
  for (ActividadExportada* a : delAula) {
    for (std::size_t j = 0; j < copias.size(); ++j) {
      if (!ocupacion[j].Libre(*a)) continue;
      ocupacion[j].Toma(*a);
      a->aulaColocada = copias[j]->nombre;
      break;
    }
  }
}

}  // namespace fet

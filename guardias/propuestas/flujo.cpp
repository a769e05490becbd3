/*
 * Sends flow along one cheapest path at a time. AnadeArco builds the network first; Resuelve then
 * alternates between CaminoMasBarato, which only reads the arcs, and updating the capacities left
 * along the path found. Flujo afterwards reads what each arc carries as the capacity used up.
 */
#include "guardias/propuestas/flujo.h"

#include <algorithm>
#include <deque>
#include <optional>

namespace flujo {

Coste Coste::operator+(const Coste& o) const {
  Coste suma;
  for (std::size_t i = 0; i < partes.size(); ++i) suma.partes[i] = partes[i] + o.partes[i];
  return suma;
}

Coste Coste::operator-() const {
  Coste opuesto;
  for (std::size_t i = 0; i < partes.size(); ++i) opuesto.partes[i] = -partes[i];
  return opuesto;
}

Red::Red(int nodos) : salidas_(static_cast<std::size_t>(nodos)) {}

int Red::AnadeArco(int desde, int hasta, int capacidad, const Coste& coste) {
  const int arco = static_cast<int>(arcos_.size());
  // The arc takes an even index and its reverse the next odd one, so `a ^ 1` gives the other of
  // the pair and `arco / 2` the place in capacidadInicial_.
  arcos_.push_back({hasta, capacidad, coste});
  arcos_.push_back({desde, 0, -coste});
  salidas_[static_cast<std::size_t>(desde)].push_back(arco);
  salidas_[static_cast<std::size_t>(hasta)].push_back(arco + 1);
  capacidadInicial_.push_back(capacidad);
  return arco;
}

int Red::Flujo(int arco) const {
  // Holds for the indices AnadeArco returns: an arc of capacity 3 with 1 left carries 2.
  return capacidadInicial_[static_cast<std::size_t>(arco / 2)] - arcos_[static_cast<std::size_t>(arco)].capacidad;
}

bool Red::CaminoMasBarato(int fuente, int sumidero, std::vector<int>& llegada) const {
  const std::size_t n = salidas_.size();
  std::vector<std::optional<Coste>> distancia(n);
  std::vector<bool> enCola(n, false);
  llegada.assign(n, -1);
  std::deque<int> cola{fuente};
  distancia[static_cast<std::size_t>(fuente)] = Coste{};
  while (!cola.empty()) {
    const int u = cola.front();
    cola.pop_front();
    enCola[static_cast<std::size_t>(u)] = false;
    for (const int a : salidas_[static_cast<std::size_t>(u)]) {
      const Arco& arco = arcos_[static_cast<std::size_t>(a)];
      if (arco.capacidad <= 0) continue;
      const Coste nueva = *distancia[static_cast<std::size_t>(u)] + arco.coste;
      std::optional<Coste>& d = distancia[static_cast<std::size_t>(arco.hasta)];
      // Only a strictly cheaper path replaces the known one, so ties keep the first found, and a
      // cycle costing nothing cannot loop forever.
      if (d && *d <= nueva) continue;
      d = nueva;
      llegada[static_cast<std::size_t>(arco.hasta)] = a;
      if (!enCola[static_cast<std::size_t>(arco.hasta)]) {
        enCola[static_cast<std::size_t>(arco.hasta)] = true;
        cola.push_back(arco.hasta);
      }
    }
  }
  return distancia[static_cast<std::size_t>(sumidero)].has_value();
}

int Red::Resuelve(int fuente, int sumidero, int maximo) {
  int enviado = 0;
  std::vector<int> llegada;
  while (enviado < maximo && CaminoMasBarato(fuente, sumidero, llegada)) {
    // Starting from what is still to be sent keeps the total within `maximo`; the narrowest arc of
    // the path then lowers it.
    int paso = maximo - enviado;
    for (int v = sumidero; v != fuente;) {
      const Arco& a = arcos_[static_cast<std::size_t>(llegada[static_cast<std::size_t>(v)])];
      paso = std::min(paso, a.capacidad);
      v = arcos_[static_cast<std::size_t>(llegada[static_cast<std::size_t>(v)] ^ 1)].hasta;
    }
    for (int v = sumidero; v != fuente;) {
      const int a = llegada[static_cast<std::size_t>(v)];
      arcos_[static_cast<std::size_t>(a)].capacidad -= paso;
      // Capacity on the reverse arc lets a later path take this flow back, at the negated cost.
      arcos_[static_cast<std::size_t>(a ^ 1)].capacidad += paso;
      v = arcos_[static_cast<std::size_t>(a ^ 1)].hasta;
    }
    enviado += paso;
  }
  return enviado;
}

}  // namespace flujo

// A minimum-cost flow on a small network whose costs are compared in order
// of their parts (lexicographically), as the daily cover's ranking compares
// its keys: the day's proposals are one such flow.
//
// Guarantees: Resuelve sends as many units from the source to the sink as the
// capacities allow and, among the flows of that size, one of least total
// cost, each part of the cost summed on its own and the sums compared part by
// part. Deterministic: the same network, built in the same order, gives the
// same flow. Successive shortest paths (Bellman-Ford, queue-based), so any
// cost is accepted as long as no cycle of the network itself costs less than
// nothing; integer parts, so no rounding ever decides.
// Expects: arcs of capacity 0 or more; a network of a few thousand arcs at
// most (a day of one school: on the large example school, the proposals for
// 49 classes to cover, this flow included, take about a millisecond).
// Never: touches the engine model, includes Qt.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <vector>

namespace flujo {

inline constexpr int kPartes = 5;

// A cost of kPartes parts, the first the weightiest.
struct Coste {
  std::array<std::int64_t, kPartes> partes{};

  friend auto operator<=>(const Coste&, const Coste&) = default;
  friend bool operator==(const Coste&, const Coste&) = default;
  Coste operator+(const Coste& o) const;
  Coste operator-() const;
};

class Red {
 public:
  explicit Red(int nodos);  // numbered from 0
  // The arc's index, for Flujo.
  int AnadeArco(int desde, int hasta, int capacidad, const Coste& coste);
  // The units sent (at most `maximo`).
  int Resuelve(int fuente, int sumidero, int maximo);
  // The units the arc carries once solved, and the node it reaches.
  int Flujo(int arco) const;
  int Destino(int arco) const { return arcos_[static_cast<std::size_t>(arco)].hasta; }

 private:
  struct Arco {
    int hasta;
    int capacidad;  // left
    Coste coste;
  };
  // The cheapest path from `fuente` with capacity left, as the arc that
  // reaches each node on it; false when the sink cannot be reached.
  bool CaminoMasBarato(int fuente, int sumidero, std::vector<int>& llegada) const;

  std::vector<Arco> arcos_;  // each arc followed by its reverse
  std::vector<std::vector<int>> salidas_;
  std::vector<int> capacidadInicial_;
};

}  // namespace flujo

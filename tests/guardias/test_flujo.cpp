// The minimum-cost flow the day's covers are assigned by, on networks small
// enough to solve by hand: a unit rerouted when a later one needs its arc,
// as many units as fit before any cost, costs compared part by part, and
// convex arcs shared out.
#include "guardias/propuestas/flujo.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using flujo::Coste;
using flujo::Red;

constexpr int kFuente = 0, kSumidero = 1;

Coste De(std::int64_t primera, std::int64_t segunda = 0) { return {{primera, segunda}}; }

// Two sessions and two teachers: A may go to X (cost 0) or Y (cost 5), B
// only to X (cost 1). The cheapest path first sends A to X; B then needs X,
// and the flow sends A back to Y.
TEST(Flujo, DevuelveUnaUnidadCuandoOtraNecesitaSuArco) {
  Red red(6);
  const int a = 2, b = 3, x = 4, y = 5;
  red.AnadeArco(kFuente, a, 1, {});
  red.AnadeArco(kFuente, b, 1, {});
  const int ax = red.AnadeArco(a, x, 1, De(0));
  const int ay = red.AnadeArco(a, y, 1, De(5));
  const int bx = red.AnadeArco(b, x, 1, De(1));
  red.AnadeArco(x, kSumidero, 1, {});
  red.AnadeArco(y, kSumidero, 1, {});
  EXPECT_EQ(red.Resuelve(kFuente, kSumidero, 2), 2);
  EXPECT_EQ((std::vector<int>{red.Flujo(ax), red.Flujo(ay), red.Flujo(bx)}), (std::vector<int>{0, 1, 1}));
  EXPECT_EQ(red.Destino(ay), y);
}

// Parallel arcs from the source to the sink: as many units as asked for and
// as fit, the cheapest first; the first part of a cost outweighs any amount
// of the second.
TEST(Flujo, CuantasCabenYLasMasBaratasPorPartes) {
  const struct {
    int maximo;
    int enviadas;
    std::vector<int> flujos;  // of the arcs below, in order
  } kCasos[] = {{1, 1, {0, 1, 0}}, {2, 2, {0, 1, 1}}, {5, 3, {1, 1, 1}}, {0, 0, {0, 0, 0}}};
  for (const auto& c : kCasos) {
    Red red(2);
    const std::vector<int> arcos{red.AnadeArco(kFuente, kSumidero, 1, De(1, 0)),
                                 red.AnadeArco(kFuente, kSumidero, 1, De(0, 1000000)),
                                 red.AnadeArco(kFuente, kSumidero, 1, De(0, 1000001))};
    EXPECT_EQ(red.Resuelve(kFuente, kSumidero, c.maximo), c.enviadas) << c.maximo;
    std::vector<int> flujos;
    for (const int arco : arcos) flujos.push_back(red.Flujo(arco));
    EXPECT_EQ(flujos, c.flujos) << c.maximo;
  }
}

// Two sessions either teacher may take; each teacher reaches the sink by one
// arc per cover, the second dearer than the first. The flow takes the two
// cheapest covers, whoever they belong to.
TEST(Flujo, ArcosConvexosReparten) {
  const struct {
    Coste primeraDeX, segundaDeX, primeraDeY;
    int deX;  // covers X takes
  } kCasos[] = {{De(0), De(10), De(3), 1}, {De(0), De(2), De(3), 2}, {De(4), De(9), De(0), 1}};
  for (const auto& c : kCasos) {
    Red red(6);
    const int s1 = 2, s2 = 3, x = 4, y = 5;
    for (const int s : {s1, s2}) {
      red.AnadeArco(kFuente, s, 1, {});
      red.AnadeArco(s, x, 1, {});
      red.AnadeArco(s, y, 1, {});
    }
    const int x1 = red.AnadeArco(x, kSumidero, 1, c.primeraDeX);
    const int x2 = red.AnadeArco(x, kSumidero, 1, c.segundaDeX);
    red.AnadeArco(y, kSumidero, 1, c.primeraDeY);
    EXPECT_EQ(red.Resuelve(kFuente, kSumidero, 2), 2);
    EXPECT_EQ(red.Flujo(x1) + red.Flujo(x2), c.deX);
  }
}

}  // namespace

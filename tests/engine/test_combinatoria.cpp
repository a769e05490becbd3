/*
 * Checks the sorting, subset, factorial and permutation helpers against worked results and against
 * general properties such as sortedness and distinctness. The sort reaches its data only through
 * two callbacks that take positions, so Ordenacion owns the items and logs both kinds of call.
 * SiguienteCombinacion advances a tuple in place, so its tests seed the first subset and step
 * until it returns 0. Perm wraps Permutacion for the tests that turn an index into an arrangement.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/combinatoria.h"

namespace {

using Par = std::pair<int, int>;

// Sorts (key, tag) items by key through OrdenaShell and records every call.
struct Ordenacion {
  std::vector<std::pair<int, char>> items;
  std::vector<Par> comparaciones, intercambios;

  void Ordena() {
    OrdenaShell(
        static_cast<int>(items.size()),
        [this](int a, int b) {
          comparaciones.emplace_back(a, b);
          // A positive result means the item at a belongs after the one at b; equal keys give 0,
          // which leads to no exchange.
          return items[a].first > items[b].first ? 1 : (items[a].first < items[b].first ? -1 : 0);
        },
        [this](int a, int b) {
          intercambios.emplace_back(a, b);
          std::swap(items[a], items[b]);
        });
  }
  std::string Etiquetas() const {
    std::string s;
    for (const auto& item : items) s += item.second;
    return s;
  }
};

TEST(OrdenaShell, SigueLaSecuenciaExactaDeIntercambios) {
  // Traced by hand: gaps 2 then 1 (3 then 1 for six items); equal keys end
  // in the order the exchanges leave, not in their first order.
  struct Caso {
    std::vector<std::pair<int, char>> items;
    std::string etiquetas;
    std::vector<Par> comparaciones, intercambios;
  } casos[] = {
      {{{3, 'a'}, {1, 'b'}, {3, 'c'}, {2, 'd'}, {1, 'e'}},
       "ebdac",
       {{0, 2}, {1, 3}, {2, 4}, {0, 2}, {0, 1}, {1, 2}, {2, 3}, {1, 2}, {3, 4}},
       {{2, 4}, {0, 2}, {2, 3}}},
      {{{2, 'a'}, {2, 'b'}, {1, 'c'}, {1, 'd'}, {2, 'e'}, {1, 'f'}},
       "dcfbae",
       {{0, 3}, {1, 4}, {2, 5},  // gap 3
        {0, 1}, {1, 2}, {0, 1}, {2, 3}, {3, 4}, {4, 5}, {3, 4}, {2, 3}, {1, 2}},
       {{0, 3}, {1, 2}, {4, 5}, {3, 4}, {2, 3}}},
      {{{2, 'a'}, {1, 'b'}}, "ba", {{0, 1}}, {{0, 1}}},
      {{{1, 'a'}}, "a", {}, {}},
      {{}, "", {}, {}},
  };
  // In the first case gap 2 exchanges positions 2 and 4, then steps back and exchanges 0 and 2,
  // which carries e from the end to the front, ahead of b with the same key 1. Gap 1 then only
  // exchanges 2 and 3, giving ebdac.
  for (const Caso& c : casos) {
    Ordenacion o{c.items, {}, {}};
    o.Ordena();
    EXPECT_EQ(o.Etiquetas(), c.etiquetas);
    EXPECT_EQ(o.comparaciones, c.comparaciones) << c.etiquetas;
    EXPECT_EQ(o.intercambios, c.intercambios) << c.etiquetas;
  }
}

TEST(OrdenaShell, DejaLasClavesEnOrdenAscendente) {
  std::uint32_t semilla = 12345;
  for (int n : {2, 3, 7, 16, 33, 100}) {
    Ordenacion o;
    for (int i = 0; i < n; ++i) {
      semilla = semilla * 1103515245u + 12345u;
      // Keys run from 0 to 9, so sizes above 10 must contain repeated keys; the fixed seed gives
      // the same items on each run.
      o.items.emplace_back(static_cast<int>((semilla >> 16) % 10), 'x');
    }
    o.Ordena();
    EXPECT_TRUE(std::is_sorted(o.items.begin(), o.items.end(),
                               [](const auto& a, const auto& b) { return a.first < b.first; }))
        << n;
  }
}

TEST(SiguienteCombinacion, RecorreLosParesDeCuatroEnOrdenColex) {
  using Tupla = std::array<unsigned char, 2>;
  Tupla t = {0, 1};
  const Tupla siguientes[] = {{0, 2}, {1, 2}, {0, 3}, {1, 3}, {2, 3}};
  const int resultados[] = {2, 3, 1, 3, 2};
  for (std::size_t i = 0; i < std::size(siguientes); ++i) {
    EXPECT_EQ(SiguienteCombinacion(t.data(), 4, 2), resultados[i]) << i;
    EXPECT_EQ(t, siguientes[i]) << i;
  }
  EXPECT_EQ(SiguienteCombinacion(t.data(), 4, 2), 0) << "the last subset has been passed";
}

TEST(SiguienteCombinacion, VisitaCadaSubconjuntoUnaVez) {
  struct Caso {
    int n, k, subconjuntos;
  } casos[] = {{5, 3, 10}, {6, 1, 6}, {6, 6, 1}, {7, 4, 35}};
  for (const Caso& c : casos) {
    std::vector<unsigned char> t(c.k);
    for (int i = 0; i < c.k; ++i) t[i] = static_cast<unsigned char>(i);
    // The starting tuple is inserted by hand because the loop only sees the tuples after it; with
    // n = k = 6 it is the whole count. The iterator constructor keeps the leading zero byte, which
    // would end a C string.
    std::set<std::string> vistos = {std::string(t.begin(), t.end())};
    while (SiguienteCombinacion(t.data(), c.n, c.k) > 0) {
      EXPECT_TRUE(std::is_sorted(t.begin(), t.end()));
      vistos.insert(std::string(t.begin(), t.end()));
    }
    EXPECT_EQ(static_cast<int>(vistos.size()), c.subconjuntos) << c.n << " " << c.k;
  }
}

TEST(SiguienteCombinacion, SinElementosNoHaceNada) {
  unsigned char t[1] = {7};
  EXPECT_EQ(SiguienteCombinacion(t, 4, 0), 0);
  EXPECT_EQ(t[0], 7);
}

// 12! is the largest factorial that fits in 32 bits; 13! = 6227020800 is expected as its remainder
// modulo 2^32, 1932053504.
TEST(Factorial, Valores) {
  struct Caso {
    int n;
    std::uint32_t valor;
  } casos[] = {{-1, 1}, {0, 1}, {1, 1}, {2, 2}, {5, 120}, {12, 479001600u},
               {13, static_cast<std::uint32_t>(6227020800ull % (1ull << 32))}};
  for (const Caso& c : casos) EXPECT_EQ(Factorial(c.n), c.valor) << c.n;
}

// Widens the bytes to int to compare with the int lists in the tests. For an n that Permutacion
// rejects, the result would be n zeros.
std::vector<int> Perm(int n, std::uint32_t k) {
  std::vector<unsigned char> out(n);
  Permutacion(n, k, out.data());
  return {out.begin(), out.end()};
}

TEST(Permutacion, DeTres) {
  // Index 0 is the reversed order here and the identity is index 5, while for n = 2 index 0 is the
  // identity, so callers cannot assume that index 0 leaves things in place.
  const std::vector<int> esperadas[] = {{2, 1, 0}, {1, 2, 0}, {2, 0, 1},
                                        {0, 2, 1}, {1, 0, 2}, {0, 1, 2}};
  for (std::uint32_t k = 0; k < 6; ++k) EXPECT_EQ(Perm(3, k), esperadas[k]) << k;
}

TEST(Permutacion, DeUnoYDos) {
  EXPECT_EQ(Perm(1, 0), std::vector<int>{0});
  EXPECT_EQ(Perm(1, 5), std::vector<int>{0});
  EXPECT_EQ(Perm(2, 0), (std::vector<int>{0, 1}));
  EXPECT_EQ(Perm(2, 1), (std::vector<int>{1, 0}));
}

TEST(Permutacion, UnIndiceDeNFactorialOMasVuelveAEmpezar) {
  EXPECT_EQ(Perm(3, 6), Perm(3, 0));
  EXPECT_EQ(Perm(3, 7), Perm(3, 1));
  EXPECT_EQ(Perm(4, 24 * 5 + 7), Perm(4, 7));
  EXPECT_EQ(Perm(2, 2), Perm(2, 0));
}

TEST(Permutacion, CadaIndiceDaUnaPermutacionDistinta) {
  std::set<std::vector<int>> vistas;
  for (std::uint32_t k = 0; k < 120; ++k) {
    std::vector<int> p = Perm(5, k);
    std::vector<int> ordenada = p;
    std::sort(ordenada.begin(), ordenada.end());
    EXPECT_EQ(ordenada, (std::vector<int>{0, 1, 2, 3, 4})) << k;
    vistas.insert(p);
  }
  EXPECT_EQ(vistas.size(), 120u);
}

TEST(Permutacion, GrandesNSiguenSiendoPermutaciones) {
  for (int n : {12, 13, 19}) {
    // The middle values are 12! - 1 and 12!, the last index before n = 12 wraps and the first
    // after it. From n = 13 on, n! exceeds 32 bits, so no index reaches it.
    for (std::uint32_t k : {0u, 1u, 479001599u, 479001600u, 0xFFFFFFFFu}) {
      std::vector<int> p = Perm(n, k);
      std::sort(p.begin(), p.end());
      for (int i = 0; i < n; ++i) ASSERT_EQ(p[i], i) << n << " " << k;
    }
  }
}

TEST(Permutacion, FueraDeRangoNoEscribe) {
  // One byte more than the rejected n of 20, so a full write would land inside the array and
  // replace 99, a value no permutation of 20 holds.
  std::array<unsigned char, 21> out;
  out.fill(99);
  Permutacion(20, 0, out.data());
  Permutacion(0, 0, out.data());
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](unsigned char c) { return c == 99; }));
}

}  // namespace

// The numbered codes of the converter's steps: the series that goes on
// from where it stopped gives exactly the codes of the search from the
// first number each time, on a table of collisions, gaps, mixed case,
// series that cross and searches whose code is not recorded, and on a
// seeded stream of both.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "itaca/nucleo/codigos.h"
#include "platform/text/ansi.h"
#include "platform/text/cp1252.h"

namespace itaca::test {
namespace {

// The search as the steps first made it: from desde, one by one, each time.
class CodigosDeReferencia {
 public:
  bool Tiene(const std::string& codigo) const { return dados_.contains(platform::ansiUpper(codigo)); }
  void Anota(const std::string& codigo) { dados_.insert(platform::ansiUpper(codigo)); }
  std::string Numerado(const std::string& base, int desde) const {
    for (int n = desde;; ++n)
      if (!Tiene(base + std::to_string(n))) return base + std::to_string(n);
  }

 private:
  std::set<std::string> dados_;
};

// One call: a code recorded (anota), or a search (base, desde) and what it
// must give.
struct Paso {
  const char* anota;
  const char* base;
  int desde;
  const char* esperado;
};

struct Caso {
  const char* nombre;
  std::vector<Paso> pasos;
};

Paso Anota(const char* codigo) { return {codigo, nullptr, 0, nullptr}; }
Paso Busca(const char* base, const char* esperado, int desde = 1) { return {nullptr, base, desde, esperado}; }

std::vector<Caso> Casos() {
  return {
      {"colisiones seguidas",
       {Anota("GLA"), Busca("GLA", "GLA1"), Anota("GLA1"), Busca("GLA", "GLA2"), Anota("GLA2"), Busca("GLA", "GLA3")}},
      {"huecos",
       {Anota("ABC2"), Anota("ABC3"), Anota("ABC5"), Busca("ABC", "ABC1"), Anota("ABC1"), Busca("ABC", "ABC4"),
        Anota("ABC4"), Busca("ABC", "ABC6")}},
      {"un hueco tapado después",
       {Anota("ABC1"), Busca("ABC", "ABC2"), Anota("ABC3"), Busca("ABC", "ABC2"), Anota("ABC2"),
        Busca("ABC", "ABC4")}},
      {"mayúsculas y minúsculas",
       {Anota("abc1"), Busca("ABC", "ABC2"), Busca("abc", "abc2"), Anota("Abc2"), Busca("aBc", "aBc3")}},
      {"acentos de CP1252", {Anota("\xD1\xC1" "B1"), Busca("\xF1\xE1" "b", "\xF1\xE1" "b2")}},
      {"series que se cruzan",
       {Anota("AB1"), Busca("AB1", "AB11"), Anota("AB11"), Anota("AB2"), Anota("AB3"), Anota("AB4"), Anota("AB5"),
        Anota("AB6"), Anota("AB7"), Anota("AB8"), Anota("AB9"), Anota("AB10"), Busca("AB", "AB12"), Anota("AB12"),
        Busca("AB1", "AB13"), Busca("AB", "AB13")}},
      {"sin anotar, la misma", {Anota("X1"), Busca("X", "X2"), Busca("X", "X2"), Anota("X2"), Busca("X", "X3")}},
      {"desde otro número",
       {Anota("LAB5"), Busca("LAB", "LAB6", 5), Busca("LAB", "LAB1"), Anota("LAB6"), Busca("LAB", "LAB7", 5),
        Busca("LAB", "LAB1", 1), Busca("LAB", "LAB7", 6)}},
      {"base vacía", {Anota("1"), Busca("", "2"), Anota("2"), Busca("", "3")}},
  };
}

TEST(CodigosTest, CadaSerieDaLosCodigosDeLaBusquedaDesdeElPrincipio) {
  for (const Caso& caso : Casos()) {
    SCOPED_TRACE(caso.nombre);
    CodigosDados dados;
    CodigosDeReferencia referencia;
    for (const Paso& p : caso.pasos) {
      if (p.anota) {
        dados.Anota(p.anota);
        referencia.Anota(p.anota);
        continue;
      }
      EXPECT_EQ(referencia.Numerado(p.base, p.desde), p.esperado) << p.base;
      EXPECT_EQ(dados.Numerado(p.base, p.desde), p.esperado) << p.base;
    }
  }
}

// Searches and records of a few bases that cross each other, in any case:
// every answer is the reference's.
TEST(CodigosTest, UnaSucesionSembradaDaLosMismosCodigos) {
  const std::vector<std::string> bases = {"A", "a", "A1", "AB", "ab", "AB1", "Ab1", "AB11", platform::utf8ToCp1252("ÁB")};
  std::mt19937 azar(53);
  std::uniform_int_distribution<std::size_t> base(0, bases.size() - 1);
  std::uniform_int_distribution<int> numero(1, 40), desde(1, 3), accion(0, 3);
  CodigosDados dados;
  CodigosDeReferencia referencia;
  int numerados = 0;
  for (int i = 0; i < 4000; ++i) {
    const std::string& b = bases[base(azar)];
    switch (accion(azar)) {
      case 0: {  // a code of the series recorded out of turn
        const std::string codigo = b + std::to_string(numero(azar));
        dados.Anota(codigo);
        referencia.Anota(codigo);
        break;
      }
      default: {  // a search, its code recorded as the steps do
        const int d = desde(azar);
        const std::string esperado = referencia.Numerado(b, d);
        ASSERT_EQ(dados.Numerado(b, d), esperado) << "paso " << i;
        dados.Anota(esperado);
        referencia.Anota(esperado);
        ++numerados;
      }
    }
    ASSERT_EQ(dados.Tiene(b + "7"), referencia.Tiene(b + "7")) << "paso " << i;
  }
  EXPECT_EQ(numerados, 3033);
}

}  // namespace
}  // namespace itaca::test

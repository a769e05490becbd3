#include "engine/combinatoria.h"

#include <algorithm>
#include <array>

void OrdenaShell(int n, const std::function<int(int, int)>& compara,
                 const std::function<void(int, int)>& intercambia) {
  for (int salto = n / 2; salto > 0; salto /= 2) {
    for (int i = 1; i <= n - salto; ++i) {
      for (int j = i; j >= 1 && compara(j - 1, j - 1 + salto) > 0; j -= salto)
        intercambia(j - 1, j - 1 + salto);
    }
  }
}

int SiguienteCombinacion(unsigned char* t, int n, int k) {
  if (k < 1) return 0;
  int i = 0;
  while (i < k - 1 && t[i + 1] == t[i] + 1) {
    t[i] = static_cast<unsigned char>(i);
    ++i;
  }
  ++t[i];
  return n - t[i];
}

std::uint32_t Factorial(int n) {
  std::uint32_t f = 1;
  for (int i = 2; i <= n; ++i) f *= static_cast<std::uint32_t>(i);
  return f;
}

namespace {

// 19! fits in 64 bits, so the digits of k are taken exactly even where the
// 32-bit Factorial has wrapped.
std::uint64_t FactorialExacto(int n) {
  std::uint64_t f = 1;
  for (int i = 2; i <= n; ++i) f *= static_cast<std::uint64_t>(i);
  return f;
}

}  // namespace

void Permutacion(int n, std::uint32_t k, unsigned char* out) {
  if (n < 1 || n > kMaxElementosPermutacion) return;
  // An index of n! or more (the matrix builder may ask for n!) starts the
  // sequence again, so the pool is never read past its end.
  std::uint64_t resto = k % FactorialExacto(n);
  if (n == 1) {
    out[0] = 0;
    return;
  }
  if (n == 2) {
    out[0] = resto == 0 ? 0 : 1;
    out[1] = resto == 0 ? 1 : 0;
    return;
  }
  std::array<unsigned char, kMaxElementosPermutacion> pool{};
  for (int i = 0; i < n; ++i) pool[i] = static_cast<unsigned char>(i);
  int quedan = n;
  // Positions n down to 3 (1-based) take the (k div (p-1)!)-th smallest left.
  for (int p = n; p >= 3; --p) {
    const std::uint64_t f = FactorialExacto(p - 1);
    const int elegido = static_cast<int>(resto / f);
    resto %= f;
    out[p - 1] = pool[elegido];
    std::copy(pool.begin() + elegido + 1, pool.begin() + quedan, pool.begin() + elegido);
    --quedan;
  }
  // The last two: k = 0 puts the lower at position 2, k = 1 the higher.
  out[1] = resto == 0 ? pool[0] : pool[1];
  out[0] = resto == 0 ? pool[1] : pool[0];
}

#include "generation/azar.h"

#include <chrono>
#include <utility>

#include "generation/dialogo.h"

namespace {

constexpr std::uint64_t kMezcla = 0x9E3779B97F4A7C15ull;
constexpr std::uint64_t kMultiplicador = 0x2545F4914F6CDD1Dull;

std::int64_t RelojEstable() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

RelojMs gReloj;
bool gBombeado = false;
std::int64_t gUltimoBombeo = 0;

std::uint64_t SemillaReloj() {
  return static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

}  // namespace

void FuenteAzar::Siembra(std::uint64_t semilla) {
  // The state must never be 0, or xorshift stays at 0.
  estado_ = semilla ^ kMezcla;
  if (estado_ == 0) estado_ = kMezcla;
}

int FuenteAzar::Menor(int n) {
  if (n <= 0) return 0;
  estado_ ^= estado_ >> 12;
  estado_ ^= estado_ << 25;
  estado_ ^= estado_ >> 27;
  const std::uint64_t r = estado_ * kMultiplicador;
  return static_cast<int>((r >> 33) % static_cast<std::uint64_t>(n));
}

FuenteAzar& AzarGeneracion() {
  static FuenteAzar fuente(SemillaReloj());
  return fuente;
}

void SiembraAzar(std::uint64_t semilla) { AzarGeneracion().Siembra(semilla); }
void SiembraAzarReloj() { AzarGeneracion().Siembra(SemillaReloj()); }

void FijaRelojGeneracion(RelojMs reloj) { gReloj = std::move(reloj); }

std::int64_t RelojGeneracion() { return gReloj ? gReloj() : RelojEstable(); }

bool TocaBombeo() {
  const std::int64_t ahora = RelojGeneracion();
  if (gBombeado && ahora - gUltimoBombeo < kMsEntreBombeos) return false;
  gBombeado = true;
  gUltimoBombeo = ahora;
  return true;
}

void ReiniciaBombeo() { gBombeado = false; }

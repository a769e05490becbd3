/*
 * Keeps one generator, one replaceable clock and the last pump time for the whole process.
 * SiembraEjecucion reseeds the generator and records the seed; each later draw advances the same
 * state, so a replay needs the same draws in the same order. Seeds read their own clock, not the
 * replaceable one that paces TocaBombeo.
 */
#include "generation/azar.h"

#include <charconv>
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
std::uint64_t gUltimaSemilla = kSemillaNueva;

// splitmix64's finaliser: a change of any bit of x changes about half the
// bits of the result.
std::uint64_t Mezcla(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace

void FuenteAzar::Siembra(std::uint64_t semilla) {
  // The state must never be 0, or xorshift stays at 0.
  estado_ = semilla ^ kMezcla;
  // Only a seed equal to kMezcla gets here; it then draws the same numbers as seed 0.
  if (estado_ == 0) estado_ = kMezcla;
}

int FuenteAzar::Menor(int n) {
  // Returns before the state moves, so an empty range uses up no draw.
  if (n <= 0) return 0;
  estado_ ^= estado_ >> 12;
  estado_ ^= estado_ << 25;
  estado_ ^= estado_ >> 27;
  const std::uint64_t r = estado_ * kMultiplicador;
  // The shift leaves 31 bits, which fit a non-negative int.
  return static_cast<int>((r >> 33) % static_cast<std::uint64_t>(n));
}

FuenteAzar& AzarGeneracion() {
  static FuenteAzar fuente(SemillaReloj());
  return fuente;
}

void SiembraAzar(std::uint64_t semilla) { AzarGeneracion().Siembra(semilla); }

std::uint64_t SiembraAzarReloj() {
  const std::uint64_t semilla = SemillaReloj();
  SiembraAzar(semilla);
  return semilla;
}

std::uint64_t SemillaReloj() {
  const auto ahora = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  // The remainder is 0 .. 999'999'998; adding 1 keeps the result off kSemillaNueva.
  return 1 + Mezcla(static_cast<std::uint64_t>(ahora)) % kMaxSemillaReloj;
}

std::uint64_t SiembraEjecucion(std::uint64_t semilla) {
  if (semilla == kSemillaNueva)
    semilla = SiembraAzarReloj();
  else
    SiembraAzar(semilla);
  gUltimaSemilla = semilla;
  return semilla;
}

std::uint64_t UltimaSemillaEjecucion() { return gUltimaSemilla; }

std::optional<std::uint64_t> LeeSemilla(std::string_view texto) {
  if (texto.empty()) return kSemillaNueva;
  std::uint64_t semilla = 0;
  const char* fin = texto.data() + texto.size();
  const auto [p, error] = std::from_chars(texto.data(), fin, semilla);
  // Parsing stops at the first non-digit: "12a" leaves p on the 'a', short of fin.
  if (error != std::errc{} || p != fin) return std::nullopt;
  return semilla;
}

void FijaRelojGeneracion(RelojMs reloj) { gReloj = std::move(reloj); }

std::int64_t RelojGeneracion() { return gReloj ? gReloj() : RelojEstable(); }

bool TocaBombeo() {
  const std::int64_t ahora = RelojGeneracion();
  // After a pump at 1000, 1049 is refused and 1050 granted. A refusal leaves gUltimoBombeo alone,
  // so frequent calls don't postpone the next pump.
  if (gBombeado && ahora - gUltimoBombeo < kMsEntreBombeos) return false;
  gBombeado = true;
  gUltimoBombeo = ahora;
  return true;
}

void ReiniciaBombeo() { gBombeado = false; }

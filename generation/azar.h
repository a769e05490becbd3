// The random source and the clock of the search, both replaceable.
//
// The search draws its random numbers only from AzarGeneracion() and reads
// time only from RelojGeneracion(), so a test or a benchmark that fixes the
// seed (and, where it matters, the clock) gets the same run every time. By
// default the source is seeded from the clock once, and the clock is the
// steady clock of the process. TocaBombeo paces the search's only way to let
// the dialog pump events (MuestraMemoria, bucles.h): at most once every 50 ms
// of that clock, so pumping never slows the inner loop.
#pragma once

#include <cstdint>
#include <functional>

// A small seedable generator (xorshift-multiply over 64 bits).
class FuenteAzar {
 public:
  explicit FuenteAzar(std::uint64_t semilla = 1) { Siembra(semilla); }
  void Siembra(std::uint64_t semilla);
  // A number in 0 .. n - 1; 0 when n <= 0.
  int Menor(int n);

 private:
  std::uint64_t estado_;
};

// The source in force. SiembraAzar fixes its seed (tests, benchmarks);
// SiembraAzarReloj seeds it from the clock.
FuenteAzar& AzarGeneracion();
void SiembraAzar(std::uint64_t semilla);
void SiembraAzarReloj();

// Milliseconds of a monotonic clock. Null restores the steady clock.
using RelojMs = std::function<std::int64_t()>;
void FijaRelojGeneracion(RelojMs reloj);
std::int64_t RelojGeneracion();

// Least time between two pumps of the dialog's events.
inline constexpr std::int64_t kMsEntreBombeos = 50;
// True, and the pump counted as done, when at least kMsEntreBombeos have
// passed since the last pump (or none has happened yet).
bool TocaBombeo();
// Forgets the last pump, so that the next TocaBombeo grants one.
void ReiniciaBombeo();

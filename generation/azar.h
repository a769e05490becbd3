// The random source and the clock of the search, both replaceable.
//
// The search draws its random numbers only from AzarGeneracion() and reads
// time only from RelojGeneracion(), so a test or a benchmark that fixes the
// seed (and, where it matters, the clock) gets the same run every time. By
// default the source is seeded from the clock once, and the clock is the
// steady clock of the process. TocaBombeo paces the search's only way to let
// the dialog pump events (MuestraMemoria, bucles.h): at most once every 50 ms
// of that clock, so pumping never slows the inner loop.
//
// A run is decided by its seed, its settings and its data. The clock paces
// the pumps, the failure pauses and the time limits a planner may set; of
// those only a time limit can change what a run places. Every run starts
// with SiembraEjecucion, from the seed the planner asked for or a new one
// from the clock, and that seed is kept (UltimaSemillaEjecucion), so that the
// planner can see it and ask for it again to replay the run.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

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
// SiembraAzarReloj seeds it with a new seed from the clock and returns it.
FuenteAzar& AzarGeneracion();
void SiembraAzar(std::uint64_t semilla);
std::uint64_t SiembraAzarReloj();

// ---- the seed of a run ----

// The seed that asks for a new one from the clock.
inline constexpr std::uint64_t kSemillaNueva = 0;
// The largest seed the clock gives: nine digits, easy to read and type.
inline constexpr std::uint64_t kMaxSemillaReloj = 999'999'999;
// A new seed from the clock, 1 .. kMaxSemillaReloj. Readings a nanosecond
// apart give unrelated seeds.
std::uint64_t SemillaReloj();
// Seeds the source for a run: with semilla, or with a new seed from the
// clock when it is kSemillaNueva. Returns the seed the run starts from,
// which UltimaSemillaEjecucion answers from then on.
std::uint64_t SiembraEjecucion(std::uint64_t semilla);
// The seed the last run of the process started from; kSemillaNueva before
// the first.
std::uint64_t UltimaSemillaEjecucion();
// The seed a planner typed: kSemillaNueva for an empty text or "0", the
// number for decimal digits that fit 64 bits, nullopt for anything else
// (signs, spaces, letters, a number too large).
std::optional<std::uint64_t> LeeSemilla(std::string_view texto);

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

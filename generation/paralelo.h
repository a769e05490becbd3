// Several independent searches at once, each in a process of its own.
//
// The engine keeps its model in globals, so two searches cannot share one
// process. EjecutaBusquedas forks one child per search from the model as it
// stands; child i runs the caller's search with seed semilla + i on its own
// copy, composes its result (the timetable file's bytes) and sends it back
// through a pipe, then ends. The parent waits, reading every pipe, and takes:
//   - the first complete result (no session left unplaced) that its
//     InstalaResultado accepts; the other children are killed at once
//     (unless the caller asks for the same result whatever the order the
//     searches end in: esperaATodas, which waits for the lower seeds);
//   - otherwise, once every child has ended, or the time limit has come or
//     the caller has asked to stop (each child is then asked to stop, given
//     kMsGracia to send what it has, and killed after), the best result
//     received: fewest unplaced sessions; of complete ones, the least count
//     the search published (PublicaAvance: its steps, say); then the lowest
//     seed.
// While they run, each search may publish through memory shared with the
// parent its count (PublicaAvance) and the fewest unplaced sessions it has
// reached (PublicaSinColocar), which the parent passes on as it falls
// (alBajar) for a window to show; neither changes which result is taken
// but through the count, as above.
// The time limit is the searches' own: a search that keeps it ends by
// itself; the parent asks the children still running to stop only
// kMargenLimite after it.
// The result names the seed that made it: a search is decided by its seed,
// so the same search with that seed alone gives the same result.
//
// Guarantees:
// - A child that crashes, ends without a whole result, or sends bytes that
//   do not match their length and checksum, or that InstalaResultado
//   refuses, is left out, and a BusquedaFallida says why; nothing of it is
//   installed. No child outlives the call: every one is killed or has ended
//   and been reaped when it returns, also when the parent's own process
//   dies (the children get SIGKILL then).
// - The child never returns into the caller's code and runs no exit
//   handlers: it ends with _exit. Before the search it installs the silent
//   UI (platform/ui) and the headless generation dialog, and evaluates on
//   one thread (gHilosBusqueda = 1): the children already use the cores.
// - InstalaResultado runs in the parent only, on the one result it takes
//   (and, when that refuses, on the next best).
// Expects: a single-threaded moment of the caller (no other thread holding a
// lock that the child would need); its standard streams flushed is done
// here. In the child, stdout is flushed at its end; progress is best sent
// to stderr. Linux only (fork, pipes, prctl).
// Never: touches Qt, or changes the parent's model but through
// InstalaResultado.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// At most this many searches at once; by default one per core up to it.
inline constexpr int kMaxBusquedas = 8;
// Time a child asked to stop has to send its result before it is killed.
inline constexpr std::chrono::milliseconds kMsGracia{3000};
// How long after the time limit the parent asks a search to stop.
inline constexpr std::chrono::milliseconds kMargenLimite{1000};
// The most bytes a result may take: a timetable file is far smaller.
inline constexpr std::size_t kMaxBytesResultado = std::size_t{256} << 20;

// In the child: runs one search on the model with its seed; the sessions it
// leaves unplaced.
using Busqueda = std::function<int(std::uint64_t semilla)>;
// In the child, after its search: the result to carry back.
using ComponeResultado = std::function<std::string()>;
// In the parent: installs a result's bytes; false when they are not good.
using InstalaResultado = std::function<bool(std::string_view datos)>;

struct OpcionesBusquedas {
  int busquedas = 0;            // 0: BusquedasPorDefecto()
  std::uint64_t semilla = 1;    // search i runs with semilla + i
  double limiteSegundos = 0;    // 0: no limit
  // Asked while the parent waits, every kMsEntreBombeos (azar.h) at most:
  // false stops the searches as the time limit does. Empty: never.
  std::function<bool()> sigue{};
  // Every search that could still be taken runs to its end, and the result
  // taken is the best by the order above, whichever ended first: which one
  // wins no longer depends on which was quicker. Once a complete result is
  // in, a search whose published count has passed its count (or reached it,
  // with a higher seed) can no longer come first and is ended at once; the
  // parent waits for the others only. A search that counts its steps and
  // publishes them so is taken when it completes in the fewest steps, and
  // the others need not run much past that.
  bool esperaATodas = false;
  // Called while the parent waits, before sigue, each time the fewest
  // unplaced sessions any search has published so far (PublicaSinColocar)
  // falls: what the searches have reached, for a window to show as they
  // run. Empty: never.
  std::function<void(int sinColocar)> alBajar{};
};

enum class FalloBusqueda {
  Senal,       // the child died of a signal (detalle: its number)
  Salida,      // the child ended with a failure status (detalle: the status)
  Incompleto,  // it ended without sending a whole result
  Danado,      // what it sent does not match its length or checksum
  Rechazado,   // InstalaResultado refused its bytes
  Parada,      // asked to stop, it sent nothing in time and was killed
  NoEmpezo,    // no pipe or no process for it (detalle: the system's error)
};

struct BusquedaFallida {
  std::uint64_t semilla = 0;
  FalloBusqueda fallo = FalloBusqueda::Incompleto;
  int detalle = 0;

  bool operator==(const BusquedaFallida&) const = default;
};

struct ResultadoBusquedas {
  bool hay = false;            // a result was installed
  std::uint64_t semilla = 0;   // the seed of its search
  int sinColocar = 0;          // what its search reported
  int busquedas = 0;           // searches started
  int terminadas = 0;          // children that sent a good result
  std::vector<BusquedaFallida> fallidas;
};

// One per processor this process may run on, at least 1, at most kMaxBusquedas.
int BusquedasPorDefecto();

ResultadoBusquedas EjecutaBusquedas(const OpcionesBusquedas& opciones, const Busqueda& busca,
                                    const ComponeResultado& compone, const InstalaResultado& instala);

// In a search's child: whether the parent has asked it to stop (the time
// limit, the caller's stop). The search's own stop test asks it; false
// outside a child.
bool BusquedaParadaPedida();

// In a search's child: its progress so far, a count that never falls (its
// steps, say), read by the parent while it waits for every search
// (esperaATodas). The last one published goes with the result. Nothing
// outside a child.
void PublicaAvance(std::int64_t avance);

// In a search's child: the fewest unplaced sessions it has reached so far,
// for the parent to show while it waits (alBajar). Only shown: the result
// taken does not depend on it. Nothing outside a child.
void PublicaSinColocar(int sinColocar);

// Why a search was left out, in Spanish (CP1252), naming its seed.
std::string DescribeFallo(const BusquedaFallida& fallida);

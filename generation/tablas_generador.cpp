/*
 * Keeps the room scratch table of the slot evaluation and the caches of the minimum test. The
 * reservation sets one entry count that every thread reads, while the table pointer belongs to
 * each thread. A thread's own table can therefore be sized only once the line ordering has made
 * the reservation.
 */
#include "generation/tablas_generador.h"

#include <algorithm>
#include <iterator>
#include <cstddef>
#include <vector>

#include "engine/numerar.h"
#include "engine/textoclave.h"

constinit thread_local TUsoAula* gUsoAulas = nullptr;
int gCacheCargaProf[gMaxProfes];
int gCacheDiasSinMinimo[gMaxProfes];
int gNumCombinaciones = 0;

namespace {

int gEntradasUsoAulas = 0;

constexpr int kSinCalcular = -1;

// The caches start "not computed": a zero would read as a teacher with no
// load, and the minimum test would pass every slot until the first reset.
const bool kCachesMinimoIniciales = (ReiniciaCachesMinimo(), true);

}  // namespace

int NumUsoAulas() { return gUsoAulas ? gEntradasUsoAulas : 0; }

// The vector lives as long as its thread and owns the records, so the pointer needs no freeing.
// Call again after a new ordering: the count may have changed, and resizing may move the data. On
// the GUI thread this would overwrite the pointer to the reserved block.
void PreparaTablasDelHilo() {
  thread_local std::vector<TUsoAula> propia;
  propia.resize(static_cast<std::size_t>(gEntradasUsoAulas));
  gUsoAulas = propia.empty() ? nullptr : propia.data();
}

void ReiniciaCachesMinimo() {
  std::fill(std::begin(gCacheCargaProf), std::end(gCacheCargaProf), kSinCalcular);
  std::fill(std::begin(gCacheDiasSinMinimo), std::end(gCacheDiasSinMinimo), kSinCalcular);
}

int ReservaTablasGenerador() {
  // Freeing first releases an earlier ordering's block and leaves the count at 0 if the new
  // allocation fails.
  LiberaTablasGenerador();
  const int entradas = std::clamp(gNumAulas, 0, gMaxAulas) + kRegistrosReserva;
  gUsoAulas = static_cast<TUsoAula*>(
      ReservaMemoriaModelo(sizeof(TUsoAula) * static_cast<std::size_t>(entradas)));
  if (!gUsoAulas) {
    AvisoMemoria("EN NUMERAR 6");
    return 0;
  }
  gEntradasUsoAulas = entradas;
  return 1;
}

void LiberaTablasGenerador() {
  LiberaMemoriaModelo(gUsoAulas);
  gUsoAulas = nullptr;
  gEntradasUsoAulas = 0;
}

void InstalaTablasGenerador() {
  FijaTablasGenerador({ReservaTablasGenerador, LiberaTablasGenerador});
}

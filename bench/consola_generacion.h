// What the headless generation modes of bench_generacion share: the engine
// model for the life of one run, and the UI hooks of palvex-generar
// (platform/ui/consola.h) that put the reader's and the reorganisation's
// messages on the console.
#pragma once

#include <sys/resource.h>

#include "platform/ui/consola.h"
#include "engine/modelo.h"
#include "engine/numerar.h"
#include "generation/tablas_generador.h"

namespace bench_generacion {

using ::UiConsola;

// The model allocated, and everything a run leaves allocated freed at the end.
struct Modelo {
  Modelo() { ReservaModelo(); }
  ~Modelo() {
    LiberaArraysNumerar();
    FijaTablasGenerador({});
    LiberaModelo();
  }
  Modelo(const Modelo&) = delete;
  Modelo& operator=(const Modelo&) = delete;
};

inline double MemoriaPicoKiB() {
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  return static_cast<double>(uso.ru_maxrss);
}

}  // namespace bench_generacion

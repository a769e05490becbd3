#include "engine/ambito.h"

std::uint64_t gAmbitoBusqueda = 0;
std::uint64_t gAmbitoDatos = 0;
std::uint64_t gEstadoOcupacion = 1;

namespace {

std::uint64_t gUltimoAmbito = 0;

}  // namespace

AmbitoBusqueda::AmbitoBusqueda() : abierto_(gAmbitoBusqueda == 0) {
  if (!abierto_) return;
  gAmbitoBusqueda = ++gUltimoAmbito;
  // The occupancy may have changed outside the scope, where nobody counts.
  CambiaOcupacion();
}

AmbitoBusqueda::~AmbitoBusqueda() {
  if (abierto_) gAmbitoBusqueda = 0;
}

AmbitoDatos::AmbitoDatos() : abierto_(gAmbitoDatos == 0) {
  if (abierto_) gAmbitoDatos = ++gUltimoAmbito;
}

AmbitoDatos::~AmbitoDatos() {
  if (abierto_) gAmbitoDatos = 0;
}

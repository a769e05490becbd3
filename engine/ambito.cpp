#include "engine/ambito.h"

std::uint64_t gAmbitoBusqueda = 0;

namespace {

std::uint64_t gUltimoAmbito = 0;

}  // namespace

AmbitoBusqueda::AmbitoBusqueda() : abierto_(gAmbitoBusqueda == 0) {
  if (abierto_) gAmbitoBusqueda = ++gUltimoAmbito;
}

AmbitoBusqueda::~AmbitoBusqueda() {
  if (abierto_) gAmbitoBusqueda = 0;
}

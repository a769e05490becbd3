// A component of the data module by its name, for tests that read its
// declared fields.
#pragma once

#include <stdexcept>
#include <string>

#include "database/componentes.h"

inline const database::DefComponente& ComponentePorNombre(const std::string& nombre) {
  for (const database::DefComponente& c : database::Componentes())
    if (nombre == c.nombre) return c;
  throw std::runtime_error("no component " + nombre);
}

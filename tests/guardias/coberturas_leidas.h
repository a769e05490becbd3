// A day's covers as tests/app/lee_guardias.py prints them ("coberturas"):
// one line per cover, "date row line segment group subject absent length
// choice cover", ordered by row, line and segment as the script orders them.
#pragma once

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "guardias/historial/dia.h"

namespace test_support {

inline const char* TextoEleccion(guardias::Eleccion e) {
  switch (e) {
    case guardias::Eleccion::Propuesta: return "propuesta";
    case guardias::Eleccion::AMano: return "a_mano";
    case guardias::Eleccion::SinCubrir: return "sin_cubrir";
  }
  return "";
}

inline std::vector<std::string> LineasCoberturas(const guardias::DiaGuardias& dia) {
  std::vector<guardias::Cobertura> coberturas = dia.coberturas;
  std::sort(coberturas.begin(), coberturas.end(), [](const auto& a, const auto& b) {
    return std::tie(a.franja, a.linea, a.segmento) < std::tie(b.franja, b.linea, b.segmento);
  });
  std::vector<std::string> lineas;
  for (const guardias::Cobertura& c : coberturas)
    lineas.push_back(dia.fecha + " " + std::to_string(c.franja) + " " + std::to_string(c.linea) + " " +
                     std::to_string(c.segmento) + " " + c.grupo + " " + c.asignatura + " " + c.ausente + " " +
                     std::to_string(c.duracion) + " " + TextoEleccion(c.eleccion) + " " +
                     (c.cubridor.empty() ? "-" : c.cubridor));
  return lineas;
}

}  // namespace test_support

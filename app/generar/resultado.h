// A search's result as it crosses from its process to the parent's
// (generation/paralelo.h): how its protocol ended, then the whole timetable
// file the program's writer composes from the child's model.
//
// ComponeResultadoBusqueda writes "fase<TAB>fin<NEWLINE>" (neither holds
// either character) and the file's
// bytes; InstalaResultadoBusqueda reads them back, checks the whole file with
// the program's reader and only then installs it in the model, as a file
// read would (lectura_horario.h): bytes that are not such a result change
// nothing and give nullopt.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "generation/protocolo.h"

struct FinDeBusqueda {
  std::string fase;  // the name of its last phase; "-" when none ran
  std::string fin;   // NombreFin of its end
};

// How a protocol's result (generation/protocolo.h, or a record extending
// it) ended.
template <typename Fase>
FinDeBusqueda FinDe(const ResultadoProtocoloDe<Fase>& r) {
  return {r.fases.empty() ? "-" : r.fases.back().nombre, NombreFin(r.fin)};
}

// The result of a search that ended so, with the timetable in the model.
std::string ComponeResultadoBusqueda(const FinDeBusqueda& fin);
std::optional<FinDeBusqueda> InstalaResultadoBusqueda(std::string_view datos);

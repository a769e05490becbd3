#pragma once
// The quick filter of the assignment lines: the five combo texts above the
// Asignaturas grid as the terms of one filter.
//
// Guarantees: the terms come in the fixed order ASIG, PROF, GRUP, AULA0,
// then NCON or NCONFLEX; a combo takes part when its text holds more than
// blanks, and its term carries the whole text, blanks included, compared
// literally (a quote is just a character). A connection text takes part only
// when it reads, trimmed, as a whole number 1..999; any other text is left
// out, never an error. Texts are CP1252. Reads gConexiones, nothing else.

#include <string>

#include "dataentry/datos/filtros.h"

namespace dataentry {

// The combos' texts as shown, untrimmed.
struct TextosFiltroRapido {
  std::string asig, prof, grup, aula, conex;
  bool operator==(const TextosFiltroRapido&) const = default;
};

Conjuncion TerminosFiltroRapido(const TextosFiltroRapido& textos);

// The terms written as a filter expression: FIELD='value' joined by " AND ".
std::string TextoDeFiltro(const Conjuncion& terminos);

}  // namespace dataentry

#pragma once
// The filters of the data frame's tables, as predicates over a row.
//
// A filter is a disjunction of conjunctions of terms FIELD = value. The
// value is compared literally, whatever it holds (a quote, a percent sign):
// no text is ever parsed as a filter expression. A field's text is compared
// without its trailing blanks, as the table stores it, and so is the value;
// a leading blank counts, and "" matches an empty field.
// Guarantees: the predicates throw nothing for a field the table lacks (that
// term is false) and keep no reference to their arguments.

#include <string>
#include <vector>

#include "platform/dbase/table.h"

namespace dataentry {

struct Termino {
  std::string campo;
  std::string valor;  // CP1252
};
using Conjuncion = std::vector<Termino>;

// The rows that satisfy every term of some conjunction. An empty list of
// conjunctions matches nothing.
platform::dbase::RecordFilter Filtro(std::vector<Conjuncion> disyuncion);

// The rows that satisfy every term.
platform::dbase::RecordFilter FiltroY(Conjuncion terminos);

// Which lines the lines grid of an entity tab shows.
enum class TipoEntidad { Profe, Grupo, Aula };

// The lines of the entity whose abbreviation is abrev: PROF or GRUP equal to
// it; for a room, the lines that name it in exactly one of AULA0..AULA4 with
// the other four empty, and for the room '*' the lines whose room was
// resolved to 29998 (indeterminate or alternative rooms). hayFilas false:
// the entity table is empty and no line shows.
platform::dbase::RecordFilter FiltroLineasEntidad(TipoEntidad tipo, const std::string& abrev, bool hayFilas);

}  // namespace dataentry

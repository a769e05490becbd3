/*
 * Turns field and value terms into row filters for dBASE tables. A filter is a list of
 * alternatives, each a conjunction, and a row passes when at least one alternative has all its
 * terms met. FiltroLineasEntidad chooses the terms for a teacher, group or room, and Filtro wraps
 * them in a function that tests one row at a time.
 */
#include "dataentry/datos/filtros.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/registros.h"

using platform::dbase::RecordFilter;
using platform::dbase::RecordView;

namespace dataentry {
namespace {

constexpr const char* kCamposAula[] = {"AULA0", "AULA1", "AULA2", "AULA3", "AULA4"};
constexpr char kComodin[] = "*";

// Leading blanks still count: "AB  " equals "AB", but " AB" does not.
std::string_view SinBlancosFinales(std::string_view texto) {
  const std::size_t fin = texto.find_last_not_of(' ');
  return fin == std::string_view::npos ? std::string_view() : texto.substr(0, fin + 1);
}

std::optional<std::string> TextoCampoFiltros(const RecordView& fila, const std::string& campo) {
  const std::optional<int> i = fila.structure().find(campo);
  if (!i) return std::nullopt;
  return fila.asString(*i);
}

// A field the table lacks fails the term even when the wanted value is empty; an empty value
// matches a blank field, which SoloEnAula relies on.
bool Cumple(const RecordView& fila, const Termino& t) {
  const std::optional<std::string> texto = TextoCampoFiltros(fila, t.campo);
  return texto && SinBlancosFinales(*texto) == SinBlancosFinales(t.valor);
}

bool CumpleTodos(const RecordView& fila, const Conjuncion& terminos) {
  return std::all_of(terminos.begin(), terminos.end(), [&](const Termino& t) { return Cumple(fila, t); });
}

// The room r in AULAk, the other four rooms empty.
Conjuncion SoloEnAula(std::size_t k, const std::string& aula) {
  Conjuncion c;
  for (std::size_t j = 0; j < std::size(kCamposAula); ++j) c.push_back({kCamposAula[j], j == k ? aula : ""});
  return c;
}

// The wildcard tests AULAN against kIndeterminado as text. Any other room gives five alternatives,
// one per column, so a line with two rooms filled matches none of them.
RecordFilter FiltroAula(const std::string& abrev) {
  if (abrev == kComodin) return FiltroY({{"AULAN", std::to_string(kIndeterminado)}});
  std::vector<Conjuncion> disyuncion;
  for (std::size_t k = 0; k < std::size(kCamposAula); ++k) disyuncion.push_back(SoloEnAula(k, abrev));
  return Filtro(std::move(disyuncion));
}

}  // namespace

// The filter owns its terms, so it can outlive the caller's. An empty list lets no row through,
// while a list holding one empty conjunction lets every row through.
RecordFilter Filtro(std::vector<Conjuncion> disyuncion) {
  return [disyuncion = std::move(disyuncion)](const RecordView& fila) {
    return std::any_of(disyuncion.begin(), disyuncion.end(),
                       [&](const Conjuncion& c) { return CumpleTodos(fila, c); });
  };
}

RecordFilter FiltroY(Conjuncion terminos) { return Filtro({std::move(terminos)}); }

RecordFilter FiltroLineasEntidad(TipoEntidad tipo, const std::string& abrev, bool hayFilas) {
  // With no entity rows there is nothing to match abrev against, so the filter rejects every line.
  if (!hayFilas) return Filtro({});
  switch (tipo) {
    case TipoEntidad::Profe:
      return FiltroY({{"PROF", abrev}});
    case TipoEntidad::Grupo:
      return FiltroY({{"GRUP", abrev}});
    case TipoEntidad::Aula:
      return FiltroAula(abrev);
  }
  return Filtro({});
}

}  // namespace dataentry

/*
 * Steps through one column of a table and builds the text of a replaced cell. BuscarSiguiente and
 * FilasCoincidentes share FilasSiguientes, TextoCelda and Coincide, so a single step and the
 * collected list visit and judge rows alike. Reemplazado only returns the new text; writing it to
 * the row is left to the caller.
 */
#include "dataentry/datos/busqueda.h"

#include "platform/text/ansi.h"

using platform::dbase::Bookmark;
using platform::dbase::Table;

namespace dataentry {
namespace {

std::string Normal(std::string_view texto, const OpcionesBusqueda& o) {
  return o.mayusMinus ? platform::ansiUpper(texto) : std::string(texto);
}

// The rows a step compares, from the current one onwards, in order.
std::vector<int> FilasSiguientes(const Table& t, bool atras) {
  std::vector<int> filas;
  const int actual = t.currentRow();
  if (atras) {
    for (int fila = actual - 1; fila >= 0; --fila) filas.push_back(fila);
  } else {
    for (int fila = actual + 1; fila < t.recordCount(); ++fila) filas.push_back(fila);
  }
  return filas;
}

}  // namespace

std::string TextoCelda(const platform::dbase::RecordView& fila, std::string_view campo) {
  std::string texto = fila.asString(campo);
  // For an all-blank cell find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text
  // goes.
  texto.erase(texto.find_last_not_of(' ') + 1);
  return texto;
}

bool Coincide(std::string_view celda, const OpcionesBusqueda& o) {
  const std::string c = Normal(celda, o);
  const std::string s = Normal(o.texto, o);
  if (o.palabraCompleta) return c == s;
  return !s.empty() && c.find(s) != std::string::npos;
}

bool BuscarSiguiente(Table& t, std::string_view campo, const OpcionesBusqueda& o) {
  for (int fila : FilasSiguientes(t, o.atras)) {
    if (!Coincide(TextoCelda(t.recordAt(fila), campo), o)) continue;
    t.goToRow(fila);
    return true;
  }
  if (o.atras) {
    t.first();
  } else {
    t.last();
  }
  return false;
}

std::string Reemplazado(std::string_view celda, const OpcionesBusqueda& o, std::string_view reemplazo) {
  // An empty search text must leave here: find would return the same position for ever.
  if (o.palabraCompleta || o.texto.empty()) return std::string(reemplazo);
  const std::string c = Normal(celda, o);
  const std::string s = Normal(o.texto, o);
  std::string resultado;
  std::size_t desde = 0;
  for (std::size_t en = c.find(s); en != std::string::npos; en = c.find(s, desde)) {
    // Positions found in the folded copy cut the original cell, so folding must keep the length.
    // Replacing "a" by "b" in "1a2a" appends "1b", then "2b".
    resultado.append(celda.substr(desde, en - desde)).append(reemplazo);
    desde = en + s.size();
  }
  resultado.append(celda.substr(desde));
  return resultado;
}

std::vector<Bookmark> FilasCoincidentes(const Table& t, std::string_view campo, const OpcionesBusqueda& o) {
  std::vector<Bookmark> filas;
  for (int fila : FilasSiguientes(t, o.atras))
    if (Coincide(TextoCelda(t.recordAt(fila), campo), o)) filas.push_back(t.bookmarkAt(fila));
  return filas;
}

}  // namespace dataentry

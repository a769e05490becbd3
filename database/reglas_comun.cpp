/*
 * Gives the insert and delete rules their common steps: marking the document changed, abandoning
 * an insert by exception, and reading the current row's ID or abbreviation.
 */
#include "database/reglas_comun.h"

#include "database/estado.h"
#include "platform/dbase/dbase.h"

namespace database {

void AlzaBanderas() {
  gEstadoDocumento.CambioPorRegla();
}

void AbandonaAlta(platform::dbase::Table& tabla) {
  tabla.first();  // drops the new row, untouched so far
  throw platform::dbase::Abort();
}

int IdDeFila(const platform::dbase::Table& tabla) {
  const platform::dbase::RecordView fila = tabla.record();
  const int campo = fila.fieldIndex("ID");
  // A missing ID must not become 0, which is a real slot; -1 fails EnRango, so callers touch no
  // record.
  return fila.isNull(campo) ? -1 : fila.asInteger(campo);
}

std::string AbrevActual(const platform::dbase::Table& tabla, const char* campo) {
  if (!tabla.active() || tabla.isEmpty()) return {};
  return tabla.record().asString(campo);
}

std::string Recortado(std::string_view texto) {
  constexpr std::string_view kBlancos = " \t";
  const std::size_t desde = texto.find_first_not_of(kBlancos);
  // A text of blanks only gives an empty result.
  if (desde == std::string_view::npos) return {};
  const std::size_t hasta = texto.find_last_not_of(kBlancos);
  return std::string(texto.substr(desde, hasta - desde + 1));
}

}  // namespace database

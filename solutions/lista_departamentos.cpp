/*
 * Collects a table's DEP texts as Qt strings in one forward pass.
 */
#include "solutions/lista_departamentos.h"

#include "platform/dbase/table.h"
#include "platform/qt/texto_qt.h"

QStringList ListaDepartamentos(platform::dbase::Table& tabla) {
  QStringList lista;
  // A table without DEP also gives an empty list, its row unmoved.
  if (!tabla.active() || !tabla.findField("DEP")) return lista;
  for (tabla.first(); !tabla.eof(); tabla.next()) lista << DeCp1252(tabla.field("DEP").asString());
  return lista;
}

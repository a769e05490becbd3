#include "dataentry/datos/renumerar.h"

#include <vector>

#include "dataentry/datos/controles_apagados.h"
#include "platform/ui/uihooks.h"

using platform::dbase::Bookmark;
using platform::dbase::Table;

namespace dataentry {
namespace {

void PonNumero(Table& t, Bookmark fila, const char* campo, long long valor) {
  t.goToBookmark(fila);
  t.edit();
  t.field(campo).setInteger(valor);
  t.post();
}

}  // namespace

// The rows are collected before any is written, then given N2 first, as
// scratch, so that writing N never moves a row the walk has still to reach.
void Renumerar(Table& tabla) {
  // An edit that cannot be posted keeps the cursor where it is: nothing is
  // renumbered under it.
  if (!tabla.active() || !tabla.checkBrowseMode()) return;
  const platform::BusyCursor reloj;
  const ControlesApagados apagados(tabla);
  std::vector<Bookmark> filas;
  for (int fila = 0; fila < tabla.recordCount(); ++fila) filas.push_back(tabla.bookmarkAt(fila));
  for (std::size_t k = 0; k < filas.size(); ++k) PonNumero(tabla, filas[k], "N2", static_cast<long long>(k) + 1);
  for (std::size_t k = 0; k < filas.size(); ++k) PonNumero(tabla, filas[k], "N", static_cast<long long>(k) + 1);
  tabla.setIndexName("N");
  tabla.first();
}

}  // namespace dataentry

/*
 * Moves rows between memory and the dBASE tables in a conversion's folder. CreaTabla writes a
 * table from nothing; LeeTabla and GuardaTabla form a pair, with the TablaLeida changed in
 * between. Row positions stand for record numbers there, so rows may be edited, marked or appended
 * but must not be reordered or erased in filas.
 */
#include "itaca/nucleo/conversion_estado.h"

#include <cstdlib>

#include "platform/dbase/errors.h"
#include "platform/dbase/fieldcodec.h"
#include "platform/dbase/table.h"
#include "platform/files/files.h"
#include "platform/text/literal_cp1252.h"

namespace itaca {

// "VALENCIÁ" as CP1252 bytes: escaped, because an array is initialised from the
// literal itself.
const char kValencia[] = "VALENCI\xC1";
const char kCastellano[] = "CASTELLANO";

namespace {

// Two texts of a compound key are kept apart by a byte no ITACA text holds.
constexpr char kSeparador = '\x1F';

const std::string kVacio;

// Leaves the table closed: CreaTabla deletes and creates it before opening.
std::unique_ptr<platform::dbase::Table> Abre(Conversion& c, TablaIntercambio tabla) {
  auto t = std::make_unique<platform::dbase::Table>(c.sesion);
  t->setDatabaseName(platform::cp1252FromPath(c.carpeta));
  t->setTableName(exchange::Definicion(tabla).nombre);
  return t;
}

// Writes each field of the layout, so one missing from fila is stored as empty text and a name the
// layout lacks is ignored. The record must already be in append or edit state.
void Pon(platform::dbase::Table& t, TablaIntercambio tabla, const Fila& fila) {
  for (const auto& campo : exchange::Definicion(tabla).campos) t.field(campo.name).setString(Valor(fila, campo.name));
}

void Anade(platform::dbase::Table& t, TablaIntercambio tabla, const Fila& fila) {
  t.append();
  Pon(t, tabla, fila);
  t.post();
}

}  // namespace

const std::string& Valor(const Fila& fila, std::string_view campo) {
  const auto it = fila.find(campo);
  return it == fila.end() ? kVacio : it->second;
}

double HorasDe(const Fila& fila) { return std::strtod(Valor(fila, "HORAS").c_str(), nullptr); }

// A missing or empty HORAS reads as 0, so the first call gives 1.
void SumaHora(Fila& fila) { fila["HORAS"] = platform::dbase::codec::formatNumber(HorasDe(fila) + 1); }

// The separator keeps the parts 1, 23 apart from 12, 3, which would both join to 123.
std::string ClaveCompuesta(std::initializer_list<std::string_view> partes) {
  std::string clave;
  for (const std::string_view parte : partes) {
    clave += parte;
    clave += kSeparador;
  }
  return clave;
}

void CreaTabla(Conversion& c, TablaIntercambio tabla, const std::vector<Fila>& filas) {
  const auto t = Abre(c, tabla);
  const database::DefTabla& def = exchange::Definicion(tabla);
  t->deleteTable();
  t->createTable(def.campos, def.indices);
  t->open();
  for (const Fila& fila : filas) Anade(*t, tabla, fila);
  t->close();
}

TablaLeida LeeTabla(Conversion& c, TablaIntercambio tabla) {
  const auto t = Abre(c, tabla);
  t->open();
  TablaLeida leida;
  for (t->first(); !t->eof(); t->next()) {
    Fila fila;
    for (int i = 0; i < t->fieldCount(); ++i) fila[t->fieldDef(i).name] = t->field(i).asString();
    leida.Agrega(std::move(fila));
  }
  leida.enDisco = leida.filas.size();
  t->close();
  return leida;
}

void GuardaTabla(Conversion& c, TablaIntercambio tabla, const TablaLeida& leida) {
  const auto t = Abre(c, tabla);
  t->open();
  // Read on a table without index or deleted rows: row i is record i + 1.
  bool compactar = false;
  // Deleting only marks the record, so the numbers hold until packTable. With three rows read, row
  // 1 marked and one row added, record 2 is deleted, records 1 and 3 are rewritten and row 3 is
  // appended.
  for (std::size_t i = 0; i < leida.enDisco; ++i) {
    if (!t->goToBookmark(static_cast<std::uint32_t>(i + 1))) {
      throw platform::dbase::Error("La tabla " + t->fileName() + platform::cp1252(" ha cambiado durante la conversión."));
    }
    if (leida.borrada[i]) {
      t->deleteRecord();
      compactar = true;
      continue;
    }
    t->edit();
    Pon(*t, tabla, leida.filas[i]);
    t->post();
  }
  for (std::size_t i = leida.enDisco; i < leida.filas.size(); ++i) {
    if (!leida.borrada[i]) Anade(*t, tabla, leida.filas[i]);
  }
  if (compactar) t->packTable();
  t->close();
}

std::size_t Ancho(TablaIntercambio tabla, std::string_view campo) {
  for (const auto& def : exchange::Definicion(tabla).campos) {
    if (def.name == campo) return static_cast<std::size_t>(def.length);
  }
  return 0;
}

bool CabeClave(Conversion& c, TablaIntercambio tabla, std::string_view campo, std::string_view valor,
               std::string_view queSeOmite) {
  // An unknown field has width 0, so any value but an empty one is reported. With width 10, ten
  // bytes fit and eleven add a note; leaving the entry out is up to the caller.
  const std::size_t ancho = Ancho(tabla, campo);
  if (valor.size() <= ancho) return true;
  c.avisos.push_back("La clave \"" + std::string(valor) + "\" pasa de " + std::to_string(ancho) +
                     " caracteres, los que caben en " + std::string(campo) + " de " +
                     exchange::Definicion(tabla).nombre + ": " + std::string(queSeOmite) + ".");
  return false;
}

}  // namespace itaca

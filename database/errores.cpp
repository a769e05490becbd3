/*
 * Records the validators' error rows and gives them the rows of the working tables in grid order,
 * or renumbers them. A walk first posts what the component is still editing, then opens a private
 * table on the same file, so the values just typed are in the rows it reads. A guard raises the
 * data module's Validando around the walks and the error rows, and puts the earlier value back on
 * leaving. Table errors in a walk come back as nullopt, and those in writing or emptying the
 * errors table are swallowed. EnlazaTablasValidacion must run before the validators can reach the
 * object.
 */
#include "database/errores.h"

#include <string>

#include "database/datamod.h"
#include "database/filas_modelo.h"
#include "platform/dbase/dbase.h"

using platform::dbase::Table;

namespace {

// Shared by the grid order, the walk of filtered lines and the renumbering, so the numbers written
// follow the order the user sees.
constexpr const char* kIndiceAsig = "ASIG";
// Negative because 0 is a usable record index.
constexpr int kSinRegistro = -1;

// The data frame ignores the cursor moves and changes of the tables while
// the validators read or write them.
class Validando {
 public:
  // The old value is kept instead of assuming 0, so guards can nest: an inner one puts back 1 and
  // only the outermost restores the first value.
  explicit Validando(TDataMod& datos) : datos_(datos), antes_(datos.Validando) { datos_.Validando = 1; }
  ~Validando() { datos_.Validando = antes_; }
  Validando(const Validando&) = delete;
  Validando& operator=(const Validando&) = delete;

 private:
  TDataMod& datos_;
  int antes_;
};

// A private table on the component's file, on the index given.
void AbreComo(Table& privada, const Table& componente, const std::string& indice) {
  privada.setDatabaseName(componente.databaseName());
  privada.setTableName(componente.tableName());
  privada.setIndexName(indice);
  privada.open();
}

// Leaves a closed or browsing table alone. An error thrown by the post goes up to the caller,
// which then gives up its walk.
void EscribePendiente(Table& t) {
  if (t.active() && (t.state() == Table::State::Edit || t.state() == Table::State::Insert)) t.post();
}

// A row that cannot be completed is dropped, so that the table is never left
// holding a half-written row in insert mode.
void EscribeFila(Table& t, std::string_view texto, std::string_view tabla, int linea, int item) {
  // A refused append has opened no row, so there is nothing to cancel.
  if (!t.append()) return;
  try {
    t.field("TEXTO").setString(texto);
    t.field("TABLA").setString(tabla);
    t.field("LINEA").setInteger(linea);
    t.field("ITEM").setInteger(item);
    if (!t.post()) t.cancel();
  } catch (const platform::dbase::Error&) {
    t.cancel();
    // Thrown again after the cancel, since the decision to ignore the loss belongs to AnadeFila.
    throw;
  }
}

// The null test comes first so that an empty column can be told from a stored 0.
int EnteroDe(const platform::dbase::RecordView& fila, const char* nombre, int vacio) {
  const int campo = fila.fieldIndex(nombre);
  return fila.isNull(campo) ? vacio : fila.asInteger(campo);
}

int IdDe(const platform::dbase::RecordView& fila) { return EnteroDe(fila, "ID", kSinRegistro); }

// Reaches rows by position, 0 to cuenta - 1, without moving the table's cursor. A row with both
// columns empty is listed as {-1, 0}, not skipped, so the list stays as long as the table.
std::vector<FilaTabla> Filas(const Table& t) {
  std::vector<FilaTabla> filas;
  const int cuenta = t.recordCount();
  filas.reserve(static_cast<std::size_t>(cuenta));
  for (int fila = 0; fila < cuenta; ++fila) {
    const platform::dbase::RecordView r = t.recordAt(fila);
    filas.push_back({IdDe(r), EnteroDe(r, "N", 0)});
  }
  return filas;
}

// The component of each table and the order its rows are numbered in: the
// entities in the order their page lists them ("Ordenar por:").
struct Recorrido {
  Table TDataMod::*componente;
  const char* indice;  // null: the component's own
};

Recorrido RecorridoDe(TablaTrabajo tabla) {
  switch (tabla) {
    case TablaTrabajo::NomAsg:
      return {&TDataMod::TablaNomAsg, nullptr};
    case TablaTrabajo::Prof:
      return {&TDataMod::TablaProf, nullptr};
    case TablaTrabajo::Grup:
      return {&TDataMod::TablaGrup, nullptr};
    case TablaTrabajo::Aula:
      return {&TDataMod::TablaAula, nullptr};
    case TablaTrabajo::Asig:
      return {&TDataMod::TablaAsig, nullptr};
    case TablaTrabajo::AsigProf:
      break;
  }
  // Serves AsigProf, and also a value outside the enumeration, so each path returns a component.
  return {&TDataMod::TablaAsigProf, nullptr};
}

std::string IndiceDe(const Recorrido& r, const Table& componente) {
  if (r.indice) return r.indice;
  if (r.componente == &TDataMod::TablaAsig && componente.filtered()) return kIndiceAsig;
  return componente.indexName();
}

}  // namespace

void TablasValidacion::AnadeFila(std::string_view texto, std::string_view tabla, int linea, int item) {
  const Validando validando(datos_);
  try {
    Table& errores = datos_.TablaErrores;
    if (errores.active()) {
      EscribeFila(errores, texto, tabla, linea, item);
      // Without this return the row would be written a second time through the private table.
      return;
    }
    Table privada(datos_.Sesion());
    AbreComo(privada, errores, "");
    EscribeFila(privada, texto, tabla, linea, item);
  } catch (const platform::dbase::Error&) {
    // The validators report through rows only; a row that cannot be written is lost.
  }
}

// Names the file on a private table, so the errors component itself need not be open. A failure
// leaves the old rows in place, and the caller is not told.
void TablasValidacion::Vacia() {
  try {
    Table privada(datos_.Sesion());
    privada.setDatabaseName(datos_.TablaErrores.databaseName());
    privada.setTableName(datos_.TablaErrores.tableName());
    privada.emptyTable();
  } catch (const platform::dbase::Error&) {
  }
}

std::optional<std::vector<FilaTabla>> TablasValidacion::FilasEnOrden(TablaTrabajo tabla) {
  const Validando validando(datos_);
  const Recorrido r = RecorridoDe(tabla);
  Table& componente = datos_.*r.componente;
  try {
    // Must come before the private table is opened, which sees only what has been posted.
    EscribePendiente(componente);
    if (tabla == TablaTrabajo::Asig) EscribePendiente(datos_.TablaAsigEstruct);
    Table privada(datos_.Sesion());
    AbreComo(privada, componente, IndiceDe(r, componente));
    return Filas(privada);
  } catch (const platform::dbase::Error&) {
    // Differs from an empty vector, which means the table was read and has no rows.
    return std::nullopt;
  }
}

void TablasValidacion::OrdenaLineasPorAsignatura() {
  const Validando validando(datos_);
  try {
    datos_.TablaAsig.setIndexName(kIndiceAsig);
  } catch (const platform::dbase::Error&) {
  }
}

std::optional<std::vector<int>> TablasValidacion::RenumeraLineas() {
  const Validando validando(datos_);
  try {
    EscribePendiente(datos_.TablaAsig);
    EscribePendiente(datos_.TablaAsigEstruct);
    Table privada(datos_.Sesion());
    AbreComo(privada, datos_.TablaAsig, kIndiceAsig);
    // Marks and IDs are gathered before the first write, so posting new numbers cannot disturb the
    // walk that sets the order.
    std::vector<platform::dbase::Bookmark> filas;
    std::vector<int> ids;
    for (privada.first(); !privada.eof(); privada.next()) {
      filas.push_back(privada.bookmark());
      ids.push_back(IdDe(privada.record()));
    }
    for (std::size_t k = 0; k < filas.size(); ++k) {
      privada.goToBookmark(filas[k]);
      privada.edit();
      privada.field("N2").setInteger(static_cast<long long>(k) + 1);
      privada.field("N").setInteger(static_cast<long long>(k) + 1);
      privada.post();
    }
    return ids;
  } catch (const platform::dbase::Error&) {
    return std::nullopt;
  }
}

void TablasValidacion::EscribeAsigProf() { GrabarTablaAsigProf(datos_); }

// One object fills both roles, so the two links are set and removed together.
void EnlazaTablasValidacion(TablasValidacion* t) {
  FijaDestinoErrores(t);
  FijaRecorridoTablas(t);
}

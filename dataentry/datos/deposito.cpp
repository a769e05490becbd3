// The holding table of the line editing commands.

#include "dataentry/datos/deposito.h"

#include "database/avisos.h"
#include "database/datamod.h"
#include "platform/dbase/errors.h"

using platform::dbase::FieldDef;
using platform::dbase::Table;

namespace dataentry {

namespace {

// Field names are left out of the comparison: a holding file whose fields differ only in name is
// kept, which suits CopiaCampos, since it goes by position.
bool MismoCampo(const FieldDef& a, const FieldDef& b) {
  return a.type == b.type && a.length == b.length && a.decimals == b.decimals;
}

}  // namespace

std::vector<FieldDef> CamposDeposito(const Table& origen) {
  std::vector<FieldDef> campos;
  for (int i = 0; i < origen.fieldCount(); ++i) campos.push_back(origen.fieldDef(i));
  return campos;
}

bool EstructurasDistintas(const Table& a, const Table& b) {
  // Settling the count first keeps the loop from asking b for a field it lacks.
  if (a.fieldCount() != b.fieldCount()) return true;
  for (int i = 0; i < a.fieldCount(); ++i)
    if (!MismoCampo(a.fieldDef(i), b.fieldDef(i))) return true;
  return false;
}

int DepositoDistinto(Table* deposito, const Table& actual) {
  if (!deposito || !actual.active()) return 0;
  // A table that was already open is compared as it is and stays open; only one opened here is
  // closed again.
  if (deposito->active()) return EstructurasDistintas(*deposito, actual) ? 1 : 0;
  try {
    deposito->open();
  } catch (const platform::dbase::Error&) {
    return 1;  // a holding file that cannot be read is made again
  }
  const bool distinto = EstructurasDistintas(*deposito, actual);
  deposito->close();
  return distinto ? 1 : 0;
}

bool PrepararDeposito(std::unique_ptr<Table>& deposito, TDataMod& datos, const Table& actual) {
  if (!deposito) deposito = std::make_unique<Table>(datos.Sesion());
  // Closed before the names are set, so that DepositoDistinto opens and compares the file they now
  // point to, not one still open from an earlier call.
  deposito->close();
  try {
    deposito->setDatabaseName(actual.databaseName());
    deposito->setTableName(kArchivoDeposito);
    if (!deposito->exists() || DepositoDistinto(deposito.get(), actual)) deposito->createTable(CamposDeposito(actual), {});
  } catch (const platform::dbase::Error& e) {
    database::AvisaError(e.what());
    return false;
  }
  // Runs even on an existing file of the right layout, whose rows from the last use would
  // otherwise reach the caller.
  if (!datos.VaciaTabla(*deposito)) return false;
  try {
    deposito->open();
  } catch (const platform::dbase::Error& e) {
    database::AvisaError(e.what());
    return false;
  }
  return true;
}

// campos must not exceed the field count of either table; fields of destino from that position on
// keep their values.
void CopiaCampos(const Table& origen, Table& destino, int campos) {
  const platform::dbase::RecordView fila = origen.record();
  for (int i = 0; i < campos; ++i) destino.field(i).setString(fila.asString(i));
}

}  // namespace dataentry

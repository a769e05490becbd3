#pragma once
// The holding table of the line editing commands: "Deposito.dbf", beside
// the table whose rows it holds, always with that table's layout.
//
// Guarantees: the holding file is re-created only when it is missing or its
// layout differs from the table it is prepared for; a file that cannot be
// read counts as another layout. Rows are copied field by field, by
// position, through their text values. No index is kept on the holding table.
// Expects: open tables; the target of a copy in edit or insert mode.

#include <memory>
#include <vector>

#include "platform/dbase/table.h"

class TDataMod;

namespace dataentry {

inline constexpr char kArchivoDeposito[] = "Deposito.dbf";

// The fields of the holding table for rows of `origen`: its fields in order,
// with their names, types and sizes. The number kinds of our dBASE layer
// carry their fixed widths in the definition, which is what declaring them
// without a size amounts to.
std::vector<platform::dbase::FieldDef> CamposDeposito(const platform::dbase::Table& origen);

// Whether two open tables differ in the number of fields or, position by
// position, in a field's type or size.
bool EstructurasDistintas(const platform::dbase::Table& a, const platform::dbase::Table& b);

// TMarcoDatos::DepositoDistinto: 0 while there is no holding table; 1 when
// its layout differs from actual's (or its file cannot be read); else 0. A
// closed holding table is opened for the comparison and closed again.
int DepositoDistinto(platform::dbase::Table* deposito, const platform::dbase::Table& actual);

// TMarcoDatos::PrepararDeposito: creates the component on first use, points
// it at the holding file in actual's database, re-creates the file when it
// is missing or of another layout, empties it and opens it. False, after the
// data module has shown why, when the file could not be made ready.
bool PrepararDeposito(std::unique_ptr<platform::dbase::Table>& deposito, TDataMod& datos,
                      const platform::dbase::Table& actual);

// Fields 0 .. campos - 1 of origen's current row into the same positions of
// destino's row being edited.
void CopiaCampos(const platform::dbase::Table& origen, platform::dbase::Table& destino, int campos);

}  // namespace dataentry

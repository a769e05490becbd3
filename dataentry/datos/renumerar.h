#pragma once
// TMarcoDatos::Renumerar: the display numbers N of a table, rewritten as
// 1..k in its current order, under its current filter.
//
// Guarantees: only the rows the table shows change; afterwards the table is
// on its tag "N" (which keeps the order it was renumbered in) and on its
// first row; its grids hear of it once, when its controls come back on. A
// pending edit is posted first (dropped when untouched); one that cannot be
// posted leaves the table as it is. Expects: the table is open and has the tags
// N and N2. Throws platform::dbase::Error when the file refuses a write.

#include "platform/dbase/table.h"

namespace dataentry {

void Renumerar(platform::dbase::Table& tabla);

}  // namespace dataentry

// The departments a selection dialog offers: the rows of the departments
// table, for the copy of timetables to the clipboard and the print options.
// Reads the table it is given (moving its current row); GUI thread only.
#pragma once

#include <QStringList>

namespace platform::dbase {
class Table;
}

// The departments listed by a department table (field "DEP"), in its order;
// empty when the table is not open.
QStringList ListaDepartamentos(platform::dbase::Table& tabla);

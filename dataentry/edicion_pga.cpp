// The edit commands on the active cell of the teacher-group-subject cross
// table. The cross table's page has no cells to act on yet: the commands
// reach it and change nothing.

#include "dataentry/marcodatos.h"

void TMarcoDatos::EdicionCeldaPGA(OrdenCelda /*orden*/) {}

// The department exchange package of the Depart. tab.

#include "dataentry/marcodatos.h"

void TMarcoDatos::BExportarDepartClick() {}

void TMarcoDatos::BImportarDepartClick() {}

// The messages of the cover history's failures that come from the file
// rather than from the input: damaged, not writable, or another SQLite
// failure (busy past the wait, disk full...). UTF-8, through the language
// file.
#pragma once

#include <string>

#include "guardias/historial/sqlite.h"

namespace guardias {

std::string MensajeDanado(const std::string& ruta);
std::string MensajeSinPermiso(const std::string& ruta);
// The message of a failure SQLite reported while working on ruta.
std::string MensajeErrorSqlite(const std::string& ruta, const sql::ErrorSqlite& e);

}  // namespace guardias

// Opening a history file: the checks before anything is written, then WAL
// and the migrations.
//
// Guarantees: an existing file that is not SQLite, is damaged (PRAGMA
// quick_check), belongs to another program, has a schema newer than this
// program knows, or may not be written is refused with its message and left
// byte for byte as it was; only once it passes is it switched to WAL and
// migrated. A missing or empty file is created with the current schema.
// The connection has foreign keys on and waits up to kEsperaOcupadoMs for a
// busy file.
// Throws: sql::ErrorSqlite for a failure of SQLite past the checks.
#pragma once

#include <memory>
#include <string>

#include "guardias/historial/sqlite.h"

namespace guardias {

inline constexpr int kEsperaOcupadoMs = 5000;

// The connection to ruta, ready to use; null with mensaje set when refused.
std::unique_ptr<sql::Conexion> AbreHistorialComprobado(const std::string& ruta, std::string& mensaje);

}  // namespace guardias

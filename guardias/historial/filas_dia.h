// A day's rows in the history file: its revision, reading it whole, and
// replacing it. Each function runs inside the caller's transaction and
// throws sql::ErrorSqlite on a failure; the day was checked before
// (validacion.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "guardias/historial/dia.h"
#include "guardias/historial/sqlite.h"

namespace guardias {

// The stored revision of the day, 0 for a day never saved.
std::int64_t RevisionDe(sql::Conexion& c, std::string_view fecha);

// The absences, work left and covers of dia.fecha, in the order saved.
void LeeFilasDia(sql::Conexion& c, DiaGuardias& dia);

// Replaces the day's absences, work and covers with dia's, the teachers'
// rows written or updated with their IDs in profesores, and sets the day's
// revision.
void EscribeFilasDia(sql::Conexion& c, const DiaGuardias& dia, const std::vector<ProfesorHorario>& profesores,
                     std::int64_t revision);

}  // namespace guardias

// The checks a day, a date, a text and a setting pass before the store
// writes anything. Pure functions on plain values: each returns the first
// problem as a Spanish message (UTF-8, through the language file), or an
// empty text when there is none.
//
// Caps: an abbreviation 10 characters (the timetable's own limit), the
// texts of a group or a subject 80, a reason 200, the work left for a group
// 2000, a setting's key 64 and its value 2000; characters are counted as
// Unicode code points, and a text that is not valid UTF-8 is refused.
// A row of the day is a half-slot: 0 to 39 (twenty hours of two halves).
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "guardias/historial/dia.h"

namespace guardias {

inline constexpr int kMaxAbrevGuardias = 10;
inline constexpr int kMaxTextoSesion = 80;
inline constexpr int kMaxMotivo = 200;
inline constexpr int kMaxTarea = 2000;
inline constexpr int kMaxClaveAjuste = 64;
inline constexpr int kMaxValorAjuste = 2000;
inline constexpr int kFilasDia = 40;
inline constexpr int kAnioMinimo = 2000;
inline constexpr int kAnioMaximo = 2099;

// A real date yyyy-mm-dd between 2000 and 2099.
std::string ProblemaFecha(std::string_view fecha);

// The day a date yyyy-mm-dd names, or nothing when ProblemaFecha refuses it.
std::optional<std::chrono::sys_days> DiaDeFechaIso(std::string_view fecha);

// A day as yyyy-mm-dd.
std::string FechaIso(std::chrono::sys_days dia);

// The date as the planner reads it, dd/mm/yyyy.
std::string FechaLegible(std::string_view fecha);

// Everything a saved day must be: its date, each abbreviation known to the
// timetable, rows inside the day, texts within their caps, no absence,
// work or session twice, each session and work belonging to an absent
// teacher, and the choice agreeing with who covers.
std::string ProblemaDia(const DiaGuardias& dia, const std::vector<ProfesorHorario>& profesores);

std::string ProblemaAjuste(std::string_view clave, std::string_view valor);

}  // namespace guardias

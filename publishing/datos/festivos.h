// The days without classes as the planner types them: dates and ranges of
// dates (Christmas, Easter), separated by commas or lines, each date either
// "12/10/2026" or "2026-10-12", a range "23/12/2026 - 07/01/2027".
//
// Guarantees: every day of a range is listed, both ends included; the days
// come sorted and without repeats; the first piece that is no date, or a
// range that ends before it starts, is refused with a Spanish sentence that
// quotes it, and then no day is given. Keeps no state; never includes Qt.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "publishing/datos/calendario.h"

struct LecturaFestivos {
  std::vector<Fecha> dias;
  std::string error;  // UTF-8; empty when the text was good
};

LecturaFestivos LeeFestivos(std::string_view texto);

// "12/10/2026" or "2026-10-12"; nothing for a text that is no real date.
std::optional<Fecha> LeeFechaEscrita(std::string_view texto);

// The days from a to b, both included (none when b is before a).
std::vector<Fecha> DiasEntre(const Fecha& a, const Fecha& b);

// Dates of the course as the planner and the files write them: the course's
// first and last day, the days without classes (Christmas, Easter) typed as
// dates and ranges separated by commas or lines, each date "12/10/2026" or
// "2026-10-12", a range "23/12/2026 - 07/01/2027".
//
// Guarantees: a date read is a real day of the years 1970 to 9999 (the time
// zone's rules of the calendars start in 1970); every day of a range is
// listed, both ends included; the holidays come sorted and without repeats;
// the first piece that is no date, or a range that ends before it starts or
// spans more than a year, is refused with a Spanish sentence that quotes it,
// and then no day is given. Keeps no state; never includes Qt.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Fecha {
  int anio = 0, mes = 0, dia = 0;
  friend bool operator==(const Fecha&, const Fecha&) = default;
  friend auto operator<=>(const Fecha&, const Fecha&) = default;
};

bool EsFechaValida(const Fecha& fecha);
std::chrono::sys_days DiasDe(const Fecha& fecha);  // of a valid date
Fecha FechaDe(std::chrono::sys_days dias);

// "2026-09-08"; nothing for a text that is no real date.
std::optional<Fecha> LeeFecha(std::string_view texto);
std::string TextoFecha(const Fecha& fecha);  // "2026-09-08"

// "12/10/2026" or "2026-10-12"; nothing for a text that is no real date.
std::optional<Fecha> LeeFechaEscrita(std::string_view texto);

// A number of exactly `cifras` digits.
std::optional<int> LeeCifras(std::string_view texto, std::size_t cifras);

// The days from a to b, both included (none when b is before a).
std::vector<Fecha> DiasEntre(const Fecha& a, const Fecha& b);

struct LecturaFestivos {
  std::vector<Fecha> dias;
  std::string error;  // UTF-8; empty when the text was good
};

LecturaFestivos LeeFestivos(std::string_view texto);

/*
 * Turns the planner's typed list of days off into sorted, distinct dates. LeeFestivos cuts the
 * text with Piezas, reads either a date or both ends of a range through LeeFechaEscrita, and lets
 * DiasEntre expand each range, a lone date being a range of one day. Calendar arithmetic goes
 * through Dias and DeDias, which convert between Fecha and a count of days. The first bad piece
 * ends the reading, and its message replaces the days gathered so far.
 */
#include "publishing/datos/festivos.h"

#include <algorithm>
#include <charconv>
#include <chrono>

namespace {

constexpr std::string_view kSeparadorRango = " - ";
constexpr std::size_t kMaxDiasRango = 400;  // a range longer than a year is a typing slip

std::string_view SinBlancos(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::optional<int> Numero(std::string_view s) {
  int n = 0;
  const auto [fin, error] = std::from_chars(s.data(), s.data() + s.size(), n);
  // The whole text must be consumed: "12a" stops early and gives nothing, and so does "12 " with
  // its blank.
  if (s.empty() || error != std::errc() || fin != s.data() + s.size()) return std::nullopt;
  return n;
}

std::chrono::sys_days Dias(const Fecha& f) {
  return std::chrono::year_month_day{std::chrono::year{f.anio}, std::chrono::month{static_cast<unsigned>(f.mes)},
                                     std::chrono::day{static_cast<unsigned>(f.dia)}};
}

Fecha DeDias(std::chrono::sys_days d) {
  const std::chrono::year_month_day ymd{d};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

// The pieces of the text between commas and line ends.
std::vector<std::string_view> Piezas(std::string_view texto) {
  std::vector<std::string_view> piezas;
  std::size_t desde = 0;
  for (std::size_t i = 0; i <= texto.size(); ++i) {
    // The loop runs one step past the end so that the last piece is closed without a separator
    // after it. A semicolon separates too, and a "\r" before a line end is trimmed by SinBlancos.
    if (i < texto.size() && texto[i] != ',' && texto[i] != '\n' && texto[i] != ';') continue;
    const std::string_view pieza = SinBlancos(texto.substr(desde, i - desde));
    if (!pieza.empty()) piezas.push_back(pieza);
    desde = i + 1;
  }
  return piezas;
}

std::string Malo(std::string_view pieza) {
  return "«" + std::string(pieza) + "» no es una fecha (escriba 12/10/2026) ni un intervalo (23/12/2026 - 07/01/2027).";
}

}  // namespace

std::optional<Fecha> LeeFechaEscrita(std::string_view texto) {
  texto = SinBlancos(texto);
  if (std::count(texto.begin(), texto.end(), '/') != 2) return LeeFecha(texto);
  const std::size_t a = texto.find('/');
  const std::size_t b = texto.find('/', a + 1);
  const auto dia = Numero(texto.substr(0, a));
  const auto mes = Numero(texto.substr(a + 1, b - a - 1));
  const auto anio = Numero(texto.substr(b + 1));
  // The year must take four characters, so 12/10/26 is refused instead of being read as the year
  // 26.
  if (!dia || !mes || !anio || texto.size() - b - 1 != 4) return std::nullopt;
  const Fecha f{*anio, *mes, *dia};
  if (f.mes < 1 || f.mes > 12 || f.dia < 1) return std::nullopt;
  // A day past the month's end rolls over in the conversion: 31/02/2026 comes back as 3 March,
  // differs from what was typed and is refused. The month is checked before because the rollover
  // is defined only for months 1 to 12.
  return DeDias(Dias(f)) == f ? std::optional<Fecha>(f) : std::nullopt;
}

std::vector<Fecha> DiasEntre(const Fecha& a, const Fecha& b) {
  std::vector<Fecha> dias;
  for (std::chrono::sys_days d = Dias(a); d <= Dias(b); d += std::chrono::days{1}) dias.push_back(DeDias(d));
  return dias;
}

LecturaFestivos LeeFestivos(std::string_view texto) {
  LecturaFestivos l;
  for (const std::string_view pieza : Piezas(texto)) {
    // The separator includes its blanks, so the hyphens within 2026-10-12 do not split a date.
    const std::size_t guion = pieza.find(kSeparadorRango);
    const auto desde = LeeFechaEscrita(pieza.substr(0, guion));
    const auto hasta = guion == std::string_view::npos ? desde : LeeFechaEscrita(pieza.substr(guion + kSeparadorRango.size()));
    if (!desde || !hasta || *hasta < *desde || DiasEntre(*desde, *hasta).size() > kMaxDiasRango) return {{}, Malo(pieza)};
    for (const Fecha& f : DiasEntre(*desde, *hasta)) l.dias.push_back(f);
  }
  // Overlapping ranges may list a day twice; unique drops only neighbours, so the sort must come
  // first.
  std::sort(l.dias.begin(), l.dias.end());
  l.dias.erase(std::unique(l.dias.begin(), l.dias.end()), l.dias.end());
  return l;
}

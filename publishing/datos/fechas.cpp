/*
 * Reads, checks and writes calendar dates, and turns the planner's typed list of holidays into
 * sorted, distinct days. LeeFestivos cuts the text into pieces, reads each as a date or a range,
 * and expands the ranges through DiasEntre. What is read from text passes through Valida, so a
 * Fecha obtained that way is a real day. Arithmetic and differences go through DiasDe, which does
 * no checking of its own.
 */
#include "publishing/datos/fechas.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "publishing/datos/textos.h"

namespace {

namespace cr = std::chrono;

constexpr int kPrimerAnio = 1970;  // the calendars' time zone rules start here
// The last year that fits the four digits which the readers expect.
constexpr int kUltimoAnio = 9999;
constexpr std::size_t kCifrasAnio = 4, kCifrasMesDia = 2;
// The blanks are part of the separator: without them, the hyphens inside "2026-12-23" would split
// a date.
constexpr std::string_view kSeparadorRango = " - ";
constexpr std::size_t kMaxDiasRango = 400;  // a range longer than a year is a typing slip

cr::year_month_day Ymd(const Fecha& f) {
  return {cr::year{f.anio}, cr::month{static_cast<unsigned>(f.mes)}, cr::day{static_cast<unsigned>(f.dia)}};
}

// The result is a view into the same text. Trimming '\r' lets text with CRLF line ends be cut at
// '\n' alone.
std::string_view SinBlancos(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The pieces of the text between commas, semicolons and line ends.
std::vector<std::string_view> Piezas(std::string_view texto) {
  std::vector<std::string_view> piezas;
  std::size_t desde = 0;
  // Runs one step past the end, so that the last piece is closed without a separator after it.
  for (std::size_t i = 0; i <= texto.size(); ++i) {
    if (i < texto.size() && texto[i] != ',' && texto[i] != '\n' && texto[i] != ';') continue;
    const std::string_view pieza = SinBlancos(texto.substr(desde, i - desde));
    // Doubled or trailing separators give no piece: "a,,b;" has two.
    if (!pieza.empty()) piezas.push_back(pieza);
    desde = i + 1;
  }
  return piezas;
}

std::optional<Fecha> Valida(const std::optional<int>& anio, const std::optional<int>& mes,
                            const std::optional<int>& dia) {
  if (!anio || !mes || !dia) return std::nullopt;
  const Fecha f{*anio, *mes, *dia};
  return EsFechaValida(f) ? std::optional<Fecha>(f) : std::nullopt;
}

std::string Malo(std::string_view pieza) {
  return "«" + std::string(pieza) + "» no es una fecha (escriba 12/10/2026) ni un intervalo (23/12/2026 - 07/01/2027).";
}

// Why a piece whose one or two dates were read gives no holidays; empty when
// it gives them.
std::string ErrorIntervalo(std::string_view pieza, const Fecha& desde, const Fecha& hasta) {
  // Comes first so that the count below is at least 1 and can be cast to an unsigned type.
  if (hasta < desde)
    return ConArgumento(TextoPublicacion("SFestAlReves", "El intervalo «%s» termina antes de empezar."), pieza);
  // Both ends count: 23/12/2026 - 07/01/2027 is 15 days apart and covers 16.
  const auto dias = (DiasDe(hasta) - DiasDe(desde)).count() + 1;
  if (static_cast<std::size_t>(dias) <= kMaxDiasRango) return {};
  return ConArgumentos(TextoPublicacion("SFestLargo",
                                              "El intervalo «%s» es demasiado largo: abarca %s días, y un periodo sin "
                                              "clase no pasa de %s."),
                       {pieza, std::to_string(dias), std::to_string(kMaxDiasRango)});
}

}  // namespace

bool EsFechaValida(const Fecha& f) {
  // The lower bounds are tested before Ymd casts month and day to unsigned; ok() then knows the
  // length of each month, so 29 February passes in 2028 and not in 2027.
  return f.anio >= kPrimerAnio && f.anio <= kUltimoAnio && f.mes >= 1 && f.dia >= 1 && Ymd(f).ok();
}

// Expects a date that EsFechaValida accepts.
cr::sys_days DiasDe(const Fecha& f) { return cr::sys_days{Ymd(f)}; }

Fecha FechaDe(cr::sys_days d) {
  const cr::year_month_day ymd{d};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

std::optional<int> LeeCifras(std::string_view texto, std::size_t cifras) {
  if (texto.size() != cifras) return std::nullopt;
  int n = 0;
  const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
  // from_chars stops at the first character that is no digit, so "12a4" would give 12 if the end
  // were not compared. It also accepts a minus sign, hence the test for negatives.
  if (error != std::errc{} || fin != texto.data() + texto.size() || n < 0) return std::nullopt;
  return n;
}

std::optional<Fecha> LeeFecha(std::string_view texto) {
  constexpr std::size_t kLargo = 10;
  // The length is tested first, which makes positions 4 and 7 safe to read.
  if (texto.size() != kLargo || texto[4] != '-' || texto[7] != '-') return std::nullopt;
  return Valida(LeeCifras(texto.substr(0, 4), kCifrasAnio), LeeCifras(texto.substr(5, 2), kCifrasMesDia),
                LeeCifras(texto.substr(8, 2), kCifrasMesDia));
}

// Pads with zeros, so 1 September 2026 is "2026-09-01", the form LeeFecha reads.
std::string TextoFecha(const Fecha& fecha) {
  char texto[48];  // room for any three ints, which the compiler cannot rule out
  std::snprintf(texto, sizeof texto, "%04d-%02d-%02d", fecha.anio, fecha.mes, fecha.dia);
  return texto;
}

std::optional<Fecha> LeeFechaEscrita(std::string_view texto) {
  texto = SinBlancos(texto);
  // Without exactly two slashes, the text can only be the YYYY-MM-DD form.
  if (std::count(texto.begin(), texto.end(), '/') != 2) return LeeFecha(texto);
  const std::size_t a = texto.find('/');
  const std::size_t b = texto.find('/', a + 1);
  const std::string_view dia = texto.substr(0, a), mes = texto.substr(a + 1, b - a - 1);
  // "1/9/2026" as well as "01/09/2026".
  const auto uno = [](std::string_view s) { return s.size() == 1 ? LeeCifras(s, 1) : LeeCifras(s, kCifrasMesDia); };
  // The year needs its four digits: "1/9/26" is refused rather than guessed.
  return Valida(LeeCifras(texto.substr(b + 1), kCifrasAnio), uno(mes), uno(dia));
}

std::vector<Fecha> DiasEntre(const Fecha& a, const Fecha& b) {
  std::vector<Fecha> dias;
  // Includes both ends; when a is after b, the list is empty.
  for (cr::sys_days d = DiasDe(a); d <= DiasDe(b); d += cr::days{1}) dias.push_back(FechaDe(d));
  return dias;
}

LecturaFestivos LeeFestivos(std::string_view texto) {
  LecturaFestivos l;
  for (const std::string_view pieza : Piezas(texto)) {
    const std::size_t guion = pieza.find(kSeparadorRango);
    // Without a separator, guion is npos and the substring is the whole piece, a range of one day.
    const auto desde = LeeFechaEscrita(pieza.substr(0, guion));
    const auto hasta =
        guion == std::string_view::npos ? desde : LeeFechaEscrita(pieza.substr(guion + kSeparadorRango.size()));
    // One bad piece discards the days already read, so the caller gets either the full list or a
    // reason.
    if (!desde || !hasta) return {{}, Malo(pieza)};
    std::string error = ErrorIntervalo(pieza, *desde, *hasta);
    if (!error.empty()) return {{}, std::move(error)};
    for (const Fecha& f : DiasEntre(*desde, *hasta)) l.dias.push_back(f);
  }
  std::sort(l.dias.begin(), l.dias.end());
  // unique removes only neighbours, so the sort must come first. Overlapping ranges and repeated
  // days end up once.
  l.dias.erase(std::unique(l.dias.begin(), l.dias.end()), l.dias.end());
  return l;
}

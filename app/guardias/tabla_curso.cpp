/*
 * Builds the table of covers and guard periods per teacher and turns its cells into figures and
 * text. CalculaTablaCurso counts the weekdays in each window, multiplies them by each teacher's
 * weekly guard periods, and then merges the history's counts into the same rows, keyed by teacher.
 * ValorCelda picks or derives a cell's number and TextoCelda formats that same number, so text and
 * figure cannot drift apart. Dates travel as yyyy-mm-dd text, whose alphabetical order is date
 * order; the comparisons here depend on that.
 */
#include "app/guardias/tabla_curso.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>

#include "guardias/historial/validacion.h"
#include "guardias/propuestas/textos.h"

namespace cobertura {

namespace {

// Length of every per-weekday count, whatever number of days the timetable has.
constexpr int kDiasSemanaNatural = 7;
constexpr int kDecimalesProporcion = 2;
constexpr int kDecimalesCubiertas = 1;
constexpr char kSinProporcion[] = "—";

// The ISO encoding runs from Monday 1 to Sunday 7, so taking one off gives an index from 0 to 6.
int IndiceDiaSemana(std::chrono::sys_days d) { return static_cast<int>(std::chrono::weekday(d).iso_encoding()) - 1; }

// Guard-duty periods of one teacher on each day of the timetable's week.
std::vector<int> GuardiasPorDia(const SemanaGuardias& semana, int profe) {
  std::vector<int> porDia(static_cast<std::size_t>(semana.dias), 0);
  for (int d = 0; d < semana.dias; ++d)
    for (int p = 0; p < semana.periodos; ++p)
      if (semana.De(profe, d, p) == Ocupacion::Guardia) ++porDia[static_cast<std::size_t>(d)];
  return porDia;
}

// The window's school days: those of the weekdays the timetable has.
int DiasLectivos(const std::vector<int>& porDiaSemana, int diasHorario) {
  int total = 0;
  // The second bound keeps the index inside the seven counts if the timetable has more days. Nine
  // days from a Monday count as {2,2,1,1,1,1,1}; a five-day timetable adds up the first five, 7.
  for (int d = 0; d < diasHorario && d < kDiasSemanaNatural; ++d) total += porDiaSemana[static_cast<std::size_t>(d)];
  return total;
}

// Two guard periods on Mondays and one on Wednesdays, in a window with two Mondays and one
// Wednesday, give 2*2 + 1*1 = 5.
int GuardiasEnVentana(const std::vector<int>& guardiasPorDia, const std::vector<int>& porDiaSemana) {
  int total = 0;
  for (std::size_t d = 0; d < guardiasPorDia.size() && d < porDiaSemana.size(); ++d)
    total += guardiasPorDia[d] * porDiaSemana[d];
  return total;
}

// The earlier of two yyyy-mm-dd dates. The result views one of the arguments' text, which must
// outlive it.
std::string_view MenorDe(std::string_view a, std::string_view b) { return std::min(a, b); }

// Counts the term starts on or before the date, so a start day already belongs to its term: with
// starts 2026-09-01, 2027-01-08 and 2027-04-01, the date 2027-01-08 gives 2. The starts must be in
// ascending order; a date before the first gives 0.
int NumeroTrimestre(const guardias::CursoEscolar& curso, std::string_view fecha) {
  const auto& inicios = curso.iniciosTrimestre;
  return static_cast<int>(std::upper_bound(inicios.begin(), inicios.end(), fecha) - inicios.begin());
}

std::string ConComa(double valor, int decimales) {
  char texto[32];
  std::snprintf(texto, sizeof texto, "%.*f", decimales, valor);
  std::string s = texto;
  // snprintf writes the decimal sign of the current C locale; if that is already a comma, there is
  // nothing to replace.
  std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

// Whole periods without decimals; half a period (a half-hour session in
// whole-hour mode) with one.
std::string TextoCubiertas(double periodos) {
  return periodos == std::floor(periodos) ? ConComa(periodos, 0) : ConComa(periodos, kDecimalesCubiertas);
}

// No ratio and a ratio of zero read differently: a teacher with guard periods but no covers shows
// "0,00", not the dash.
std::string TextoProporcion(std::optional<double> p) {
  return p ? ConComa(*p, kDecimalesProporcion) : std::string(kSinProporcion);
}

struct DatosColumna {
  const char* clave;
  const char* titulo;
};

// In the order of ColumnaCurso, because TituloColumna uses the enum's value as the index. A new
// column needs its entry at the same position here and a larger kColumnasCurso.
constexpr std::array<DatosColumna, kColumnasCurso> kColumnas{{
    {"SHistColProfesor", "Profesor"},
    {"SHistColCubTrim", "Cubiertas (trimestre)"},
    {"SHistColGuaTrim", "Guardias (trimestre)"},
    {"SHistColProTrim", "Proporción (trimestre)"},
    {"SHistColCubCurso", "Cubiertas (curso)"},
    {"SHistColGuaCurso", "Guardias (curso)"},
    {"SHistColProCurso", "Proporción (curso)"},
    {"SHistColObs", "Observaciones"},
}};

}  // namespace

std::optional<double> Proporcion(double cubiertas, int guardias) {
  if (guardias <= 0) return std::nullopt;
  return cubiertas / guardias;
}

guardias::CursoEscolar CursoHastaFecha(const guardias::CursoEscolar& curso, std::string_view fecha) {
  guardias::CursoEscolar hasta{{}, std::string(fecha)};
  // A term that starts on the date itself is kept. The starts stay in their order, which
  // NumeroTrimestre's search needs; a date before the first leaves none.
  for (const std::string& inicio : curso.iniciosTrimestre)
    if (inicio <= fecha) hasta.iniciosTrimestre.push_back(inicio);
  return hasta;
}

std::vector<int> DiasPorDiaSemana(std::string_view desde, std::string_view hasta) {
  std::vector<int> cuenta(kDiasSemanaNatural, 0);
  const auto primero = guardias::DiaDeFechaIso(desde);
  const auto ultimo = guardias::DiaDeFechaIso(hasta);
  // If either date cannot be read, every count stays at zero.
  if (!primero || !ultimo) return cuenta;
  for (auto d = *primero; d <= *ultimo; d += std::chrono::days(1)) ++cuenta[static_cast<std::size_t>(IndiceDiaSemana(d))];
  return cuenta;
}

TablaCurso CalculaTablaCurso(const SemanaGuardias& semana, const std::vector<guardias::RecuentoProfesor>& recuento,
                             const guardias::CursoEscolar& curso, std::string_view fecha, int paso) {
  TablaCurso tabla;
  tabla.fecha = fecha;
  tabla.trimestre = NumeroTrimestre(curso, fecha);
  tabla.ventanas = guardias::VentanasDe(curso, fecha);
  // The window is cut at the date, so school days still to come add no guard periods; once the
  // date is past the window's end, that end is the limit.
  const std::vector<int> diasTrimestre =
      DiasPorDiaSemana(tabla.ventanas.desdeTrimestre, MenorDe(fecha, tabla.ventanas.hastaTrimestre));
  const std::vector<int> diasCurso = DiasPorDiaSemana(tabla.ventanas.desdeCurso, MenorDe(fecha, tabla.ventanas.hastaCurso));
  tabla.diasTrimestre = DiasLectivos(diasTrimestre, semana.dias);
  tabla.diasCurso = DiasLectivos(diasCurso, semana.dias);

  // Keyed by abbreviation, so that both loops below fill one row per teacher, and the rows come
  // out sorted.
  std::map<std::string, FilaCurso> filas;
  for (int p = 0; p < static_cast<int>(semana.profes.size()); ++p) {
    // A teacher skipped here still gets a row from the second loop if the history has counts for
    // them.
    if (!semana.TieneGuardias(p)) continue;
    const std::vector<int> porDia = GuardiasPorDia(semana, p);
    FilaCurso& f = filas[semana.profes[static_cast<std::size_t>(p)]];
    f.profesor = semana.profes[static_cast<std::size_t>(p)];
    f.guardiasTrimestre = GuardiasEnVentana(porDia, diasTrimestre);
    f.guardiasCurso = GuardiasEnVentana(porDia, diasCurso);
  }
  // A double, so that the divisions below keep halves: a length of 3 with a `paso` of 2 is 1.5
  // periods. The floor of 1 prevents a division by zero.
  const double mediasPorPeriodo = std::max(paso, 1);
  for (const guardias::RecuentoProfesor& r : recuento) {
    FilaCurso& f = filas[r.profesor];
    f.profesor = r.profesor;
    // Rows made only by the first loop keep the default true, since they come from the timetable.
    // A teacher found here but without guard duty keeps zero guard periods, and so has no ratio.
    f.enHorario = semana.Profe(r.profesor) >= 0;
    f.cubiertasTrimestre = r.duracionTrimestre / mediasPorPeriodo;
    f.cubiertasCurso = r.duracionCurso / mediasPorPeriodo;
  }
  for (auto& [abrev, fila] : filas) tabla.filas.push_back(std::move(fila));
  return tabla;
}

std::string TituloColumna(ColumnaCurso columna) {
  const DatosColumna& d = kColumnas[static_cast<std::size_t>(columna)];
  return TextoGuardias(d.clave, d.titulo);
}

// Every column is listed without a default, so that a compiler warning can point out a new one
// that is not handled.
std::optional<double> ValorCelda(const FilaCurso& fila, ColumnaCurso columna) {
  switch (columna) {
    case ColumnaCurso::CubiertasTrimestre: return fila.cubiertasTrimestre;
    case ColumnaCurso::GuardiasTrimestre: return fila.guardiasTrimestre;
    case ColumnaCurso::ProporcionTrimestre: return Proporcion(fila.cubiertasTrimestre, fila.guardiasTrimestre);
    case ColumnaCurso::CubiertasCurso: return fila.cubiertasCurso;
    case ColumnaCurso::GuardiasCurso: return fila.guardiasCurso;
    case ColumnaCurso::ProporcionCurso: return Proporcion(fila.cubiertasCurso, fila.guardiasCurso);
    case ColumnaCurso::Profesor:
    case ColumnaCurso::Observaciones: return std::nullopt;
  }
  return std::nullopt;
}

std::string TextoCelda(const FilaCurso& fila, ColumnaCurso columna) {
  switch (columna) {
    case ColumnaCurso::Profesor: return fila.profesor;
    case ColumnaCurso::Observaciones:
      return fila.enHorario ? std::string() : TextoGuardias("SHistFueraHorario", "Ya no está en el horario");
    case ColumnaCurso::CubiertasTrimestre:
    // ValorCelda always holds a figure for the cover and guard columns, so it can be dereferenced;
    // only the ratios may be empty, and they go through TextoProporcion.
    case ColumnaCurso::CubiertasCurso: return TextoCubiertas(*ValorCelda(fila, columna));
    case ColumnaCurso::GuardiasTrimestre:
    case ColumnaCurso::GuardiasCurso: return ConComa(*ValorCelda(fila, columna), 0);
    case ColumnaCurso::ProporcionTrimestre:
    case ColumnaCurso::ProporcionCurso: return TextoProporcion(ValorCelda(fila, columna));
  }
  return {};
}

}  // namespace cobertura

/*
 * Works out what a day's absences leave without a teacher and has covers proposed for it.
 * CalculaDiaGuardias checks the date and the absences first, and a failure returns a day holding
 * just the error. The absences become a grid of flags by teacher and period, which is laid over
 * the week's lessons to cut out the stretches to cover. Proposals then run once on whole
 * stretches, and a second time if some had to be split into single periods. The input counts
 * periods from 1, while the grid and the week's lessons count from 0.
 */
#include "guardias/propuestas/dia.h"

#include <algorithm>
#include <chrono>
#include <tuple>

#include "engine/mensajes.h"
#include "guardias/propuestas/propuestas.h"
#include "guardias/propuestas/textos.h"

namespace {

// Indexed by DiaDeLaSemana, so the list has to start on Monday.
constexpr const char* kNombresDias[] = {"lunes", "martes", "miércoles", "jueves", "viernes", "sábado", "domingo"};

// Monday 0 to Sunday 6.
int DiaDeLaSemana(const Fecha& fecha) {
  // iso_encoding runs from 1 for Monday to 7 for Sunday, hence the subtraction.
  return static_cast<int>(std::chrono::weekday(DiasDe(fecha)).iso_encoding()) - 1;
}

std::string Numero(int n) { return std::to_string(n); }

struct Comprobacion {
  std::string error;
  AusenciasDelDia ausentes;
};

std::string CompruebaAusencia(const SemanaGuardias& semana, const Ausencia& a, AusenciasDelDia& ausentes) {
  const int profe = semana.Profe(a.profe);
  if (profe < 0)
    return ConArgumento(TextoGuardias("SGuaProfeDesconocido", "No hay ningún profesor «%s» en el horario."), a.profe);
  auto& suyas = ausentes[static_cast<std::size_t>(profe)];
  // An accepted absence marks at least one period, so a flag already set means this teacher came
  // up before. The test has to run before this absence sets its own flags.
  if (std::find(suyas.begin(), suyas.end(), true) != suyas.end())
    return ConArgumento(TextoGuardias("SGuaAusenteDosVeces", "«%s» figura dos veces entre las ausencias del día."),
                        a.profe);
  // All the periods are checked before any is marked, because p - 1 is used below as an index with
  // no further check.
  for (const int p : a.periodos)
    if (p < 1 || p > semana.periodos)
      return ConArgumentos(TextoGuardias("SGuaPeriodoFuera",
                                         "La ausencia de «%s» pide la hora %s, y el día tiene de la 1 a la %s."),
                           {a.profe, Numero(p), Numero(semana.periodos)});
  // No periods listed means the whole day.
  if (a.periodos.empty()) suyas.assign(suyas.size(), true);
  for (const int p : a.periodos) suyas[static_cast<std::size_t>(p - 1)] = true;
  return {};
}

Comprobacion CompruebaAusencias(const SemanaGuardias& semana, const std::vector<Ausencia>& ausencias) {
  Comprobacion c;
  // One row per teacher, in the order of semana.profes, and one flag per period, all present to
  // begin with.
  c.ausentes.assign(semana.profes.size(), std::vector<bool>(static_cast<std::size_t>(semana.periodos), false));
  for (const Ausencia& a : ausencias) {
    c.error = CompruebaAusencia(semana, a, c.ausentes);
    if (!c.error.empty()) return c;
  }
  return c;
}

std::string CompruebaFecha(const SemanaGuardias& semana, const std::string& texto, DiaGuardias& d) {
  const std::optional<Fecha> fecha = LeeFecha(texto);
  if (!fecha)
    return ConArgumento(TextoGuardias("SGuaFechaMala", "«%s» no es una fecha (se espera aaaa-mm-dd)."), texto);
  // The date and weekday are stored before the last check, so after a refusal d is half filled;
  // the caller drops it and returns Rechazo instead.
  d.fecha = *fecha;
  d.dia = DiaDeLaSemana(*fecha);
  // The timetable's days count from Monday: with 5 days, Friday (4) passes and Saturday (5) is
  // refused.
  if (d.dia < semana.dias) return {};
  return ConArgumentos(TextoGuardias("SGuaDiaSinHorario", "El %s es %s, y el horario no tiene ese día."),
                       {texto, kNombresDias[d.dia]});
}

// One list per period, counted from 0, sorted by name. It comes from the timetable alone, so a
// teacher absent that day is still listed.
std::vector<std::vector<std::string>> DeGuardia(const SemanaGuardias& semana, int dia) {
  std::vector<std::vector<std::string>> guardias(static_cast<std::size_t>(semana.periodos));
  for (int p = 0; p < semana.periodos; ++p)
    for (int t = 0; t < static_cast<int>(semana.profes.size()); ++t)
      if (semana.De(t, dia, p) == Ocupacion::Guardia)
        guardias[static_cast<std::size_t>(p)].push_back(semana.profes[static_cast<std::size_t>(t)]);
  for (auto& lista : guardias) std::sort(lista.begin(), lista.end());
  return guardias;
}

// The pointer leads into the caller's vector and is good only while that vector stays unchanged;
// null when the teacher has no absence.
const Ausencia* AusenciaDe(const std::vector<Ausencia>& ausencias, const std::string& profe) {
  const auto it = std::find_if(ausencias.begin(), ausencias.end(), [&](const Ausencia& a) { return a.profe == profe; });
  return it == ausencias.end() ? nullptr : &*it;
}

SesionSinCubrir SinCubrir(const SemanaGuardias& semana, const SesionSemana& s, int periodo, int periodos,
                          const Ausencia& a) {
  SesionSinCubrir h;
  // Periods are counted from 1 in the result, but NombreTramo below takes the one counted from 0.
  h.periodo = periodo + 1;
  h.periodos = periodos;
  h.hora = NombreTramo(semana, periodo, periodos);
  h.clave = s.clave;
  h.linea = s.linea;
  h.segmento = s.segmento;
  h.grupo = s.grupo;
  h.asignatura = s.asignatura;
  h.aula = s.aula;
  h.ausente = a.profe;
  h.motivoAusencia = a.motivo;
  // Work is looked up by the group's exact text; without a match tareas is left as it was made.
  const auto tarea = a.tareas.find(s.grupo);
  if (tarea != a.tareas.end()) h.tareas = tarea->second;
  return h;
}

// Each stretch of consecutive periods of a lesson with a group, on that
// day, during which its teacher is absent: one need each.
std::vector<SesionSinCubrir> SesionesSinCubrir(const SemanaGuardias& semana, int dia, const EntradaDia& entrada,
                                               const AusenciasDelDia& ausentes) {
  std::vector<SesionSinCubrir> sesiones;
  for (const SesionSemana& s : semana.sesiones) {
    // The test for a negative teacher also protects the two index uses that follow.
    if (s.dia != dia || s.profe < 0 || s.guardia || s.grupo.empty()) continue;
    const auto& suyas = ausentes[static_cast<std::size_t>(s.profe)];
    const Ausencia* a = AusenciaDe(entrada.ausencias, semana.profes[static_cast<std::size_t>(s.profe)]);
    // A lesson that would run past the last period is cut there, which keeps p inside the
    // teacher's row of flags.
    const int fin = std::min(s.periodo + s.periodos, semana.periodos);
    // A lesson on periods 2 to 4, counted from 0, whose teacher misses 2 and 4 gives two needs of
    // one period, numbered 3 and 5; missing 2 and 3 gives one need of two periods. Without an
    // absence a is null and the loop does not start.
    for (int p = s.periodo; a && p < fin;) {
      if (!suyas[static_cast<std::size_t>(p)]) {
        ++p;
        continue;
      }
      int hasta = p + 1;
      while (hasta < fin && suyas[static_cast<std::size_t>(hasta)]) ++hasta;
      sesiones.push_back(SinCubrir(semana, s, p, hasta - p, *a));
      p = hasta;
    }
  }
  std::sort(sesiones.begin(), sesiones.end(), [](const SesionSinCubrir& x, const SesionSinCubrir& y) {
    return std::tie(x.periodo, x.grupo, x.linea, x.segmento) < std::tie(y.periodo, y.grupo, y.linea, y.segmento);
  });
  return sesiones;
}

// The needs with their parts: a class of several periods that no one on
// guard can take whole is covered period by period, each part one need; the
// others stay whole, their proposals cleared for the day to be proposed
// again. Whether any was split.
bool PartePorPeriodos(const SemanaGuardias& semana, std::vector<SesionSinCubrir>& sesiones) {
  std::vector<SesionSinCubrir> partes;
  bool partida = false;
  for (SesionSinCubrir& s : sesiones) {
    // Looks only at the first candidate, so proposals must have been made before this runs. A need
    // of a single period is not split.
    const bool sinGuardiaEntera = (s.candidatos.empty() || !s.candidatos.front().deGuardia) && s.periodos > 1;
    partida = partida || sinGuardiaEntera;
    // Here p counts from 1: a need at period 3 lasting 2 becomes parts 3 and 4. A need that stays
    // whole goes round once and is copied as it is.
    for (int p = s.periodo; p < s.periodo + (sinGuardiaEntera ? s.periodos : 1); ++p) {
      SesionSinCubrir parte = s;
      if (sinGuardiaEntera) {
        parte.periodo = p;
        parte.periodos = 1;
        parte.hora = NombreTramo(semana, p - 1, 1);
      }
      // The copy carries the first round's proposals, which were made for the undivided needs.
      parte.candidatos.clear();
      parte.motivo.clear();
      partes.push_back(std::move(parte));
    }
  }
  // Parts of a long lesson were added together, so a later one may stand before another group's
  // earlier need; this restores the order of SesionesSinCubrir.
  std::stable_sort(partes.begin(), partes.end(), [](const SesionSinCubrir& x, const SesionSinCubrir& y) {
    return std::tie(x.periodo, x.grupo, x.linea, x.segmento) < std::tie(y.periodo, y.grupo, y.linea, y.segmento);
  });
  // When nothing was split the copies are dropped, and sesiones keeps the proposals it already
  // has.
  if (partida) sesiones = std::move(partes);
  return partida;
}

DiaGuardias Rechazo(const std::string& error) {
  DiaGuardias d;
  d.error = error;
  return d;
}

}  // namespace

DiaGuardias CalculaDiaGuardias(const SemanaGuardias& semana, const EntradaDia& entrada, const AjustesGuardias& ajustes) {
  DiaGuardias d;
  const std::string errorFecha = CompruebaFecha(semana, entrada.fecha, d);
  if (!errorFecha.empty()) return Rechazo(errorFecha);
  Comprobacion c = CompruebaAusencias(semana, entrada.ausencias);
  if (!c.error.empty()) return Rechazo(c.error);
  d.trimestre = TrimestreDe(d.fecha, ajustes);
  d.deGuardia = DeGuardia(semana, d.dia);
  d.sesiones = SesionesSinCubrir(semana, d.dia, entrada, c.ausentes);
  // Kept in the order of entrada.ausencias, so the same index finds an absence and its hours.
  for (const Ausencia& a : entrada.ausencias) d.horasAusencias.push_back(NombreFilas(semana, a.periodos));
  const DatosPropuesta datos{semana, ajustes, d.dia, c.ausentes, entrada.historial};
  ProponeCoberturas(datos, d.sesiones);
  // A split leaves all the needs without proposals, whole ones included, so the second round
  // covers the full list and not just the new parts.
  if (PartePorPeriodos(semana, d.sesiones)) ProponeCoberturas(datos, d.sesiones);
  return d;
}

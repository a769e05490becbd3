/*
 * Checks a school calendar and finds the term around a date. Dates are compared as yyyy-mm-dd
 * strings, whose alphabetical order is that of the days, so each one has to pass ProblemaFecha
 * before its order means anything.
 */
#include "guardias/historial/curso.h"

#include <algorithm>
#include <chrono>

#include "guardias/historial/textos.h"
#include "guardias/historial/validacion.h"

namespace guardias {

namespace {

// Goes through real calendar days, so "2027-03-01" gives "2027-02-28". The date has to be valid,
// as the result is dereferenced unchecked.
std::string DiaAnterior(std::string_view fecha) {
  return FechaIso(*DiaDeFechaIso(fecha) - std::chrono::days(1));
}

}  // namespace

std::string ProblemaCurso(const CursoEscolar& curso, std::string_view fecha) {
  const std::string mal = TextoGuardias("SHistCursoMal",
                                        "El calendario del curso no es válido: hacen falta los inicios de los "
                                        "trimestres en orden y el último día del curso, después de ellos.");
  if (curso.iniciosTrimestre.empty() || !ProblemaFecha(curso.fin).empty()) return mal;
  std::string_view previo;
  for (const std::string& inicio : curso.iniciosTrimestre) {
    // previo starts empty, below any date, so the first start passes; <= also refuses a repeated
    // start.
    if (!ProblemaFecha(inicio).empty() || inicio <= previo) return mal;
    previo = inicio;
  }
  if (curso.fin < previo) return mal;
  if (std::string p = ProblemaFecha(fecha); !p.empty()) return p;
  if (fecha < curso.iniciosTrimestre.front() || fecha > curso.fin)
    return ConArgumentos(TextoGuardias("SHistFechaFueraCurso", "El %s no es un día del curso (del %s al %s)."),
                         {FechaLegible(fecha), FechaLegible(curso.iniciosTrimestre.front()), FechaLegible(curso.fin)});
  return {};
}

VentanasCurso VentanasDe(const CursoEscolar& curso, std::string_view fecha) {
  const auto& inicios = curso.iniciosTrimestre;
  // Finds the first start after fecha, so the one before it opens the term. With starts
  // 2026-09-10, 2027-01-08 and 2027-04-05, the date 2027-01-08 gives 2027-01-08 to 2027-04-04. A
  // date before the first start would make siguiente - 1 step outside the list, which is why
  // ProblemaCurso comes first.
  const auto siguiente = std::upper_bound(inicios.begin(), inicios.end(), fecha);
  VentanasCurso v{*(siguiente - 1), siguiente == inicios.end() ? curso.fin : DiaAnterior(*siguiente), inicios.front(),
             curso.fin};
  return v;
}

}  // namespace guardias

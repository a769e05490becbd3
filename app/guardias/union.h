// The join of the daily cover's two halves as pure functions: the history's
// figures turned into the proposals' input, and the proposals turned into
// the day the history stores.
//
// Guarantees: the course runs from 1 September to 31 August, its terms
// starting on the days the settings give; a day already stored never counts
// its own covers when it is proposed again (its covers are taken off the
// term's and the year's figures, and no one has covered anything "today"
// yet, since the day is proposed afresh); every cover of the stored day is
// one class left alone, starting at its first row and as long as the
// stretch its teacher is away, its teacher being the first candidate (chosen
// as `Propuesta`), or nobody (`SinCubrir`), unless the planner chose
// otherwise (AplicaElecciones); a hand-picked teacher is one of the class's
// ranked candidates and covers one class at a time at most. Periods and rows meet
// only through franjas.h. Never touches the model or the disk.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "guardias/historial/dia.h"
#include "guardias/propuestas/dia.h"

namespace cobertura {

// The planner's choice for one class of a proposed day: the class by its
// first period (from 1), line and segment; its proposal accepted, another teacher
// picked (`cubridor`, one of its candidates), or left uncovered.
struct EleccionSesion {
  int periodo = 0;
  int linea = 0;
  int segmento = 0;
  guardias::Eleccion eleccion = guardias::Eleccion::Propuesta;
  std::string cubridor;  // with AMano
  bool operator==(const EleccionSesion&) const = default;
};

// The school year that holds the date, by the settings' term starts.
guardias::CursoEscolar CursoDe(const Fecha& fecha, const AjustesGuardias& ajustes);

// What each teacher covered before the day: the history's counts of the term
// and the year that hold it (`recuento`), less the covers of the day as it is
// stored (`guardado`, empty when it never was).
std::map<std::string, HistorialProfe> HistorialPrevio(const std::vector<guardias::RecuentoProfesor>& recuento,
                                                      const guardias::DiaGuardias& guardado, int paso);

// The day to store: the absences, their work left, and a cover for each
// session the proposals found, at the revision `revision`.
guardias::DiaGuardias DiaAGuardar(const ::DiaGuardias& calculado, const EntradaDia& entrada, int paso,
                                  std::int64_t revision);

// Writes the planner's choices over the covers of `aGuardar` (built by
// DiaAGuardar from `calculado`); a session without a choice keeps its
// proposal. Refuses, with one Spanish sentence and `aGuardar` untouched, a
// choice for a session the day does not have, a teacher who is not among the
// class's candidates, and a teacher covering two classes at once.
std::string AplicaElecciones(const ::DiaGuardias& calculado, const std::vector<EleccionSesion>& elecciones,
                             guardias::DiaGuardias& aGuardar);

// A stored day read back into what the proposals take: its absences with
// their periods, reasons and work left, and the choice made for each cover.
std::vector<::Ausencia> AusenciasGuardadas(const guardias::DiaGuardias& guardado, int paso);
std::vector<EleccionSesion> EleccionesGuardadas(const guardias::DiaGuardias& guardado, int paso);

}  // namespace cobertura

// The improvement search ("Mejorar"): lowers the weighted figures of a
// complete timetable's quality (calidad_horario.h) by moving placed rings.
//
// A complete timetable is where a school starts to judge it: teachers with
// free periods scattered between lessons, a group with the same subject
// twice on one day, a teacher who comes in for a single lesson. Each step
// draws a ring that may move and one of the slots where it may start, and
// moves it there together with its Kempe chain (anillos_horario.h): the
// rings in its way move to the slot it left, those in their way back, and
// so on. A chain of one ring is a move to a free slot, of two a swap. One
// step in four instead draws a start on the ring's own day and inserts it
// there, the rings in between sliding over into the place it left
// (insercion_dia.h). While the timetable repeats a subject in a group's day,
// one step in four instead draws one of those repeats and exchanges its
// ring to a start on a day where its group has no lesson of that subject,
// where one is free of it: drawn at random, such a repeat would be found
// too seldom on a large school where few are left. The timetable's figures
// are then measured again; a step that breaks more of the teachers' hard
// gap limits than the fewest the run has seen is taken back (a hard wish is
// a rule for this search); otherwise the step is kept when their weighted
// sum (PenalizacionCalidad) is no higher than before, or no higher than it
// was a fixed number of steps ago (late acceptance, which lets the search
// walk across plateaus and out of shallow dips), and taken back otherwise.
// A descent (the run from its
// start, or from its last remaking) whose own best has not bettered for long
// walks a plateau it cannot leave: it remakes a part of its best state, taken
// out and put back by the end-game (completar.h), and goes on from there
// (iterated local search). While that state repeats a subject in a group's
// day that has a day without it, the part is the group's lessons on the day
// of a few of those repeats and on a day without the subject, else a third
// of the movable rings.
//
// Guarantees:
// - It starts only from a complete timetable (every session of a real line
//   placed) and leaves it complete: a move places every ring it moves or
//   none.
// - Every new slot is judged by the engine's own evaluation at the loosest
//   condition levels the settings allow, as the end-game's are (completar.h):
//   it breaks no rule that the run loops would not. A fixed ring never moves.
// - The run is decided by its seed, its options and the timetable it starts
//   from: the time limit and Parar may end it sooner, but never change a step.
// - It keeps the best state seen (fewest hard gap limits broken, then lowest
//   weighted sum, the first one reached on a tie) and leaves the timetable
//   in it when it ends.
//
// Expects what the end-game expects (an allocated model with its session
// list, the generator's tables installed, the GUI thread). Parar
// (gEstadoGeneracion == kParar, set from the dialog's event pump) ends it; it
// sets gEstadoGeneracion to kEnMarcha when it starts.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/calidad_horario.h"

// What one unit of each figure costs. The defaults weigh the same subject
// twice on a day for a group as two gaps (a teacher's or group's free period
// between lessons, what a school complains of next): a move that ends a
// repeat and opens a gap for the teacher and one for the group is kept. At
// less than a gap (8), the search went on trading repeats for gaps long
// after its gaps were far below those of FET's timetables of the same
// schools: on 14 of FET's example schools, 60 s at 20 left fewer repeats
// than at 8 on 9 of them (46 where 8 left 78 on one), as many on 4 and more
// on one, for teachers' gaps from 10 % lower to a third higher. A lesson on
// a cell the grid prohibits, which the loosest levels may allow, weighs far
// above all. The planner's wishes carry their own weight in per cent: a
// session against a spread wish of 100 % costs 8 (on top of the repeat,
// when it is one), an hour of gaps above a weighed limit of 100 % what
// another gap costs; a wish of 50 % half of it. A hard gap limit broken
// costs far more, so that the search mends one it finds broken.
struct PesosMejorar {
  int huecoProfe = 10;
  int huecoGrupo = 10;
  int repeticionDia = 20;
  int diaUnaClase = 3;
  int ultimaHora = 1;
  int horaNoPreferida = 2;
  int horaProhibida = 30;
  int repartoPorCien = 8;          // a session against a spread wish of 100 %
  int huecoSobreDeseoPorCien = 10;  // an hour of gaps above a weighed limit of 100 %
  int deseoObligatorio = 100;       // a hard gap limit broken, in a week or a day
};

// The weighted sum of the figures that the search lowers.
long long PenalizacionCalidad(const CalidadHorario& calidad, const PesosMejorar& pesos);

// Steps back to which a late acceptance compares (0: only equal or better).
// Measured on the synthetic families over 20 s: 500 lowers the weighted sum
// 3 to 6 points of per cent more than accepting only equal or better; 50
// no more, 8000 less on one school (it wanders too far).
inline constexpr int kHistoriaMejorar = 500;

// One step in this many, while the timetable repeats a subject in a
// group's day, moves one of those repeats to a day free of the subject.
inline constexpr int kPasosPorRepeticion = 4;

// While the best state repeats a subject in a group's day that has a day
// without it, a remaking takes out the group's rings of the day of this many
// of those repeats, drawn at random, and of a day without the subject, and a
// few rings anywhere, in place of a third of the school. On FET's large German and Hungarian files
// nearly every repeat left after the first seconds has no single exchange
// that ends it (every Kempe chain from it to a day without its subject grows
// past its bound or meets a ring that cannot take its new slot), and a third
// of the school taken out cost 5 to 18 s of the minute; these days cost a
// fraction of a second, and the end-game puts them back together otherwise.
inline constexpr int kRepeticionesRehechas = 6;

struct OpcionesMejorar {
  std::uint64_t semilla = 1;
  // Wall-clock bound in milliseconds of RelojGeneracion (azar.h); 0: none.
  std::int64_t limiteMs = 60000;
  // Bound in steps (one drawn exchange); 0: none. Tests use it to end a
  // run at the same point on every machine.
  long long limitePasos = 0;
  int historia = kHistoriaMejorar;
  // Steps in which a descent's own best does not better before a part of
  // the best state is remade; 0: the run's own bound, from the number of
  // rings. Tests set a small one to reach remakings in a few
  // steps, or one past their bound to have none.
  long long pasosSinMejora = 0;
  // 0: no step aims at a repeat (tests compare with it).
  int pasosPorRepeticion = kPasosPorRepeticion;
  // 0: a remaking takes out a share drawn at random, repeats or not (tests
  // compare with it).
  int repeticionesRehechas = kRepeticionesRehechas;
  PesosMejorar pesos;
  // End as soon as no teacher's hard gap limit is broken (the generation's
  // mending of a complete timetable, ReparaDeseosObligatorios).
  bool hastaCumplirDeseos = false;
};

struct ProgresoMejorar {
  CalidadHorario inicio, actual, mejor;  // the figures of each state
  long long penalizacionInicio = 0, penalizacion = 0, penalizacionMejor = 0;
  long long pasos = 0;
  long long intercambios = 0;  // moves made (kept or taken back)
  long long inserciones = 0;   // of them, insertions within a day (insercion_dia.h)
  long long aRepeticiones = 0; // of them, exchanges that moved a repeat in the day
  long long aceptados = 0;     // exchanges kept
  long long aRepeticionesAceptadas = 0;  // of them, those that moved a repeat
  // Why the other steps changed nothing: the drawn ring has no other slot;
  // its chain met a fixed ring or the week's edge; it grew past the bound;
  // a ring of it could not take its new slot; the exchange was made and
  // taken back because it broke more hard gap limits, or because the sum
  // rose past what late acceptance allows.
  long long sinDestino = 0, sinCierre = 0, largas = 0, rechazados = 0, porDeseos = 0, peores = 0;
  // Parts of the best state remade after the run stood still (and, of
  // them, those that left the best state as it was).
  long long rehechos = 0, rehechosFallidos = 0;
  long long evaluaciones = 0;  // slot evaluations of this run
  std::int64_t ms = 0;         // time since it started
};

enum class FinMejorar {
  Limite,      // the time or step bound ended it
  Parado,      // Parar
  Incompleto,  // a session is unplaced: nothing was done
  SinAnillos,  // no ring that may move
  DeseosCumplidos,  // every hard gap limit holds (hastaCumplirDeseos)
};

struct ResultadoMejorar {
  FinMejorar fin = FinMejorar::SinAnillos;
  ProgresoMejorar progreso;  // its last figures; actual is the best state's, which the timetable is left in
};

// Called at most once every kMsEntreBombeos (azar.h) and once at the end.
using AvisoMejorar = std::function<void(const ProgresoMejorar&)>;

ResultadoMejorar Mejora(const OpcionesMejorar& opciones, const AvisoMejorar& aviso = {});

// The placement does not keep the teachers' hard gap limits: true when every
// session is placed and one of them is broken.
bool IncumpleDeseosObligatorios();
// Mejorar from such a timetable until every hard limit holds, Parar or
// limiteMs (0: none).
ResultadoMejorar ReparaDeseosObligatorios(std::uint64_t semilla, std::int64_t limiteMs, const PesosMejorar& pesos,
                                          const AvisoMejorar& aviso = {});

// The Spanish name of an end, for summaries ("límite", "parado", ...), CP1252.
const char* NombreFinMejorar(FinMejorar fin);

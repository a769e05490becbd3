// A day of cover: the classes that a day's absences leave without a
// teacher, who is on guard at each period, and for each of those classes
// the teachers who may cover it, ranked, each with the reason in Spanish.
//
// A need is one class left alone: the stretch of consecutive periods (grid
// rows) during which one session is without its teacher. A teacher absent
// for part of a session leaves only that part; a session of two rows whose
// teacher is away for both is one need, covered by one teacher for the
// whole stretch. Only a class of several periods that no one on guard can
// take whole is covered period by period, each period one need (as each
// period's guards can), rather than left to a teacher off duty: a school's
// guards are scheduled by the hour, its double lessons are not.
//
// The ranking, best first: not already over the daily cap (a teacher at it
// is proposed only when no one else is, and the reason says so); on guard
// for the whole stretch before the others (one on guard for part of it and
// free for the rest ranks as free, and must be present as a free one is);
// fewer covers this term (weighted by length), then this year; then the
// abbreviation, so that the same input always gives the same result.
// Absent teachers, teachers teaching at a period of the stretch and teachers
// already proposed at one are never candidates; free ones only where the
// settings allow and when they are present that day: a lesson before the
// stretch and one after it, at periods they are not absent.
// The day's needs are assigned together (propuestas.h): as many are covered
// as can be, no one twice at a period, and the day's covers go as the
// ranking's keys say taken over the whole day: the fewest over the cap,
// then by free teachers, then the least this term, then this year. So a
// need's first candidate is the one ranked first, unless that teacher is
// needed elsewhere that day, and then the reason names them and when. Each
// need's list gives the figures with the proposals of the needs before it
// in period order (each one cover this year and today, and its periods this
// term).
//
// Periods are named in texts as the school names them (horas.h): by clock
// times where the timetable has them, else by ordinal.
//
// Guarantees: a date that is no real day, a day the timetable has no day
// for, an unknown teacher, a teacher absent twice and a period out of the
// day are refused with a Spanish sentence in `error`, and then nothing else
// is given. Sessions without a group and guard-duty sessions need no
// cover. Texts are UTF-8; periods in these records count from 1.
// Never: touches the engine model (the week was read before), includes Qt.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "guardias/propuestas/ajustes.h"
#include "guardias/propuestas/horas.h"
#include "guardias/propuestas/semana.h"

struct Ausencia {
  std::string profe;           // abbreviation
  std::vector<int> periodos;   // from 1; empty: the whole day
  std::string motivo;          // may be empty
  std::map<std::string, std::string> tareas;  // work left, by group abbreviation
};

// What a teacher has covered so far, as the history gives it.
struct HistorialProfe {
  double trimestre = 0;  // this term, each cover weighted by its length
  int curso = 0;         // this year
  int hoy = 0;           // already today
};

struct EntradaDia {
  std::string fecha;  // "2027-01-12"
  std::vector<Ausencia> ausencias;
  std::map<std::string, HistorialProfe> historial;  // by abbreviation; missing: nothing covered
};

struct Candidato {
  std::string profe;
  bool deGuardia = false;  // else free and present
  // The figures it was ranked by, with the day's proposals before this one.
  double trimestre = 0;
  int curso = 0;
  int hoy = 0;
  bool alMaximo = false;   // already at the daily cap
  std::string motivo;
};

// A class left without its teacher: one need.
struct SesionSinCubrir {
  int periodo = 0;   // its first period, from 1
  int periodos = 1;  // the periods it spans
  std::string hora;  // "09:00–10:00", or "3.ª" without clock times
  std::string clave;
  int linea = -1, segmento = 0;
  std::string grupo, asignatura, aula;
  std::string ausente, motivoAusencia, tareas;
  std::vector<Candidato> candidatos;  // ranked; the first is the proposal
  std::string motivo;  // the first candidate's reason, or why there is none
};

struct DiaGuardias {
  std::string error;  // UTF-8; when set, nothing else is filled
  Fecha fecha;
  int dia = -1;       // of the timetable's week, Monday 0
  int trimestre = 0;
  // Teachers with a guard-duty session at each period (index 0: the 1st).
  std::vector<std::vector<std::string>> deGuardia;
  std::vector<SesionSinCubrir> sesiones;  // by period, then group, line and segment
  // By absence, in the input's order, when the teacher is away: "" the whole
  // day, else its stretches as the rows are named ("08:00–09:00, 10:00–10:30").
  std::vector<std::string> horasAusencias;
};

DiaGuardias CalculaDiaGuardias(const SemanaGuardias& semana, const EntradaDia& entrada, const AjustesGuardias& ajustes);

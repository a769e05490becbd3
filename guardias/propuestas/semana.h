// The placed week as the daily cover needs it: each teacher's lessons and
// guard-duty sessions by day and period, read once from the engine model
// through the publishing reading, as plain UTF-8 values.
//
// Guarantees: a period is a row of the grid as the timetable shows it (an
// hour, or a half hour in half-hour mode), counted from 0 here and from 1 in
// every text; a session of several periods is one session over all of them;
// a session is named by its line's ID and its first piece's place among the
// line's pieces (the publishing key: in whole hours, the session's place
// among the line's sessions of one period), which survive a new generation,
// never by its index in the session list. A session is guard duty when its line's
// activity, or its subject, is an activity that the settings count as
// guard duty.
// Expects: the engine model after key resolution, with its sessions.
// Never: writes to the model, includes Qt.
#pragma once

#include <string>
#include <vector>

#include "guardias/propuestas/ajustes.h"

// What a teacher does at a period of the week.
enum class Ocupacion : char { Libre, Clase, Guardia };

struct SesionSemana {
  std::string clave;    // "L<line ID>-<k>"
  int linea = -1;       // the line's ID
  int segmento = 0;     // k: its first piece's place among the line's pieces
  int dia = 0;
  int periodo = 0;      // first period, from 0
  int periodos = 1;     // periods it spans
  int profe = -1;       // position in SemanaGuardias::profes, -1: none
  std::string grupo;    // abbreviation; empty: no group
  std::string asignatura, aula;
  bool guardia = false;
};

// A row's clock times in minutes after midnight; -1 when the timetable has
// none (its hour table still holds placeholders).
struct HoraDeFila {
  int inicio = -1;
  int fin = -1;
};

struct SemanaGuardias {
  int dias = 0;
  int periodos = 0;  // a day's
  std::vector<HoraDeFila> horas;  // by row; empty or -1: rows named by ordinal
  std::vector<std::string> nombresDias;
  std::vector<std::string> profes;  // every teacher in use, by abbreviation
  std::vector<SesionSemana> sesiones;
  // By teacher, what they do at each period: dia * periodos + periodo.
  std::vector<std::vector<Ocupacion>> ocupacion;

  int Profe(const std::string& abrev) const;  // its position, -1: none
  Ocupacion De(int profe, int dia, int periodo) const;
  // Whether the teacher has any guard-duty session in the week.
  bool TieneGuardias(int profe) const;
};

// An activity of the subject table (ACTIV set): its index, abbreviation and
// name, UTF-8 and without the trailing blanks of the record.
struct ActividadHorario {
  int indice = -1;
  std::string abrev, nombre;
};

// The timetable's activities, in the subject table's order.
std::vector<ActividadHorario> ActividadesDelHorario();

// `horasConocidas`: whether the hour table holds this timetable's clock
// times, so that rows may be named by them.
SemanaGuardias LeeSemanaGuardias(const AjustesGuardias& ajustes, bool horasConocidas = true);

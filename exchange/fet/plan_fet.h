// A FET school turned into what our model holds, as plain values.
//
// PlanificaFet converts without touching any global: days and hours (names,
// clock times read from the hour names), subjects, teachers, rooms with
// their buildings and capacities, the students' busy units merged into one
// group when they take part in exactly the same activities, and one line per
// activity (its sub-activities as its sessions) and per teacher or group,
// the lines of one activity, or of activities that FET starts at the same
// time, sharing a connection. Hard constraints (weight 100) that the model
// can hold are mapped faithfully (a fixed start as the line's grid and its
// start, inicioFijo); soft ones become 'p' cells ("avoid if possible", never
// a prohibition), a line's weighted wish to spread its sessions over days
// (pesoReparto), or are dropped; gap limits become the teachers' weighted gap
// wishes. Every constraint type is counted in the report as converted,
// approximated, dropped or inactive. What is beyond the model's capacities is
// left out and named; an activity that needs more than a connection's lines
// refuses the file (PlanHorario::error).
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/preferencias.h"
#include "exchange/fet/escuela_fet.h"

namespace fet {

inline constexpr int kCeldasPlan = 280;  // half-slots of a week
using Rejilla = std::string;             // kCeldasPlan codes, '.' free

struct EntidadPlan {
  std::string abrev, nombre, descripcion;  // UTF-8
  std::string anio, grupo, subgrupo;       // groups only
  int numero = 0;                          // groups and rooms: pupils; teachers: daily maximum
  Rejilla rejilla;
  std::string condiciones;  // compiled condition codes, at most 40 characters
  DeseoHuecos huecos;       // teachers: the limit of gaps (its own and the one for all), weighted
};

struct LineaPlan {
  std::string asig, grup, prof;
  std::vector<std::string> aulas;  // up to five alternatives
  std::vector<int> duraciones;     // hours of each session
  char tipo = 'B';                 // ' ' when the day rule holds
  int conexion = 0;                // 0: none
  int alumnos = 0;
  Rejilla rejilla;
  int inicioFijo = -1;  // a one-session line FET fixes: the half-slot its session starts at
  int pesoReparto = 0;  // the wish to spread its sessions over days (1-100), 0 none
};

struct HoraPlan {
  std::string nombre;
  int inicio = -1, duracion = 0;  // minutes; -1 when the name carries no clock time
};

// One constraint type's counts in the report.
struct CuentaTipo {
  int convertidas = 0, aproximadas = 0, descartadas = 0, inactivas = 0;
  std::map<std::string, int> motivos;  // why dropped or approximated -> how many
};

struct PlanHorario {
  std::string institucion;
  std::vector<std::string> dias;
  std::vector<HoraPlan> horas;
  std::vector<EntidadPlan> asignaturas, grupos, profesores, aulas;
  std::vector<LineaPlan> lineas;
  int conexiones = 0;
  DeseoHuecos huecosGeneral;  // the limit of gaps for all teachers, weighted
  std::map<std::string, CuentaTipo> cuentas;  // by FET constraint type
  int actividadesInactivas = 0;
  std::vector<std::string> avisos;  // what was left out, approximated as a whole, and notes
  std::string error;                // not empty: the file is refused
};

PlanHorario PlanificaFet(const EscuelaFet& escuela);

// The report's text (UTF-8), several lines; fijadas: the sessions FET fixes
// that were placed and fixed in the file.
std::string ComponeInforme(const PlanHorario& plan, const std::string& origen, int fijadas);

}  // namespace fet

// A day of covers as plain UTF-8 values: what the store reads and saves, and
// what the proposals' half and the window fill. No behaviour here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace guardias {

// A teacher as the open timetable has it: its teacher record ID and its
// abbreviation.
struct ProfesorHorario {
  int id = 0;
  std::string abrev;
  bool operator==(const ProfesorHorario&) const = default;
};

struct Ausencia {
  std::string profesor;     // abbreviation
  bool diaEntero = true;
  std::vector<int> franjas; // rows of the day (half-slots) when not the whole day
  std::string motivo;       // may be empty
  bool operator==(const Ausencia&) const = default;
};

// The work an absent teacher leaves for one group.
struct Tarea {
  std::string profesor;  // abbreviation of the absent teacher
  std::string grupo;
  std::string texto;
  bool operator==(const Tarea&) const = default;
};

enum class Eleccion {
  Propuesta,  // the proposal was accepted
  AMano,      // the head of studies picked the teacher by hand
  SinCubrir,  // left uncovered
};

// One session of an absent teacher on the day, and who covers it.
struct Cobertura {
  int franja = 0;       // the row of the day it starts at, in half-slots (hour h is row 2h)
  int linea = 0;        // the line's ID
  int segmento = 0;     // which session of that line
  std::string grupo;    // the groups' text as it was that day
  std::string asignatura;
  std::string ausente;  // abbreviation of the absent teacher
  int duracion = 1;     // in half-slots, the engine's unit of a session's length
  Eleccion eleccion = Eleccion::SinCubrir;
  std::string cubridor; // abbreviation; empty when left uncovered
  bool operator==(const Cobertura&) const = default;
};

struct DiaGuardias {
  std::string fecha;  // yyyy-mm-dd
  std::vector<Ausencia> ausencias;
  std::vector<Tarea> tareas;
  std::vector<Cobertura> coberturas;
  // The revision the day was read at; 0 for a day never saved. A save
  // carries it, and on success holds the new one.
  std::int64_t revision = 0;
  bool operator==(const DiaGuardias&) const = default;
};

// Covers made by one teacher in the term and the school year that hold a
// date: how many, and their length summed in half-slots.
struct RecuentoProfesor {
  std::string profesor;
  int coberturasTrimestre = 0;
  int duracionTrimestre = 0;
  int coberturasCurso = 0;
  int duracionCurso = 0;
  bool operator==(const RecuentoProfesor&) const = default;
};

// The school year's calendar: the first day of each term, in order (the
// first one starts the year), and the last day of the year.
struct CursoEscolar {
  std::vector<std::string> iniciosTrimestre;
  std::string fin;
};

}  // namespace guardias

// A FET school as plain values, read from the XML tree of a .fet file.
//
// LeeEscuelaFet checks what the conversion relies on and refuses the rest
// with one Spanish sentence (UTF-8): the root is <fet>; a FET 6 <Mode> other
// than Official is refused (mornings-afternoons, terms and block planning
// have no counterpart in our model), as are the files of those modes of FET
// 5, which say so by their own elements; days, hours, subjects, teachers,
// students and activities are there; every name an activity uses is
// declared; durations are whole periods from 1 to 9; there are 1 to 7 days
// and 1 to 20 hours. Constraints are kept as read (type, weight, active,
// the element itself) for the conversion. Names stay UTF-8.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "exchange/fet/xml_fet.h"

namespace fet {

// The unit that is busy: a subgroup, a group without subgroups, or a year
// without groups.
struct UnidadAlumnos {
  std::string anio, grupo, subgrupo;  // names down to the unit's own level
  int alumnos = 0;
  std::string Nombre() const { return !subgrupo.empty() ? subgrupo : !grupo.empty() ? grupo : anio; }
};

struct AulaFet {
  std::string nombre, edificio;
  int capacidad = 0;
  bool virtual_ = false;
};

struct ActividadFet {
  int id = 0;
  int grupoActividad = 0;  // its own id when it stands alone
  std::vector<std::string> profesores;
  std::string asignatura;
  std::vector<std::string> etiquetas;
  std::vector<std::string> alumnos;  // students set names as written
  int duracion = 1;
  int alumnosNumero = -1;  // as the file gives it, -1 when it gives none
  bool activa = true;
};

struct RestriccionFet {
  std::string tipo;  // the element's name, e.g. "ConstraintTeacherNotAvailableTimes"
  double peso = 100;
  bool activa = true;
  const NodoXml* nodo = nullptr;  // into the tree the school was read from
};

struct EscuelaFet {
  std::string institucion;
  std::vector<std::string> dias, horas;
  std::vector<std::string> asignaturas, profesores;
  std::vector<AulaFet> aulas;
  std::vector<UnidadAlumnos> unidades;
  // Every students set name (year, group or subgroup) -> its units' indices.
  std::map<std::string, std::set<int>> conjuntos;
  std::vector<ActividadFet> actividades;
  std::vector<RestriccionFet> restricciones;  // time ones, then space ones

  int Dia(const std::string& nombre) const;   // -1 when unknown
  int Hora(const std::string& nombre) const;  // -1 when unknown
};

struct LecturaEscuela {
  EscuelaFet escuela;
  std::string error;  // UTF-8 Spanish; empty when read
};

// The tree must outlive the school (the constraints point into it).
LecturaEscuela LeeEscuelaFet(const NodoXml& raiz);

}  // namespace fet

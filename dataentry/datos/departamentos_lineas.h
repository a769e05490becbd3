#pragma once
// Department lines into assignment lines and teacher allocations, and back:
// the model side of "Crear Asignaturas desde aquí", "Reconstruir líneas
// desde Asignaturas" and "Enviar selección a Departamentos".
//
// Guarantees: the creation checks every active line of the department and
// writes one error row per fault (TABLA "DEPART", LINEA = the line's N - 1)
// under a heading; it changes the lines and allocations only when no line
// has an error and every line and allocation it needs has a free slot, and
// then it merges all of them. Building department lines never drops what it
// cannot place without saying so: a group that does not fit a line's lists
// and a teacher finding ten columns taken come back as refusals, each
// naming its line. Group lists are single letters separated by commas;
// blanks around an item and empty items are ignored.
// Expects: an allocated model; key resolution has run on the lines (their
// subject, group and teacher identifiers). Never shows anything; writes no
// table (the frame writes the tables from memory afterwards).

#include <string>
#include <string_view>
#include <vector>

struct TAsigDepart;

namespace dataentry {

// A group list of a department line: the identifiers of the groups of the
// level and course its letters name, in the order of the letters.
struct ListaGrupos {
  std::vector<int> grupos;
  // Items that are no single letter, or whose letter names no group of
  // the level and course.
  int desconocidos = 0;
};

// The first group, in slot order, of the level and course whose letter (the
// first character of GRUPO) is each letter of the list.
ListaGrupos LeerListaGrupos(std::string_view nivel, std::string_view curso, std::string_view lista);

// What "Crear Asignaturas desde aquí" came to.
enum class Creacion {
  SinLineas,   // no active line of the department: nothing to do
  ConErrores,  // error rows written, nothing created
  SinHuecos,   // too few free line or allocation slots: nothing created
  Creadas,     // every line merged and every allocation written
};

struct ResultadoCreacion {
  Creacion estado = Creacion::SinLineas;
  int lineas = 0;        // assignment lines created or given a teacher
  int faltan = 0;        // SinHuecos: how many more slots were needed
};

// The errors list is emptied first and gets the heading; the closing row
// follows any error. gHayErrores tells the outcome of the checks.
ResultadoCreacion CreaAsignaturasDeDepartamento(const std::string& departamento);

// The column of a department line that an error row of the creation is
// about: the row is the orden-th (from 0) of those with its ITEM among the
// line's rows. An ITEM names more than one column (7 the number of groups
// or the type, 9 and 10 a teacher's groups, count or abbreviation), so the
// line's checks run again to find the row; on a line mended since, the
// ITEM's first column (the first teacher's). "" for a heading (item -1).
std::string CampoDeErrorDepart(const TAsigDepart& linea, int item, int orden);

// A line that building department lines could not take in full: the
// slot of the department line, the number of the assignment line as the
// Asignaturas grid shows it, and the reason.
struct Rechazo {
  enum class Motivo { GruposLlenos, GruposProfesorLlenos, DiezProfesores, SinHueco };
  Motivo motivo;
  int ranuraDepart;  // -1 when none could be made
  int linea;
};

// TMarcoDatos::CrearLineasDepart: departamento empty builds, from the lines
// of the teachers of actual (the department shown), lines of each teacher's
// department; a name builds from the lines whose IDs are in seleccion, for
// that department. Existing department lines are extended (matched by
// subject, level, course and pattern); a new one is inactive.
std::vector<Rechazo> CreaLineasDepartamento(const std::string& departamento, const std::string& actual,
                                            const std::vector<int>& seleccion);

// The messages of the two commands (CP1252): what a refusal names (the
// department line by its N, so once the table is written again), and the
// shortage of slots that stopped a creation.
std::string TextoRechazo(const Rechazo& rechazo);
std::string TextoSinHuecos(int faltan);

}  // namespace dataentry

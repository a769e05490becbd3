#pragma once
// The steps that turn an ITACA file into the exchange tables, in the order
// they must run (PasosDesdeItaca): groups look up their tutors in PROFT,
// subjects their level in CURSOST, tasks need the subjects' codes and names,
// assignments need subjects and groups, timetables need assignments,
// teachers and rooms.
//
// Guarantees: each step works on the conversion's folder only; a creating
// step re-creates its table from the exchange layout; lookups of "the first
// row in table order" go through an index built once per step. Keys that do
// not fit their fields leave their item out with a note (Conversion::avisos).
// The two questions of the assignment steps are asked through
// platform::ui(). Expects: a document read by DocumentoItaca::Lee.
// Throws platform::dbase::Error, naming the table, when a table cannot be
// written; the caller keeps PTEMP out of reach of a half-done run.

#include <string>
#include <vector>

#include "itaca/nucleo/conversion_estado.h"

namespace itaca {

// Teachers, courses and groups, rooms.
void CrearProfesores(Conversion& c);
void CrearCursosYGrupos(Conversion& c);
void CrearAulas(Conversion& c);
// Subjects and tasks.
std::string CodLargo(const std::string& nombre);
void CrearAsignaturas(Conversion& c);
void CrearTareas(Conversion& c);
// Assignments and weekly hours.
void CrearAsignaciones(Conversion& c);
// A seed row of ASIGT: a subject (or its contenido's code) for a group row,
// its activity tarea ("*479", the teaching task, when the file has it).
Fila FilaAsignacion(const Fila& grupo, const std::string& asignatura, const std::string& contenido,
                    const std::string& tarea);
void AplicarHorariosGrupo(Conversion& c);
void AplicarHorariosOcupaciones(Conversion& c);
void DerivarSesiones(Conversion& c);
void QuitarSinClases(Conversion& c);
// One digit per weekly session, its length in hours; at most 14 digits,
// which add up to horas up to 126 (14 nines), and to 126 past it.
std::string SesionesDesdeHoras(int horas);
// Days and hours of the chosen template.
void CrearDiasHoras(Conversion& c);

using Paso = void (*)(Conversion&);
struct PasoNombrado {
  const char* nombre;
  Paso paso;
};
// Every step, in the order they run.
const std::vector<PasoNombrado>& PasosDesdeItaca();

// The name of a contenido or ocupacion in the conversion's language.
std::string NombreEnIdioma(const Conversion& c, const class Elemento& e);

}  // namespace itaca

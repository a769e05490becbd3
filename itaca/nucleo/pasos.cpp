/*
 * Keeps the import's steps as a list of names and function pointers, built on the first call and
 * shared by later ones. DerivarSesiones must follow both timetable steps, because it computes
 * sessions from the hours they count.
 */
#include "itaca/nucleo/pasos.h"

namespace itaca {

const std::vector<PasoNombrado>& PasosDesdeItaca() {
  static const std::vector<PasoNombrado> pasos = {
      {"CrearProfesores", CrearProfesores},
      {"CrearCursosYGrupos", CrearCursosYGrupos},
      {"CrearAsignaturas", CrearAsignaturas},
      {"CrearTareas", CrearTareas},
      {"CrearAulas", CrearAulas},
      {"CrearAsignaciones", CrearAsignaciones},
      {"AplicarHorariosGrupo", AplicarHorariosGrupo},
      {"AplicarHorariosOcupaciones", AplicarHorariosOcupaciones},
      {"DerivarSesiones", DerivarSesiones},
      {"QuitarSinClases", QuitarSinClases},
      {"CrearDiasHoras", CrearDiasHoras},
  };
  return pasos;
}

}  // namespace itaca

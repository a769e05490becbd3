// A day of cover for the timetable in the model, through its history file:
// the settings and the counts read from the history, the day proposed, and
// on acceptance saved.
//
// Guarantees:
//   - Abre reads the history's settings (a missing file or key: the
//     defaults; a value refused: the default, with a warning) and the placed
//     week once; a damaged or newer history and a timetable with no session
//     placed are refused with one Spanish sentence, and nothing is written.
//     A missing history file is not created until a day is accepted.
//   - Propone and Acepta check the whole request first (the date, a day the
//     timetable has, known teachers, periods inside the day, no teacher
//     absent twice, texts within the history's caps): a refusal writes
//     nothing. Then the history follows the timetable's renamed teachers,
//     and the day is proposed with the counts of its term and year, never
//     counting the covers the day itself already holds (union.h).
//   - Acepta saves the day with the planner's choices (union.h says which
//     are refused, before anything is written) in one transaction at the
//     revision the request carries, the one its proposal was read at (or,
//     when it carries none, the one read now): a day saved by someone else
//     meanwhile is refused, not overwritten.
//   - LeeGuardado gives a stored day back as the request that made it, its
//     choices and revision included; a day never saved comes back empty at
//     revision 0.
// Expects: the engine model holding the timetable, placed; one thread.
// Never: writes to the model, shows anything.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/guardias/union.h"
#include "guardias/historial/historial.h"
#include "guardias/propuestas/dia.h"

namespace cobertura {

struct TablaCurso;

// What went wrong: the request or its files are no good (nothing written),
// or the history could not be written.
enum class Fallo { Ninguno, Entrada, Escritura };

// The day asked for: its date, yyyy-mm-dd, and its absences, each with its
// periods (from 1; none: the whole day), its reason and its work left; for
// Acepta, the planner's choices (a session without one keeps its proposal)
// and the revision the day was read at when it was proposed.
struct PeticionDia {
  std::string fecha;
  std::vector<Ausencia> ausencias;
  std::vector<EleccionSesion> elecciones;
  std::optional<std::int64_t> revision;
};

struct DiaResuelto {
  Fallo fallo = Fallo::Ninguno;
  std::string error;  // UTF-8, when it failed
  ::DiaGuardias propuesta;
  guardias::DiaGuardias aGuardar;  // what Acepta saves; its revision the new one once saved
  std::vector<guardias::Renombre> renombres;  // teachers the history followed
  bool guardado = false;
};

class JornadaGuardias {
 public:
  // The history at rutaHistorial (HistorialGuardias::RutaJuntoAlHorario);
  // null with `error` set when refused.
  static std::unique_ptr<JornadaGuardias> Abre(const std::string& rutaHistorial, std::string& error);
  ~JornadaGuardias();
  JornadaGuardias(const JornadaGuardias&) = delete;
  JornadaGuardias& operator=(const JornadaGuardias&) = delete;

  DiaResuelto Propone(const PeticionDia& peticion);
  DiaResuelto Acepta(const PeticionDia& peticion);
  // The history table of the term and the year holding fecha (tabla_curso.h),
  // the renamed teachers followed first; with no history file, a table
  // without covers (the file is not created). Empty, or why not (UTF-8).
  std::string LeeTablaCurso(const std::string& fecha, TablaCurso& tabla);

  // The day stored for fecha as a request (elecciones and revision set);
  // false with `error` set when the date or the history is no good.
  bool LeeGuardado(const std::string& fecha, PeticionDia& peticion, std::string& error);

  const SemanaGuardias& Semana() const { return semana_; }
  const AjustesGuardias& Ajustes() const { return ajustes_; }
  // The settings the history held that were no value of theirs (UTF-8).
  const std::vector<std::string>& Avisos() const { return avisos_; }
  // Half-slots per period of the timetable's grid.
  int Paso() const { return paso_; }

 private:
  explicit JornadaGuardias(std::string ruta);
  DiaResuelto Resuelve(const PeticionDia& peticion);
  std::string Comprueba(const EntradaDia& entrada) const;
  void Guarda(DiaResuelto& r);

  std::string ruta_;
  std::unique_ptr<guardias::HistorialGuardias> historial_;  // null while the file does not exist
  AjustesGuardias ajustes_;
  std::vector<std::string> avisos_;
  SemanaGuardias semana_;
  std::vector<guardias::ProfesorHorario> profesores_;
  int paso_ = 2;
};

}  // namespace cobertura

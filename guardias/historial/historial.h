// The history of the daily covers: one SQLite file beside the timetable
// (ESCUELA.DAT -> ESCUELA.guardias.sqlite), holding absences, work left,
// covers with their choices, and settings (esquema.h says what each table
// holds).
//
// Guarantees:
//   - An existing file is checked before anything is written to it: one that
//     is not SQLite, is damaged (PRAGMA quick_check), belongs to another
//     program, or has a schema newer than this program knows is refused with
//     a Spanish message and left byte for byte as it was. Only then is it
//     switched to WAL and migrated, one transaction per step; a missing file
//     is created with the current schema.
//   - Every connection has foreign keys on and waits for a busy file (a
//     second window or process writing) up to kEsperaOcupadoMs (apertura.h).
//   - A save is one transaction that replaces the day's absences, work and
//     covers, or writes nothing. It carries the revision the day was read
//     at, and is refused when another connection saved the day meanwhile, so
//     no window silently overwrites another's change.
//   - Every input is checked first (validacion.h: dates, teachers, rows,
//     text caps); a refusal writes nothing.
// Expects: UTF-8 texts; one thread per object.
// Never: throws, shows anything or touches the engine's model; every
// failure is a Resultado with its message.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "guardias/historial/dia.h"
#include "guardias/historial/renombres.h"

namespace guardias {

namespace sql {
class Conexion;
}

// What an operation that may be refused says: nothing when it went well,
// else why not, in Spanish.
struct [[nodiscard]] Resultado {
  std::string error;
  bool Ok() const { return error.empty(); }
};

class HistorialGuardias {
 public:
  // The history file of a timetable file: the same name with the extension
  // ".guardias.sqlite".
  static std::string RutaJuntoAlHorario(const std::string& rutaHorario);

  // Opens ruta, creating it when missing; null with mensaje set when refused.
  static std::unique_ptr<HistorialGuardias> Abre(const std::string& ruta, std::string& mensaje);
  ~HistorialGuardias();
  HistorialGuardias(const HistorialGuardias&) = delete;
  HistorialGuardias& operator=(const HistorialGuardias&) = delete;

  // The day as stored (an empty day at revision 0 when it never was);
  // part-day rows come back in ascending order.
  Resultado LeeDia(std::string_view fecha, DiaGuardias& dia);
  // Replaces the stored day with dia, every abbreviation being one of
  // profesores (the timetable's teachers, whose IDs are stored beside
  // them); on success dia.revision is the new revision.
  Resultado GuardaDia(DiaGuardias& dia, const std::vector<ProfesorHorario>& profesores);
  // Dates holding an absence or a cover, ascending.
  Resultado FechasConDatos(std::vector<std::string>& fechas);
  // The covers of each teacher who covered in the term and the school year
  // holding fecha (covers left uncovered count for nobody), by abbreviation.
  Resultado Recuento(const CursoEscolar& curso, std::string_view fecha, std::vector<RecuentoProfesor>& recuento);
  // Follows the teachers renamed in the timetable (renombres.h); hechos
  // receives the renames applied.
  Resultado SigueRenombres(const std::vector<ProfesorHorario>& horario, std::vector<Renombre>& hechos);

  Resultado LeeAjustes(std::map<std::string, std::string>& ajustes);
  Resultado GuardaAjuste(std::string_view clave, std::string_view valor);
  // Every setting given, in one transaction: all of them or none.
  Resultado GuardaAjustes(const std::map<std::string, std::string>& ajustes);

 private:
  HistorialGuardias(std::string ruta, std::unique_ptr<sql::Conexion> conexion);
  std::string ruta_;
  std::unique_ptr<sql::Conexion> conexion_;
};

}  // namespace guardias

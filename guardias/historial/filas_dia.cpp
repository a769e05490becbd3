/*
 * Turns a DiaGuardias into rows and back. Reading runs queries keyed by the date; writing deletes
 * the day's rows and inserts them again in dependency order: absences first, because the work left
 * needs their new row IDs, then covers, and last the revision. FilasProfesores turns abbreviations
 * into row IDs on the way in, and joins turn them back on the way out. No transaction is opened
 * here, so the caller's has to span the whole call, or a failure could leave a day half replaced.
 */
#include "guardias/historial/filas_dia.h"

#include <array>
#include <map>
#include <set>
#include <utility>

namespace guardias {

namespace {

using sql::Conexion;
using sql::Sentencia;

// The choice as the file writes it, one row per Eleccion.
constexpr std::array<std::pair<Eleccion, std::string_view>, 3> kElecciones = {{
    {Eleccion::Propuesta, "propuesta"},
    {Eleccion::AMano, "a_mano"},
    {Eleccion::SinCubrir, "sin_cubrir"},
}};

// A value outside the table is written as its last row, sin_cubrir, so that row's position
// matters.
std::string_view TextoEleccion(Eleccion e) {
  for (const auto& [eleccion, texto] : kElecciones)
    if (eleccion == e) return texto;
  return kElecciones.back().second;
}

// Unknown text reads as uncovered, which credits nobody with a cover. The CHECK on eleccion admits
// only the words listed in kElecciones.
Eleccion EleccionDeTexto(std::string_view t) {
  for (const auto& [eleccion, texto] : kElecciones)
    if (texto == t) return eleccion;
  return Eleccion::SinCubrir;
}

void LeeAusencias(Conexion& c, DiaGuardias& dia) {
  Sentencia s(c,
              "SELECT a.id, p.abrev, a.dia_entero, a.motivo FROM ausencias a JOIN profesores p ON p.id = a.profesor "
              "WHERE a.fecha = ?1 ORDER BY a.id");
  // Compiled once and run again for each absence of the outer query. A whole-day absence is stored
  // without rows here, so its franjas stay empty.
  Sentencia franjas(c, "SELECT franja FROM ausencia_franjas WHERE ausencia = ?1 ORDER BY franja");
  s.Enlaza(1, dia.fecha);
  while (s.Paso()) {
    Ausencia a{s.Texto(1), s.Entero(2) != 0, {}, s.Texto(3)};
    // SQLite refuses to bind to a statement that has been stepped and not reset, so this comes
    // before Enlaza.
    franjas.Reinicia();
    franjas.Enlaza(1, s.Entero(0));
    while (franjas.Paso()) a.franjas.push_back(static_cast<int>(franjas.Entero(0)));
    dia.ausencias.push_back(std::move(a));
  }
}

// tareas has no date of its own, so the day is reached through the absence. Ordering by rowid
// gives back the order of insertion, as the table has no other column that records it.
void LeeTareas(Conexion& c, DiaGuardias& dia) {
  Sentencia s(c,
              "SELECT p.abrev, t.grupo, t.texto FROM tareas t JOIN ausencias a ON a.id = t.ausencia "
              "JOIN profesores p ON p.id = a.profesor WHERE a.fecha = ?1 ORDER BY t.rowid");
  s.Enlaza(1, dia.fecha);
  while (s.Paso()) dia.tareas.push_back({s.Texto(0), s.Texto(1), s.Texto(2)});
}

// The LEFT JOIN keeps sessions left uncovered, whose cubridor is null; a plain join would drop
// them. Their last column then reads as an empty string.
void LeeCoberturas(Conexion& c, DiaGuardias& dia) {
  Sentencia s(c,
              "SELECT c.franja, c.linea, c.segmento, c.grupo, c.asignatura, pa.abrev, c.duracion, c.eleccion, "
              "pc.abrev FROM coberturas c JOIN profesores pa ON pa.id = c.ausente "
              "LEFT JOIN profesores pc ON pc.id = c.cubridor WHERE c.fecha = ?1 ORDER BY c.id");
  s.Enlaza(1, dia.fecha);
  while (s.Paso())
    dia.coberturas.push_back({static_cast<int>(s.Entero(0)), static_cast<int>(s.Entero(1)),
                              static_cast<int>(s.Entero(2)), s.Texto(3), s.Texto(4), s.Texto(5),
                              static_cast<int>(s.Entero(6)), EleccionDeTexto(s.Texto(7)), s.Texto(8)});
}

// The teachers' rows of the store, each written or updated with its
// timetable ID, by abbreviation.
class FilasProfesores {
 public:
  // Only fills the lookup of timetable IDs; nothing is written until Fila is asked for a teacher.
  // If an abbreviation is repeated, emplace keeps the first ID.
  FilasProfesores(Conexion& c, const std::vector<ProfesorHorario>& profesores)
      : inserta_(c,
                 "INSERT INTO profesores(abrev, id_horario) VALUES (?1, ?2) "
                 "ON CONFLICT(abrev) DO UPDATE SET id_horario = excluded.id_horario RETURNING id") {
    for (const ProfesorHorario& p : profesores) idsHorario_.emplace(p.abrev, p.id);
  }

  // The first request for a teacher inserts the row, or refreshes its id_horario if the
  // abbreviation exists, and later ones come from filas_. The abbreviation must be among the
  // teachers given to the constructor, since at() throws otherwise.
  std::int64_t Fila(const std::string& abrev) {
    if (const auto f = filas_.find(abrev); f != filas_.end()) return f->second;
    inserta_.Reinicia();
    inserta_.Enlaza(1, abrev).Enlaza(2, static_cast<std::int64_t>(idsHorario_.at(abrev)));
    inserta_.Paso();
    // Read before Ejecuta, which steps past the RETURNING row to finish the statement.
    const std::int64_t fila = inserta_.Entero(0);
    inserta_.Ejecuta();
    return filas_[abrev] = fila;
  }

 private:
  Sentencia inserta_;
  std::map<std::string, int> idsHorario_;
  std::map<std::string, std::int64_t> filas_;
};

// The rows of ausencia_franjas and tareas go with their absence through ON DELETE CASCADE, which
// works only with foreign keys on in the connection. Teachers stay, as other days may point to
// them.
void BorraDia(Conexion& c, const std::string& fecha) {
  for (const char* borra : {"DELETE FROM coberturas WHERE fecha = ?1", "DELETE FROM ausencias WHERE fecha = ?1"}) {
    Sentencia s(c, borra);
    s.Enlaza(1, fecha);
    s.Ejecuta();
  }
}

// Writes the absences and the work left; the row of each absent teacher's
// absence, by abbreviation.
std::map<std::string, std::int64_t> EscribeAusencias(Conexion& c, const DiaGuardias& dia, FilasProfesores& filas) {
  Sentencia ausencia(c,
                     "INSERT INTO ausencias(fecha, profesor, dia_entero, motivo) VALUES (?1, ?2, ?3, ?4) "
                     "RETURNING id");
  Sentencia franja(c, "INSERT INTO ausencia_franjas(ausencia, franja) VALUES (?1, ?2)");
  std::map<std::string, std::int64_t> ids;
  for (const Ausencia& a : dia.ausencias) {
    ausencia.Reinicia();
    ausencia.Enlaza(1, dia.fecha).Enlaza(2, filas.Fila(a.profesor)).Enlaza(3, a.diaEntero ? 1 : 0).Enlaza(4, a.motivo);
    ausencia.Paso();
    const std::int64_t id = ids[a.profesor] = ausencia.Entero(0);
    ausencia.Ejecuta();
    // Half-slot rows are written only for part-day absences; anything in franjas of a whole-day
    // one is dropped.
    if (a.diaEntero) continue;
    // The set removes repeats, which would break the primary key (ausencia, franja): 5, 3, 5 is
    // stored as 3 and 5.
    for (int f : std::set<int>(a.franjas.begin(), a.franjas.end())) {
      franja.Reinicia();
      franja.Enlaza(1, id).Enlaza(2, f).Ejecuta();
    }
  }
  Sentencia tarea(c, "INSERT INTO tareas(ausencia, grupo, texto) VALUES (?1, ?2, ?3)");
  for (const Tarea& t : dia.tareas) {
    tarea.Reinicia();
    // Work can only hang from an absence written above; at() throws for a teacher who is not
    // absent that day.
    tarea.Enlaza(1, ids.at(t.profesor)).Enlaza(2, t.grupo).Enlaza(3, t.texto).Ejecuta();
  }
  return ids;
}

void EscribeCoberturas(Conexion& c, const DiaGuardias& dia, FilasProfesores& filas) {
  Sentencia s(c,
              "INSERT INTO coberturas(fecha, franja, linea, segmento, grupo, asignatura, ausente, duracion, "
              "eleccion, cubridor) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
  for (const Cobertura& cob : dia.coberturas) {
    s.Reinicia();
    s.Enlaza(1, dia.fecha).Enlaza(2, cob.franja).Enlaza(3, cob.linea).Enlaza(4, cob.segmento);
    s.Enlaza(5, cob.grupo).Enlaza(6, cob.asignatura).Enlaza(7, filas.Fila(cob.ausente)).Enlaza(8, cob.duracion);
    s.Enlaza(9, TextoEleccion(cob.eleccion));
    // The table's CHECK demands a null cubridor exactly when the choice is sin_cubrir, so a name
    // left in cob.cubridor is ignored in that case.
    if (cob.eleccion == Eleccion::SinCubrir)
      s.EnlazaNulo(10);
    else
      s.Enlaza(10, filas.Fila(cob.cubridor));
    s.Ejecuta();
  }
}

void FijaRevision(Conexion& c, const std::string& fecha, std::int64_t revision) {
  Sentencia s(c,
              "INSERT INTO dias(fecha, revision) VALUES (?1, ?2) "
              "ON CONFLICT(fecha) DO UPDATE SET revision = excluded.revision");
  s.Enlaza(1, fecha).Enlaza(2, revision).Ejecuta();
}

}  // namespace

// 0 cannot be mistaken for a stored revision, because the table's CHECK requires more than 0.
std::int64_t RevisionDe(Conexion& c, std::string_view fecha) {
  Sentencia s(c, "SELECT revision FROM dias WHERE fecha = ?1");
  s.Enlaza(1, fecha);
  return s.Paso() ? s.Entero(0) : 0;
}

// dia.fecha must be set and the lists empty, since the readers append to them. The queries agree
// with each other only inside one transaction.
void LeeFilasDia(Conexion& c, DiaGuardias& dia) {
  LeeAusencias(c, dia);
  LeeTareas(c, dia);
  LeeCoberturas(c, dia);
}

void EscribeFilasDia(Conexion& c, const DiaGuardias& dia, const std::vector<ProfesorHorario>& profesores,
                     std::int64_t revision) {
  // Deleting first keeps the new rows from colliding with the old ones on the UNIQUE keys by date.
  // The one FilasProfesores serves absences and covers, so a teacher in both is written once.
  BorraDia(c, dia.fecha);
  FilasProfesores filas(c, profesores);
  EscribeAusencias(c, dia, filas);
  EscribeCoberturas(c, dia, filas);
  FijaRevision(c, dia.fecha, revision);
}

}  // namespace guardias

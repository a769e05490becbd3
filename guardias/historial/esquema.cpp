/*
 * Holds the SQL of each schema step and runs the ones a file still lacks. A step's position in the
 * array is the version it starts from, so the array's size is the version this program writes, and
 * the file's user_version is the index of the next step to run. AplicaMigraciones reads that
 * number once and walks forward from it on the connection it is given.
 */
#include "guardias/historial/esquema.h"

#include <array>
#include <string>

#include "guardias/historial/sqlite.h"

namespace guardias {

namespace {

// Step 1: teachers, absences and covers.
constexpr const char* kPasoEsquema1 = R"sql(
CREATE TABLE profesores(
  id INTEGER PRIMARY KEY,
  abrev TEXT NOT NULL UNIQUE,
  id_horario INTEGER);
CREATE TABLE ausencias(
  id INTEGER PRIMARY KEY,
  fecha TEXT NOT NULL,
  profesor INTEGER NOT NULL REFERENCES profesores(id),
  dia_entero INTEGER NOT NULL CHECK(dia_entero IN (0, 1)),
  motivo TEXT NOT NULL DEFAULT '',
  UNIQUE(fecha, profesor));
CREATE TABLE ausencia_franjas(
  ausencia INTEGER NOT NULL REFERENCES ausencias(id) ON DELETE CASCADE,
  franja INTEGER NOT NULL,
  PRIMARY KEY(ausencia, franja));
CREATE TABLE coberturas(
  id INTEGER PRIMARY KEY,
  fecha TEXT NOT NULL,
  franja INTEGER NOT NULL,
  linea INTEGER NOT NULL,
  segmento INTEGER NOT NULL,
  grupo TEXT NOT NULL,
  asignatura TEXT NOT NULL,
  ausente INTEGER NOT NULL REFERENCES profesores(id),
  duracion INTEGER NOT NULL CHECK(duracion > 0),
  eleccion TEXT NOT NULL CHECK(eleccion IN ('propuesta', 'a_mano', 'sin_cubrir')),
  cubridor INTEGER REFERENCES profesores(id),
  CHECK((eleccion = 'sin_cubrir') = (cubridor IS NULL)),
  UNIQUE(fecha, franja, linea, segmento));
CREATE INDEX coberturas_cubridor ON coberturas(cubridor, fecha);
)sql";

// Step 2: the day revisions (every day already stored starts at 1), the
// work left per absence and group, and the settings.
constexpr const char* kPasoEsquema2 = R"sql(
CREATE TABLE dias(
  fecha TEXT PRIMARY KEY,
  revision INTEGER NOT NULL CHECK(revision > 0));
INSERT INTO dias(fecha, revision)
  SELECT fecha, 1 FROM (SELECT fecha FROM ausencias UNION SELECT fecha FROM coberturas);
CREATE TABLE tareas(
  ausencia INTEGER NOT NULL REFERENCES ausencias(id) ON DELETE CASCADE,
  grupo TEXT NOT NULL,
  texto TEXT NOT NULL,
  PRIMARY KEY(ausencia, grupo));
CREATE TABLE ajustes(
  clave TEXT PRIMARY KEY,
  valor TEXT NOT NULL);
)sql";

// Element i takes a file from version i to i + 1. Inserting or reordering entries would make
// existing files skip a step or repeat one.
constexpr std::array kPasosEsquema = {kPasoEsquema1, kPasoEsquema2};

}  // namespace

int VersionEsquemaActual() { return static_cast<int>(kPasosEsquema.size()); }

// With hasta at 2, a new file (user_version 0) runs indexes 0 and 1, a file at 1 runs only index
// 1, and a file at 2 or more runs nothing. hasta must not exceed VersionEsquemaActual(), as at()
// throws past the end.
void AplicaMigraciones(sql::Conexion& conexion, int hasta) {
  for (int version = static_cast<int>(conexion.Entero("PRAGMA user_version")); version < hasta; ++version) {
    sql::Transaccion transaccion(conexion);
    conexion.Ejecuta(kPasosEsquema.at(static_cast<std::size_t>(version)));
    conexion.Ejecuta(("PRAGMA user_version = " + std::to_string(version + 1)).c_str());
    transaccion.Confirma();
  }
}

}  // namespace guardias

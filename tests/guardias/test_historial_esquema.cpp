// The history file itself: the schema a new file gets, read back by Python's
// sqlite3; a file of the first schema migrated with every row kept; and the
// files refused before anything is written to them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "guardias/historial/esquema.h"
#include "guardias/historial/sqlite.h"
#include "guardias/historial/validacion.h"
#include "guardias/historial_comun.h"

namespace {

using namespace guardias;
using pruebas_guardias::AbreBien;
using pruebas_guardias::BytesDe;
using pruebas_guardias::CarpetaHistorial;
using pruebas_guardias::Claustro;
using pruebas_guardias::EscribeBytes;
using pruebas_guardias::LecturaPython;

// The schema as the Python reader prints it, with columns in order and the foreign keys of each
// table. A new file, an empty one and one migrated from the first schema must all end up with
// exactly this text, so a new migration step has to change it together with the version number.
const char* const kEsquemaActual =
    "user_version 2\n"
    "journal_mode wal\n"
    "tabla ajustes: clave, valor; ajenas -\n"
    "tabla ausencia_franjas: ausencia, franja; ajenas ausencia->ausencias.id\n"
    "tabla ausencias: id, fecha, profesor, dia_entero, motivo; ajenas profesor->profesores.id\n"
    "tabla coberturas: id, fecha, franja, linea, segmento, grupo, asignatura, ausente, duracion, eleccion, "
    "cubridor; ajenas ausente->profesores.id cubridor->profesores.id\n"
    "tabla dias: fecha, revision; ajenas -\n"
    "tabla profesores: id, abrev, id_horario; ajenas -\n"
    "tabla tareas: ausencia, grupo, texto; ajenas ausencia->ausencias.id\n";

// WAL mode is recorded in the database file itself, so a separate reader still sees it after the
// history has been closed.
TEST(EsquemaHistorial, UnArchivoNuevoTieneElEsquemaActualEnWal) {
  CarpetaHistorial carpeta;
  const std::string ruta = carpeta.Archivo("ESCUELA.guardias.sqlite");
  { ASSERT_NE(AbreBien(ruta), nullptr); }
  EXPECT_EQ(LecturaPython("esquema", ruta), kEsquemaActual);
}

TEST(EsquemaHistorial, LasClavesAjenasSeCumplenEnCadaConexion) {
  CarpetaHistorial carpeta;
  const std::string ruta = carpeta.Archivo("h.sqlite");
  auto h = AbreBien(ruta);
  sql::Conexion otra(ruta, sql::Conexion::Modo::SoloExistente);
  // The library's connection has them on; a raw one shows the schema declares them.
  otra.Ejecuta("PRAGMA foreign_keys = ON");
  // The file is new and has no teacher 99, so the insert must throw. FAIL covers the case where it
  // goes through.
  try {
    otra.Ejecuta("INSERT INTO ausencias(fecha, profesor, dia_entero) VALUES ('2027-01-12', 99, 1)");
    FAIL() << "an absence of a teacher that does not exist was stored";
  } catch (const sql::ErrorSqlite& e) {
    // The primary result code is expected. The extended code for a foreign key is 787, whose low
    // byte is 19 (3 × 256 + 19).
    EXPECT_EQ(e.Codigo(), 19);  // SQLITE_CONSTRAINT
  }
}

// The extension is replaced whether it is in capitals or not. The folder and any spaces in the
// name stay as they are.
TEST(EsquemaHistorial, LaRutaVaJuntoAlHorario) {
  EXPECT_EQ(HistorialGuardias::RutaJuntoAlHorario("/centro/ESCUELA.DAT"), "/centro/ESCUELA.guardias.sqlite");
  EXPECT_EQ(HistorialGuardias::RutaJuntoAlHorario("horario 2027.dat"), "horario 2027.guardias.sqlite");
}

// A file the first version wrote: teachers, absences (one part-day) and
// covers, with no revisions, work or settings.
void EscribePrimerEsquema(const std::string& ruta) {
  sql::Conexion c(ruta, sql::Conexion::Modo::CreaSiFalta);
  c.Ejecuta("PRAGMA foreign_keys = ON");
  // Stops at version 1, so the old file is made by the real first step and not by a copy of its
  // SQL that could drift from it.
  AplicaMigraciones(c, 1);
  // Teachers go in first because the foreign keys are enforced and the later rows refer to them by
  // ID. The three covers use one value of "eleccion" each, and the uncovered one has a NULL
  // "cubridor".
  c.Ejecuta(R"sql(
    INSERT INTO profesores(id, abrev, id_horario) VALUES (1, 'ALV', 1), (2, 'BEN', 2), (3, 'CAS', 3);
    INSERT INTO ausencias(id, fecha, profesor, dia_entero, motivo) VALUES
      (1, '2026-11-03', 1, 1, 'Curso de formación'), (2, '2026-11-04', 2, 0, '');
    INSERT INTO ausencia_franjas(ausencia, franja) VALUES (2, 4), (2, 6);
    INSERT INTO coberturas(fecha, franja, linea, segmento, grupo, asignatura, ausente, duracion, eleccion, cubridor)
      VALUES ('2026-11-03', 2, 41, 0, '1ºA', 'Matemáticas', 1, 2, 'propuesta', 3),
             ('2026-11-03', 6, 57, 1, '2ºB', 'Física', 1, 2, 'sin_cubrir', NULL),
             ('2026-11-04', 4, 12, 2, '3ºC', 'Historia', 2, 2, 'a_mano', 1);
  )sql");
}

// Opening the file is what migrates it; the test calls no migration itself.
TEST(EsquemaHistorial, ElPrimerEsquemaSeMigraConservandoCadaFila) {
  CarpetaHistorial carpeta;
  const std::string ruta = carpeta.Archivo("h.sqlite");
  EscribePrimerEsquema(ruta);
  auto h = AbreBien(ruta);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(LecturaPython("esquema", ruta), kEsquemaActual);
  // The first schema had no revisions, so the migration gives a row at revision 1 to each date
  // with data. The zeros at the end are the pieces of work, which that schema could not hold.
  EXPECT_EQ(LecturaPython("dias", ruta), "2026-11-03 1 1 2 0\n2026-11-04 1 1 1 0\n");

  DiaGuardias martes, miercoles;
  ASSERT_TRUE(h->LeeDia("2026-11-03", martes).Ok());
  ASSERT_TRUE(h->LeeDia("2026-11-04", miercoles).Ok());
  // The stored words come back as the matching values of Eleccion, and the NULL "cubridor" as an
  // empty string.
  EXPECT_EQ(martes, (DiaGuardias{"2026-11-03",
                                 {{"ALV", true, {}, "Curso de formación"}},
                                 {},
                                 {{2, 41, 0, "1ºA", "Matemáticas", "ALV", 2, Eleccion::Propuesta, "CAS"},
                                  {6, 57, 1, "2ºB", "Física", "ALV", 2, Eleccion::SinCubrir, ""}},
                                 1}));
  EXPECT_EQ(miercoles, (DiaGuardias{"2026-11-04",
                                    {{"BEN", false, {4, 6}, ""}},
                                    {},
                                    {{4, 12, 2, "3ºC", "Historia", "BEN", 2, Eleccion::AMano, "ALV"}},
                                    1}));

  // What the second step adds is there to use: the work left and a save
  // at the revision read.
  miercoles.tareas.push_back({"BEN", "3ºC", "Ejercicios 4 a 9 de la página 80."});
  ASSERT_EQ(h->GuardaDia(miercoles, Claustro()).error, "");
  EXPECT_EQ(miercoles.revision, 2);
  EXPECT_EQ(LecturaPython("dias", ruta), "2026-11-03 1 1 2 0\n2026-11-04 2 1 1 1\n");
}

// The files refused at opening, each with its message, and their bytes
// afterwards.
struct ArchivoRechazado {
  // Also used as the name of the test, so it may hold only letters, digits and underscores.
  const char* nombre;
  std::string (*prepara)(const std::string& ruta);  // writes the file, returns its expected message
};

void PrintTo(const ArchivoRechazado& caso, std::ostream* os) { *os << caso.nombre; }

std::string MensajeDanado(const std::string& ruta) {
  return "El historial de guardias «" + ruta +
         "» está dañado y no se puede usar; no se ha modificado. Recupere una copia de seguridad.";
}

// A history with a few days in it, written through the library and closed.
void HistorialConDias(const std::string& ruta) {
  // Three days of 30 covers, with 120 bytes of text in each, make about 10,800 bytes. That is
  // enough to fill pages well past the first two, which the damaged cases need.
  auto h = AbreBien(ruta);
  for (const char* fecha : {"2027-01-11", "2027-01-12", "2027-01-13"}) {
    DiaGuardias d{fecha, {{"ALV", true, {}, std::string(150, 'x')}}, {}, {}, 0};
    for (int franja = 0; franja < 30; ++franja)
      d.coberturas.push_back({franja, 100 + franja, 0, std::string(60, 'g'), std::string(60, 'a'), "ALV", 1,
                              Eleccion::Propuesta, "BEN"});
    ASSERT_EQ(h->GuardaDia(d, Claustro()).error, "");
  }
  // Closed before anyone reads the file's bytes: while the history is open, recent pages may be
  // only in the WAL, and a copy of the main file would lack them.
  h.reset();
  // The WAL is folded back into the file when the last connection closes.
  ASSERT_FALSE(std::filesystem::exists(ruta + "-wal"));
}

// Each function must have closed its connections by the time it returns, because the test then
// takes the file's bytes as the reference. The connections are local for that reason.
const ArchivoRechazado kArchivosRechazados[] = {
    {"texto",
     [](const std::string& ruta) {
       EscribeBytes(ruta, "fecha;profesor\n2027-01-12;ALV\n");
       return "El archivo «" + ruta +
              "» no es un historial de guardias: no es una base de datos SQLite. No se ha modificado.";
     }},
    {"version_nueva",
     [](const std::string& ruta) {
       {
         sql::Conexion c(ruta, sql::Conexion::Modo::CreaSiFalta);
         AplicaMigraciones(c, VersionEsquemaActual());
         // Only the version number differs from a file this program would accept, so the refusal
         // must come from that number, 7 against a known maximum of 2.
         c.Ejecuta("PRAGMA user_version = 7");
       }
       return "El historial de guardias «" + ruta +
              "» es de una versión más nueva del programa (esquema 7; este programa conoce hasta el 2). "
              "Actualice el programa para abrirlo; el archivo no se ha modificado.";
     }},
    {"otro_programa",
     [](const std::string& ruta) {
       sql::Conexion c(ruta, sql::Conexion::Modo::CreaSiFalta);
       // Nothing here sets user_version, so the file has the same 0 as a brand-new one. The
       // foreign table is what tells them apart.
       c.Ejecuta("CREATE TABLE fotos(id INTEGER PRIMARY KEY, nombre TEXT)");
       return "El archivo «" + ruta +
              "» es una base de datos de otro programa, no un historial de guardias; no se ha modificado.";
     }},
    {"cortado",
     [](const std::string& ruta) {
       HistorialConDias(ruta);
       const std::string bytes = BytesDe(ruta);
       // The first half keeps the SQLite header, so the file is still recognised as a database and
       // must be reported as damaged, not as some other kind of file.
       EscribeBytes(ruta, bytes.substr(0, bytes.size() / 2));
       return MensajeDanado(ruta);
     }},
    {"pagina_pisada",
     [](const std::string& ruta) {
       HistorialConDias(ruta);
       // Here the length stays the same, unlike the cut file. Writing starts at byte 8192, which
       // with 4096-byte pages is the start of page 3, so the header on page 1 survives.
       std::string bytes = BytesDe(ruta);
       // Every page after the first two overwritten: the b-trees no longer hold.
       for (std::size_t i = 2 * 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0x5A ^ (i & 0xFF));
       EscribeBytes(ruta, bytes);
       return MensajeDanado(ruta);
     }},
};

class ArchivoNoAbierto : public ::testing::TestWithParam<ArchivoRechazado> {};

TEST_P(ArchivoNoAbierto, SeRechazaConSuMensajeYQuedaIntacto) {
  CarpetaHistorial carpeta;
  const std::string ruta = carpeta.Archivo("ESCUELA.guardias.sqlite");
  const std::string esperado = GetParam().prepara(ruta);
  const std::string antes = BytesDe(ruta);
  // An empty file would be taken as a new history, so the case means something only if there are
  // bytes to keep.
  ASSERT_GT(antes.size(), 0u);

  std::string mensaje;
  EXPECT_EQ(HistorialGuardias::Abre(ruta, mensaje), nullptr);
  EXPECT_EQ(mensaje, esperado);
  EXPECT_EQ(BytesDe(ruta), antes);
  // A refused opening must also leave no companion file behind in the folder.
  EXPECT_FALSE(std::filesystem::exists(ruta + "-wal"));
}

INSTANTIATE_TEST_SUITE_P(Archivos, ArchivoNoAbierto, ::testing::ValuesIn(kArchivosRechazados),
                         [](const auto& info) { return std::string(info.param.nombre); });

std::string MensajeSinPermiso(const std::string& ruta) {
  return "No se puede abrir ni escribir el historial de guardias «" + ruta +
         "»: compruebe que la carpeta existe y que tiene permiso de escritura en ella y en el archivo.";
}

// The folder is not created on the way; if it were, the opening would succeed.
TEST(EsquemaHistorial, UnaCarpetaQueNoExisteSeDice) {
  CarpetaHistorial carpeta;
  const std::string ruta = carpeta.Archivo("no-existe/h.sqlite");
  std::string mensaje;
  EXPECT_EQ(HistorialGuardias::Abre(ruta, mensaje), nullptr);
  EXPECT_EQ(mensaje, MensajeSinPermiso(ruta));
}

// Root writes any file, so as root the opening runs in a child process
// with the IDs of the unprivileged user "nobody"; the child's checks reach
// the test through its exit status.
constexpr uid_t kUsuarioNadie = 65534;

// Returns a bool and uses no EXPECT because it may run in a forked child, whose recorded failures
// would never reach the parent. The message goes to stderr so that a failure can still be
// understood.
bool AbreRechazadoSinEscribir(const std::string& ruta) {
  const std::string antes = BytesDe(ruta);
  std::string mensaje;
  const bool rechazado = HistorialGuardias::Abre(ruta, mensaje) == nullptr;
  const bool bien = rechazado && mensaje == MensajeSinPermiso(ruta) && BytesDe(ruta) == antes;
  if (!bien) std::fprintf(stderr, "%s\n", mensaje.c_str());
  return bien;
}

bool SinPrivilegios(const std::function<bool()>& prueba) {
  if (::geteuid() != 0) return prueba();
  const pid_t hijo = ::fork();
  if (hijo == 0) {
    // The group is changed first: once the user is no longer root, the process may not change its
    // group. If either call fails, the check is not run and the child exits with 1.
    const bool bajado = ::setgid(kUsuarioNadie) == 0 && ::setuid(kUsuarioNadie) == 0;
    ::_exit(bajado && prueba() ? 0 : 1);
  }
  int estado = 0;
  // The exit status turns the bool around: 0 means the check passed. A child ended by a signal
  // does not satisfy WIFEXITED and counts as a failure.
  return ::waitpid(hijo, &estado, 0) == hijo && WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

TEST(EsquemaHistorial, UnArchivoDeSoloLecturaSeRechazaIntacto) {
  CarpetaHistorial carpeta;
  const std::string ruta = carpeta.Archivo("h.sqlite");
  {
    sql::Conexion c(ruta, sql::Conexion::Modo::CreaSiFalta);
    // Left at version 1, so opening it would have to write the migration.
    AplicaMigraciones(c, 1);
  }
  namespace fs = std::filesystem;
  // The folder is opened to everyone so that the unprivileged child can reach the file, and the
  // file's own mode is then the only obstacle. Read permission stays on for all because the child
  // compares the bytes.
  fs::permissions(fs::path(ruta).parent_path(), fs::perms::all);
  fs::permissions(ruta, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_TRUE(SinPrivilegios([&] { return AbreRechazadoSinEscribir(ruta); }));
}

// SQLite treats a file of zero bytes as an empty database, so there is nothing to lose and it
// receives the full schema.
TEST(EsquemaHistorial, UnArchivoVacioSeTomaPorNuevo) {
  CarpetaHistorial carpeta;
  const std::string ruta = carpeta.Archivo("h.sqlite");
  EscribeBytes(ruta, "");
  { ASSERT_NE(AbreBien(ruta), nullptr); }
  EXPECT_EQ(LecturaPython("esquema", ruta), kEsquemaActual);
}

}  // namespace

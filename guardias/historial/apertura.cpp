/*
 * Opens the history's connection in steps ordered so that refusals come before the first write.
 * mensaje is also the flag between steps: later checks run only while it is empty, and any text in
 * it ends in null. A caller therefore has to pass it in empty, and owns the connection it gets
 * back.
 */
#include "guardias/historial/apertura.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string_view>

#include "guardias/historial/errores.h"
#include "guardias/historial/esquema.h"
#include "guardias/historial/textos.h"

namespace guardias {

namespace {

using sql::Conexion;
using sql::ErrorSqlite;

// The length is given because the header's sixteenth byte is the NUL; without it the view would
// stop at 15.
constexpr std::string_view kCabeceraSqlite{"SQLite format 3\0", 16};

// Both settings belong to the connection and not to the file, so they are made at each opening;
// SQLite normally starts with foreign keys off.
void Configura(Conexion& c) {
  sqlite3_busy_timeout(c.Manejador(), kEsperaOcupadoMs);
  c.Ejecuta("PRAGMA foreign_keys = ON");
}

bool EmpiezaComoSqlite(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::string cabecera(kCabeceraSqlite.size(), '\0');
  f.read(cabecera.data(), static_cast<std::streamsize>(cabecera.size()));
  // A file shorter than 16 bytes gives a smaller gcount and fails here.
  return f.gcount() == static_cast<std::streamsize>(cabecera.size()) && cabecera == kCabeceraSqlite;
}

// The checks an existing file passes before anything is written to it;
// the first problem's message, or nothing. Only reads.
std::string ProblemaArchivoExistente(const std::string& ruta, Conexion& c) {
  try {
    // A damaged file may answer with a list of faults or make the query itself throw; the catch
    // turns the second case, or a busy file, into a message as well.
    if (c.Texto("PRAGMA quick_check") != "ok") return MensajeDanado(ruta);
  } catch (const ErrorSqlite& e) {
    return MensajeErrorSqlite(ruta, e);
  }
  const std::int64_t version = c.Entero("PRAGMA user_version");
  if (version > VersionEsquemaActual())
    return ConArgumentos(TextoGuardias("SHistVersionNueva",
                                       "El historial de guardias «%s» es de una versión más nueva del programa "
                                       "(esquema %s; este programa conoce hasta el %s). Actualice el programa "
                                       "para abrirlo; el archivo no se ha modificado."),
                         {ruta, std::to_string(version), std::to_string(VersionEsquemaActual())});
  // SQLite gives a new database user_version 0, so 0 alone proves nothing. With 0 and three tables
  // the file is refused; with 0 and none it goes on to the migrations.
  if (version == 0 && c.Entero("SELECT count(*) FROM sqlite_schema") > 0)
    return ConArgumentos(TextoGuardias("SHistAjeno",
                                       "El archivo «%s» es una base de datos de otro programa, no un historial de "
                                       "guardias; no se ha modificado."),
                         {ruta});
  return {};
}

}  // namespace

std::unique_ptr<sql::Conexion> AbreHistorialComprobado(const std::string& ruta, std::string& mensaje) {
  std::error_code ec;
  // A file of zero bytes counts as missing: it has no header to compare, and SQLite can start a
  // database in it.
  const bool existe = std::filesystem::exists(ruta, ec) && std::filesystem::file_size(ruta, ec) > 0;
  if (existe && !EmpiezaComoSqlite(ruta)) {
    mensaje = ConArgumentos(TextoGuardias("SHistNoSqlite",
                                          "El archivo «%s» no es un historial de guardias: no es una base de datos "
                                          "SQLite. No se ha modificado."),
                            {ruta});
    return nullptr;
  }
  auto conexion =
      std::make_unique<Conexion>(ruta, existe ? Conexion::Modo::SoloExistente : Conexion::Modo::CreaSiFalta);
  // SQLite opens a file it may not write read-only, without a word.
  if (sqlite3_db_readonly(conexion->Manejador(), "main") == 1) mensaje = MensajeSinPermiso(ruta);
  // Comes before the integrity check, so that check already waits for a busy file.
  Configura(*conexion);
  if (mensaje.empty() && existe) mensaje = ProblemaArchivoExistente(ruta, *conexion);
  if (!mensaje.empty()) return nullptr;
  if (conexion->Texto("PRAGMA journal_mode = WAL") != "wal") throw ErrorSqlite(SQLITE_ERROR, "journal_mode");
  AplicaMigraciones(*conexion, VersionEsquemaActual());
  return conexion;
}

}  // namespace guardias

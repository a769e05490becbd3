/*
 * Wraps SQLite's handles so that failures travel as exceptions and destructors do the releasing. A
 * Sentencia is prepared, bound, stepped and read, and needs Reinicia before it is bound again.
 * Statements and transactions keep a reference to their Conexion, which must outlive them.
 */
#include "guardias/historial/sqlite.h"

#include <sqlite3.h>

namespace guardias::sql {

namespace {

[[noreturn]] void LanzaErrorSqlite(sqlite3* db, int codigo) {
  const char* texto = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(codigo);
  // The low byte of an extended code is its primary code: SQLITE_IOERR_READ, 266, becomes
  // SQLITE_IOERR, 10.
  throw ErrorSqlite(codigo & 0xFF, texto != nullptr ? texto : "");
}

void CompruebaSqlite(sqlite3* db, int codigo) {
  if (codigo != SQLITE_OK) LanzaErrorSqlite(db, codigo);
}

}  // namespace

Conexion::Conexion(const std::string& ruta, Modo modo) {
  int banderas = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX;
  if (modo == Modo::CreaSiFalta) banderas |= SQLITE_OPEN_CREATE;
  const int codigo = sqlite3_open_v2(ruta.c_str(), &db_, banderas, nullptr);
  if (codigo == SQLITE_OK) return;
  // A failed open usually still yields a handle, and the destructor does not run when a
  // constructor throws, so it is closed here. The text is copied first because it belongs to the
  // handle.
  const ErrorSqlite error(codigo & 0xFF, db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(codigo));
  sqlite3_close_v2(db_);
  db_ = nullptr;
  throw error;
}

Conexion::~Conexion() { sqlite3_close_v2(db_); }

void Conexion::Ejecuta(const char* sql) { CompruebaSqlite(db_, sqlite3_exec(db_, sql, nullptr, nullptr, nullptr)); }

std::int64_t Conexion::Entero(const char* sql) {
  Sentencia s(*this, sql);
  return s.Paso() ? s.Entero(0) : 0;
}

std::string Conexion::Texto(const char* sql) {
  Sentencia s(*this, sql);
  return s.Paso() ? s.Texto(0) : std::string();
}

Sentencia::Sentencia(Conexion& conexion, const char* sql) : conexion_(conexion) {
  CompruebaSqlite(conexion_.Manejador(), sqlite3_prepare_v2(conexion_.Manejador(), sql, -1, &st_, nullptr));
}

Sentencia::~Sentencia() { sqlite3_finalize(st_); }

Sentencia& Sentencia::Enlaza(int indice, std::int64_t valor) {
  CompruebaSqlite(conexion_.Manejador(), sqlite3_bind_int64(st_, indice, valor));
  return *this;
}

Sentencia& Sentencia::Enlaza(int indice, std::string_view texto) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may die before the
  // statement runs.
  CompruebaSqlite(conexion_.Manejador(),
                  sqlite3_bind_text64(st_, indice, texto.data(), texto.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
  return *this;
}

Sentencia& Sentencia::EnlazaNulo(int indice) {
  CompruebaSqlite(conexion_.Manejador(), sqlite3_bind_null(st_, indice));
  return *this;
}

bool Sentencia::Paso() {
  const int codigo = sqlite3_step(st_);
  if (codigo == SQLITE_ROW) return true;
  if (codigo == SQLITE_DONE) return false;
  LanzaErrorSqlite(conexion_.Manejador(), codigo);
}

void Sentencia::Ejecuta() {
  while (Paso()) {
  }
}

// sqlite3_reset repeats the error of the last step, which Paso has already thrown, so its result
// is ignored. Clearing the bindings makes a forgotten parameter null instead of the previous row's
// value.
void Sentencia::Reinicia() {
  sqlite3_reset(st_);
  sqlite3_clear_bindings(st_);
}

std::int64_t Sentencia::Entero(int columna) const { return sqlite3_column_int64(st_, columna); }

std::string Sentencia::Texto(int columna) const {
  // The text is fetched before its size, since fetching may convert the value and change the byte
  // count. Null comes out as an empty string; EsNulo tells them apart.
  const auto* texto = reinterpret_cast<const char*>(sqlite3_column_text(st_, columna));
  if (texto == nullptr) return {};
  return std::string(texto, static_cast<std::size_t>(sqlite3_column_bytes(st_, columna)));
}

bool Sentencia::EsNulo(int columna) const { return sqlite3_column_type(st_, columna) == SQLITE_NULL; }

Transaccion::Transaccion(Conexion& conexion, Tipo tipo) : conexion_(conexion) {
  conexion_.Ejecuta(tipo == Tipo::Escritura ? "BEGIN IMMEDIATE" : "BEGIN");
}

Transaccion::~Transaccion() {
  // Calls SQLite directly because Ejecuta could throw, and an exception leaving a destructor ends
  // the program.
  if (abierta_) sqlite3_exec(conexion_.Manejador(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaccion::Confirma() {
  conexion_.Ejecuta("COMMIT");
  // Reached only if COMMIT succeeded; after a failed one the destructor still rolls back.
  abierta_ = false;
}

}  // namespace guardias::sql

// Small owning wrappers over SQLite's C API: a connection, a prepared
// statement and a transaction, each released by its destructor.
//
// Guarantees: every handle is closed or finalized exactly once; a
// transaction not confirmed is rolled back when it goes out of scope; any
// result code SQLite reports as a failure becomes an ErrorSqlite carrying the
// code and SQLite's own text, so no failure goes unnoticed.
// Expects: UTF-8 texts; one thread per connection.
// Never: shows anything; these types are internal to the history store,
// whose API turns every ErrorSqlite into a message.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace guardias::sql {

class ErrorSqlite : public std::runtime_error {
 public:
  ErrorSqlite(int codigo, const std::string& texto) : std::runtime_error(texto), codigo_(codigo) {}
  // SQLite's primary result code (SQLITE_BUSY, SQLITE_CORRUPT...).
  int Codigo() const { return codigo_; }

 private:
  int codigo_;
};

class Conexion {
 public:
  enum class Modo { SoloExistente, CreaSiFalta };
  // Opens ruta (UTF-8) read-write; SoloExistente never creates the file.
  Conexion(const std::string& ruta, Modo modo);
  ~Conexion();
  Conexion(const Conexion&) = delete;
  Conexion& operator=(const Conexion&) = delete;

  sqlite3* Manejador() const { return db_; }
  // Runs one or more statements that return no rows of interest.
  void Ejecuta(const char* sql);
  // The first column of the first row of a query returning one integer.
  std::int64_t Entero(const char* sql);
  // The first column of the first row of a query returning one text.
  std::string Texto(const char* sql);

 private:
  sqlite3* db_ = nullptr;
};

class Sentencia {
 public:
  Sentencia(Conexion& conexion, const char* sql);
  ~Sentencia();
  Sentencia(const Sentencia&) = delete;
  Sentencia& operator=(const Sentencia&) = delete;

  // Parameters are numbered from 1, as in the SQL text (?1, ?2...).
  Sentencia& Enlaza(int indice, std::int64_t valor);
  Sentencia& Enlaza(int indice, std::string_view texto);
  Sentencia& EnlazaNulo(int indice);
  // Steps once: true with a row to read, false when done.
  bool Paso();
  // Steps until done, for statements that return no rows.
  void Ejecuta();
  // Ready to run again with new parameters.
  void Reinicia();

  std::int64_t Entero(int columna) const;
  std::string Texto(int columna) const;
  bool EsNulo(int columna) const;

 private:
  Conexion& conexion_;
  sqlite3_stmt* st_ = nullptr;
};

// A transaction. Escritura is BEGIN IMMEDIATE: the write lock is taken at
// once, so a second writer waits for it under the busy timeout instead of
// failing halfway through. Lectura reads one snapshot of the file.
class Transaccion {
 public:
  enum class Tipo { Lectura, Escritura };
  explicit Transaccion(Conexion& conexion, Tipo tipo = Tipo::Escritura);
  ~Transaccion();
  Transaccion(const Transaccion&) = delete;
  Transaccion& operator=(const Transaccion&) = delete;

  void Confirma();

 private:
  Conexion& conexion_;
  bool abierta_ = true;
};

}  // namespace guardias::sql

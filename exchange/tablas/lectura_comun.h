#pragma once
// What the four exchange readers share: a source table read from an
// exchange folder, a working table written through a component of the
// reader's own, and the conventions every reader keeps.
//
// Guarantees: a source is opened only when its ".DBF" file exists in its
// folder; a damaged file, or a source lacking a field the reader needs,
// throws ErrorImportacion with a Spanish message naming the table and the
// field before the reader writes anything. Values are read as text and
// converted here, so an unreadable number counts as none and never throws.
// A working table is emptied when its writer is made; each row is posted
// before the next begins; a text longer than its field is cut to the width,
// a number beyond a field's range is brought to its nearest end. No record
// event runs: the components are the reader's own, without handlers.
// Expects: the working tables exist in the database "Palvex" of the session
// and no component of the data module is open on them. Never: shows
// anything, or pumps events.

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/dbase/dbase.h"

namespace exchange {

// A source that cannot be read; what() is Spanish CP1252, ready to show.
class ErrorImportacion : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The empty availability grid of an imported entity: 200 '.'.
std::string CuadroVacio();

// One exchange table, read from its folder.
class Fuente {
 public:
  // Opens the table when its file exists; throws ErrorImportacion when the
  // file is there but cannot be read.
  Fuente(platform::dbase::Session& sesion, const std::filesystem::path& carpeta, std::string nombre);
  ~Fuente();
  Fuente(const Fuente&) = delete;
  Fuente& operator=(const Fuente&) = delete;

  bool Presente() const { return tabla_ != nullptr; }
  const std::string& Nombre() const { return nombre_; }
  // Throws ErrorImportacion naming the first field the table lacks.
  void Requiere(std::initializer_list<const char*> campos) const;
  bool Tiene(std::string_view campo) const;

  // The rows, from the first.
  void Primera();
  bool Fin() const;
  void Siguiente();
  platform::dbase::Table& Tabla() { return *tabla_; }

  // The current row's field as text, trailing blanks gone; "" when the
  // table lacks the field.
  std::string Texto(std::string_view campo) const;
  // The field read as a number: nullopt when blank or unreadable.
  std::optional<double> Numero(std::string_view campo) const;
  // A whole number: the number's whole part, 0 when there is none.
  long long Entero(std::string_view campo) const;
  // A logical field true; false when empty or absent.
  bool Logico(std::string_view campo) const;

 private:
  std::string nombre_;
  std::unique_ptr<platform::dbase::Table> tabla_;
};

// Whether one of these tables of carpeta holds a row; a table that is
// there but cannot be read counts too, so that its reader names it.
bool AlgunaConFilas(const std::filesystem::path& carpeta, std::initializer_list<const char*> tablas);

// One working table, emptied and then filled row by row.
class Destino {
 public:
  // Opens the working table of the database "Palvex" and empties it.
  Destino(platform::dbase::Session& sesion, const std::string& tabla);
  ~Destino();
  Destino(const Destino&) = delete;
  Destino& operator=(const Destino&) = delete;

  void Nueva();
  void Texto(std::string_view campo, std::string_view valor);
  // For a numeric field; text fields get the number's text.
  void Numero(std::string_view campo, double valor);
  void Guarda();
  // The rows written so far.
  int Filas() const { return filas_; }
  platform::dbase::Table& Tabla() { return tabla_; }

 private:
  platform::dbase::Table tabla_;
  int filas_ = 0;
};

// Copies a field of the same name from source to target when the source
// has it; texts as text, numbers as numbers.
void CopiaTextoSiHay(const Fuente& fuente, Destino& destino, std::string_view campo);
void CopiaNumeroSiHay(const Fuente& fuente, Destino& destino, std::string_view campo);

// Display order and slot of row k of a reader: entities 10, 20, 30 ...,
// subject names and lines 1, 2, 3 ...; the slot is k.
inline int OrdenEntidad(int k) { return 10 * (k + 1); }
inline int OrdenLinea(int k) { return k + 1; }

// The working tables as the readers name them.
inline constexpr const char* kTablaNomAsg = "NomAsg";
inline constexpr const char* kTablaAsig = "Asig";
inline constexpr const char* kTablaProf = "Prof";
inline constexpr const char* kTablaGrup = "Grup";
inline constexpr const char* kTablaAula = "Aula";

}  // namespace exchange

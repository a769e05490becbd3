#pragma once
// The rules of the bulk additions of teachers and rooms, without Qt: a
// working copy of the table (proftemp.dbf, aulatemp.dbf) filled from it,
// numbered blocks appended to the copy, and the merge of the copy's new rows
// into the table.
//
// Guarantees:
// - The copy holds every row of the table but the placeholder (a lone row
//   without name), up to the capacity of the model's array. Copied rows keep
//   their ID and are read-only: a change or a deletion of one is refused
//   with a message and the row keeps its values. Rows added by a block or
//   typed in have no ID.
// - A block takes for each row the lowest number whose abbreviation (prefix
//   and two digits at least) is used by no row of the table or the copy, so
//   gaps are filled first; an abbreviation past the field's width refuses the
//   whole block, naming it, and adds nothing.
// - The merge checks everything before it writes anything: a blank or
//   repeated abbreviation among the new rows, too few rows left in the table
//   or too few free slots in the model refuse it with a message and leave the
//   table as it was. It appends each new row with N = 10 x (rows before it) +
//   10 and a free slot of its own as ID; existing rows are never changed or
//   deleted. The placeholder goes (through the data module's table and its
//   delete rule) only when the merge writes.
// - A teacher row posted to the copy registers its department ("-" when
//   blank) through the caller's registration; rooms have none.
// Expects: the working tables exist; the model may be unallocated (then no
// slot is free). Messages go through platform::ui(). GUI thread.

#include <functional>
#include <initializer_list>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/registros.h"
#include "platform/dbase/table.h"

class TDataMod;

namespace dialogs {

// A column carried from the table to the copy and back.
struct ColumnaAnadir {
  const char* campo;
  bool entero;
};

// What tells the two dialogs apart, as data.
struct TipoAnadir {
  platform::dbase::Table TDataMod::*tabla;
  platform::dbase::Table TDataMod::*copia;
  TEntidad** registros;
  int capacidad;
  std::span<const ColumnaAnadir> columnas;
  const char* claveNombre;    // name prefix of a block
  const char* defectoNombre;  // its Spanish default (UTF-8)
  const char* prefijoAbrev;
  const char* plural;         // "profesores" (UTF-8), for the messages
  bool conDepartamento;       // rows register their department
};

extern const TipoAnadir kAnadirProfes;
extern const TipoAnadir kAnadirAulas;

// The settings of one block. grupo is the department (teachers) or the
// building (rooms); maxAlum is written for rooms only. Texts are CP1252.
struct Bloque {
  int numero = 0;
  std::string prefijoAbrev;
  std::string prefijoNombre;
  std::string grupo;
  int maxAlum = 0;
};

// The abbreviation of block number n: the prefix and n with two digits at least.
std::string AbrevDeBloque(const std::string& prefijo, int n);

class AnadirBloques {
 public:
  // registra: lists a department (CP1252) and returns the text that stands
  // for it; null for rooms.
  AnadirBloques(TDataMod& datos, const TipoAnadir& tipo, std::function<std::string(const std::string&)> registra);
  ~AnadirBloques();
  AnadirBloques(const AnadirBloques&) = delete;
  AnadirBloques& operator=(const AnadirBloques&) = delete;

  // Empties the copy and fills it from the table. 1, or 0 after a message.
  int LlenaCopia();
  // Appends the block to the copy; false (after a message) when refused.
  bool AnadeBloque(const Bloque& bloque);
  // Merges the new rows of the copy into the table; false (after a message)
  // when refused, and then nothing was written.
  bool Fusiona();
  // The number of new rows the copy holds.
  int NuevasEnCopia() const;

  platform::dbase::Table& Copia() const;

 private:
  struct Nueva;
  void EnlazaCopia();
  void SueltaCopia();
  void AntesDeGrabar(platform::dbase::Table& t);
  void AntesDeBorrar(platform::dbase::Table& t);
  void RegistraGrupo(platform::dbase::Table& t);
  std::set<std::string> AbrevsUsadas() const;
  std::vector<Nueva> FilasNuevas() const;
  bool CompruebaAbrevs(const std::vector<Nueva>& nuevas) const;
  std::vector<int> Ranuras(int necesarias, int comodin) const;
  int BorraComodin();
  void Avisa(const char* clave, const char* defecto, std::initializer_list<std::string_view> valores) const;

  TDataMod& datos_;
  const TipoAnadir& tipo_;
  std::function<std::string(const std::string&)> registra_;
  platform::dbase::TableEvents antes_;
  bool llenando_ = false;
  bool enlazada_ = false;
};

}  // namespace dialogs

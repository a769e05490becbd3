#pragma once
// The slots of the engine arrays that the line editing commands hand to the
// rows they bring into a table (Paste, Recover, Duplicate, Replicate).
//
// Guarantees: a slot is handed out only when its record is free, no other
// row holds it (the data module's reserved slots) and this command has not
// handed it out already; slots handed out for lines, teacher allocations
// and department lines are reserved in the data module, so a row keeps its
// slot even when its record is not read (a row without subject). Free()
// counts exactly the slots Take() will give, so a command can refuse before
// it changes anything. Expects: an allocated model, or none (then no slot is free).

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/dbase/table.h"

class TDataMod;

namespace dataentry {

class RanurasDeTabla {
 public:
  // The slots of the array that mirrors `tabla`: Nomasg.dbf, asig.dbf (either
  // component), AsigProf.DBF or AsigDepart.DBF; nullopt for any other table.
  static std::optional<RanurasDeTabla> De(TDataMod& datos, const platform::dbase::Table& tabla);

  // How many slots Toma can still hand out.
  int Libres() const;
  // The lowest slot that can be handed out, now handed out; -1 when none.
  int Toma();
  // A slot this command must not hand out (the record of the row it replaces).
  void Excluye(int id) { tomadas_.insert(id); }
  // The row into record id (TMarcoDatos::LeerRegistroNomAsg, LeerRegistroAsig, LeerRegistroAsigProf,
  // LeerRegistroAsigDepart).
  void Lee(const platform::dbase::RecordView& fila, int id) const { leer_(fila, id); }

 private:
  RanurasDeTabla(std::function<bool(int)> libre, int capacidad, std::set<int>* reservadas,
                 void (*leer)(const platform::dbase::RecordView&, int))
      : libre_(std::move(libre)), capacidad_(capacidad), reservadas_(reservadas), leer_(leer) {}

  bool Disponible(int i) const;

  std::function<bool(int)> libre_;
  int capacidad_;
  std::set<int>* reservadas_;  // null: the array keeps no reservations
  void (*leer_)(const platform::dbase::RecordView&, int);
  std::set<int> tomadas_;
};

// Whether a session, a line (as subject or as activity) or a teacher
// allocation names subject name id.
bool NombreAsigEnUso(int id);

// The abbreviations of the teachers (modo 1) or groups (modo 2) in use,
// in slot order, without the one exactly equal to excepto.
std::vector<std::string> OtrasEntidades(int modo, const std::string& excepto);

}  // namespace dataentry

#pragma once
// The department list Depart.dbf, which the department look-up of the
// teachers' tab offers.
//
// Guarantees: a department is listed once (by its key DEP, compared as
// stored), never blank: a blank department is "-", in the list and in the
// teacher record that had it. Nothing is ever removed from the list. The
// component TablaDepart is left as it was found, open or closed. 1, or 0
// after a message when the table is refused.
// Expects: an allocated model; the working tables exist.

#include <string>

class TDataMod;

namespace dataentry {

// The department of no department.
inline constexpr char kSinDepartamento[] = "-";

// Lists the department of every teacher and of every department line in
// use; the list ends with at least one row.
int ReconstruyeDepartamentos(TDataMod& datos);

// A department typed for a teacher joins the list at once. Returns the text
// that stands for it: trimmed, "-" when blank.
std::string AnadeDepartamento(TDataMod& datos, const std::string& texto);

}  // namespace dataentry

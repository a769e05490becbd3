// A school read for FET (exportar_escuela.h) as the text of a .fet file.
//
// Guarantees: a UTF-8 FET 6 file with the elements, their order and their
// names as FET writes them: days, hours, subjects, teachers, students (one
// year per group), activities, buildings, rooms, then the time and the space
// constraints, every constraint active and at weight 100 but the wishes to
// spread sessions over days, at their own. With fijar, each placed activity
// is permanently locked at its day and hour, and in its room when it has
// one, and a wish to spread that the placement breaks is left out (counted
// in the file's comments). Every text is escaped by libxml2.
// Never: reads the engine model or touches a file.
#pragma once

#include <optional>
#include <string>

#include "exchange/fet/exportar_escuela.h"

namespace fet {

// The file's text; nullopt only when libxml2 cannot allocate its buffer.
std::optional<std::string> ComponeFet(const EscuelaExportada& escuela, bool fijar);

}  // namespace fet

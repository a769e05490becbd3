#pragma once
// The working database as the validators see it: the errors table they write
// (TablaErrores, errores.dbf) and the working tables they number rows by.
//
// Guarantees: an error row is appended and posted through TablaErrores when
// that component is open (its grid shows it at once), else through a private
// table on its file; emptying removes every row and keeps the file. The
// tables are walked through private tables on the components' files, so no
// component's cursor moves, no record event fires and no grid is told of a
// move; the components' pending edits are posted first (those of
// TablaAsigEstruct too, for the lines). Teachers, groups and rooms are walked
// in N order, subject names and allocation rows in their component's index
// order, lines in their component's index order without the quick filter (in
// ASIG order while it is filtered: a check with errors removes the filter and
// puts the grid on ASIG). A row whose ID is empty is listed as no record
// (-1). The data module's Validando is raised for the length of every call.
// Renumbering writes N and N2 of asig.dbf in ASIG order through a private
// table. Nothing here shows a message: a row or walk that fails is lost
// (the validators then fall back on memory), except that rewriting the
// allocation table reports its own failure as GrabarTablaAsigProf does.
// Expects: the data module outlives the object; the working tables made by
// CrearTablasTrabajo (the session knows their tags).

#include <optional>
#include <string_view>
#include <vector>

#include "engine/validacion_enlaces.h"

class TDataMod;

class TablasValidacion : public DestinoErrores, public RecorridoTablas {
 public:
  explicit TablasValidacion(TDataMod& datos) : datos_(datos) {}

  void AnadeFila(std::string_view texto, std::string_view tabla, int linea, int item) override;
  void Vacia() override;

  std::optional<std::vector<FilaTabla>> FilasEnOrden(TablaTrabajo tabla) override;
  void OrdenaLineasPorAsignatura() override;
  std::optional<std::vector<int>> RenumeraLineas() override;
  void EscribeAsigProf() override;

 private:
  TDataMod& datos_;
};

// Installs t as the validators' errors destination and tables' walker; null
// removes both. The caller keeps ownership.
void EnlazaTablasValidacion(TablasValidacion* t);

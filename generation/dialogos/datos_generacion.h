// The working database as the generation dialogs reach it.
//
// The data module lies beside the generation, not below it, so the dialogs
// never name it: they ask this interface for the dBASE session of the
// working tables and for the few tables and writes they need. The program
// installs an implementation over its data module at start-up and removes
// it before the data module goes; while none is installed, DatosGen() is
// null and the dialogs keep no weight set and no incidence.
//
// Expects: one installer at a time, on the GUI thread; the installed object
// outlives its installation.
#pragma once

#include <string_view>

namespace platform::dbase {
class Session;
class Table;
}  // namespace platform::dbase

class DatosGeneracion {
 public:
  // The session of the working tables, and the database name (alias) under
  // which a table component of it finds their files.
  virtual platform::dbase::Session& Sesion() = 0;
  virtual const char* Alias() const = 0;
  // The groups table ("grupos.dbf") and the weight sets ("confgen.DBF").
  virtual platform::dbase::Table& TablaGrup() = 0;
  virtual platform::dbase::Table& TablaConfGen() = 0;
  // Empties the file behind the component; the reason of a failure is shown.
  virtual void VaciaTabla(platform::dbase::Table& tabla) = 0;
  // The assignment lines of the model written into "asig.dbf".
  virtual void GrabarTablaAsig() = 0;
  // Tells the user of a failure of the working tables, as the data module
  // tells its own (CP1252 text).
  virtual void AvisaError(std::string_view texto) = 0;

 protected:
  ~DatosGeneracion() = default;
};

// The installed implementation, or null.
void FijaDatosGeneracion(DatosGeneracion* datos);
DatosGeneracion* DatosGen();

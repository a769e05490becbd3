#pragma once
// The layouts of the dBASE tables of the program: fields and index tags of
// every working table, of the four Temp clones, of the old exchange layout of
// the folder "Import", and of the tables that ship with the program
// (generation weights, curriculum templates).
//
// Guarantees: each layout is data, built once and never changed; field
// widths and types go through the dBASE layer's factory functions, so every
// table stores the same kind of column the same way. CreationOrder() lists
// the working tables in the order they are re-created, each Temp clone right
// after its base. Expects nothing of its caller. Never touches a file.

#include <span>
#include <string>
#include <vector>

#include "platform/dbase/schema.h"

namespace database {

enum class Tabla {
  // Working tables (program folder, alias Palvex).
  NomAsg,
  Asig,
  Prof,
  Grup,
  Aula,
  STOcup,
  Conex,
  Errores,
  AsigProf,
  Soluc,
  SinColoc,
  Coloc,
  Fijas,
  Marcadas,
  Reasig,
  NoProhib,
  NoPrefer,
  NoAlter,
  InfoProf,
  ProfDisp,
  AulasDisp,
  TextoCel,
  Depart,
  AsigDepart,
  Inciden,
  // The old exchange layout of asig.dbf in the folder "Import".
  AsigImport,
  // Tables the program needs but never creates: they ship in data/.
  ConfGen,
  NomAsgPl,
  NivCurPl,
  AsigCurPl,
  // Made by the data frame whenever it lists the levels and courses.
  NivCur,
};

struct DefTabla {
  std::string nombre;  // the table name it is created under
  std::vector<platform::dbase::FieldDef> campos;
  std::vector<platform::dbase::IndexDef> indices;
};

const DefTabla& Definicion(Tabla tabla);

// One step of the re-creation: a table made from its own layout, or (clon
// not null) a Temp clone of the base table made in the step before.
struct PasoCreacion {
  Tabla tabla;
  const char* clon = nullptr;
};

std::span<const PasoCreacion> CreationOrder();

// The curriculum template tables, in the order they lie in a template folder.
inline constexpr Tabla kTablasPlantilla[] = {Tabla::NomAsgPl, Tabla::NivCurPl, Tabla::AsigCurPl};

// The day letters of the day-hour columns, Monday to Sunday, and the hours
// each day has a column for.
inline constexpr char kLetrasDias[] = "LMXJVSD";
inline constexpr int kHorasColumnas = 20;
// The name of the day-hour column of day d (0..6) and hour h (1..20): "L1".
std::string ColumnaDiaHora(int dia, int hora);

}  // namespace database

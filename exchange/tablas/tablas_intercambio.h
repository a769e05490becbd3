#pragma once
// The exchange tables: the dBASE tables through which the program trades
// school data with the school-administration systems, their converters and
// the group organiser, and the three folders they lie in.
//
// Guarantees: every layout is data (field name, type, width) built once
// through the dBASE layer's factory functions, so a table written here is
// read by the converters as any other of the program: I (32-bit integer) is
// the layer's integer column N 11.0, S (16-bit integer) its small integer
// N 6.0, F its float N 20.4, L its logical. No table has an index file;
// CONEX keeps its tag "TNCCON" in memory. Table names are matched without
// regard to case by the session, so "AsigNomt", "proft" or "DiasHorast"
// reach the same file. Expects nothing. Never touches a file except
// CreaCarpeta, which makes a missing folder.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "database/tablas.h"
#include "platform/dbase/schema.h"

namespace exchange {

enum class TablaIntercambio {
  AsigNomt,
  ProfT,
  AulaT,
  GruposT,
  CursosT,
  AsigT,
  DiasHorasT,
  Soluc,
  TipGrup,
  Conex,
  AsigCurT,
};

// A layout as the working tables' (its name as the readers and writers
// spell it).
const database::DefTabla& Definicion(TablaIntercambio tabla);

// The number of slots (ASIGn, CONn, DIVn) of a group type of TIPGRUP.
inline constexpr int kRanurasTipoGrupo = 20;

// "\PTEMP" and "C:\PTEMP" alike: platform::exchangeFolder().
std::filesystem::path CarpetaPtemp();
// The old exchange tables and the copies of the working tables, in the
// program folder.
std::filesystem::path CarpetaImport();
std::filesystem::path CarpetaExport();

// "Velmarin.ini" of the program folder, whatever its case on disk: the
// converters report through it.
std::filesystem::path RutaIniPrograma();

// The folder made when missing (a writer or a converter needs it); false
// when it neither exists nor can be made.
bool CreaCarpeta(const std::filesystem::path& carpeta);

// The ".DBF" file of a table in a folder, whatever the case of either name;
// nullopt when there is none.
std::optional<std::filesystem::path> ArchivoTabla(const std::filesystem::path& carpeta, const std::string& tabla);

}  // namespace exchange

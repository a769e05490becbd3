#pragma once
// The department exchange package: four dBASE tables through which one
// department's planning goes to the separate department program and its
// answers come back (how many groups of each line each teacher takes, and
// each teacher's availability grid).
//
// Guarantees: the layouts are data (name, type, width) made through the dBASE
// layer's factories; the tables are written in lower case ("depart.dbf",
// "profe.dbf", "asigdepart.dbf", "asigdeprof.dbf"), without index files, over
// any earlier file of the same name in any case. The writer reads the model
// only. The reader checks the whole package before the model changes: a
// damaged table, a missing column, a number field holding no number of its
// kind ("ab", "2.5" where the field has no decimals) or a count of groups
// that does not fit its line gives a reason and changes nothing. Only lines
// of the department that are active take a teacher's count, and a teacher's grid is taken only when
// the package has this timetable's days and hours, only into a teacher of the
// model, and only as valid codes ('.' wherever the package has none).
// The copies between the package folder and the planner's folder name their
// files in lower case and find them in any case; the export's copy never
// writes over a file, and neither copies a file onto itself.
// Expects: an allocated model; the session's folder for the package exists
// for writing. Never: shows anything but the copies' failures (through
// database::AvisaError), or touches the working tables except
// GrabaCuadrosProf.

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/dbase/schema.h"

class TDataMod;
namespace platform::dbase {
class Session;
class Table;
}  // namespace platform::dbase

namespace dataentry {

enum class TablaPaquete { Depart, Profe, AsigDepart, AsigDeProf };

struct DefPaquete {
  std::string nombre;  // the file name without ".dbf", as written
  std::vector<platform::dbase::FieldDef> campos;
};

const DefPaquete& DefinicionPaquete(TablaPaquete tabla);

// The slots of gAsigDepart in the order the department grid shows its rows
// (each row's ID; rows without a valid slot, or repeating one, are left
// out), then every other used slot in slot order.
std::vector<int> LineasEnOrden(const platform::dbase::Table& tabla);

// Writes the package of departamento on database (an alias or a folder of
// sesion): its teachers in abbreviation order, its active lines of lineas in
// that order. Throws platform::dbase::Error when a table cannot be written.
void EscribePaquete(platform::dbase::Session& sesion, const std::string& database, const std::string& departamento,
                    std::span<const int> lineas);

// What the import reads back.
struct AsignacionPaquete {
  std::string prof, asig, nivel, curso;
  int grupos = 0;  // NGRUPOSPROF
};
struct ProfePaquete {
  std::string abrev, depart, cuad1, cuad2;
};
struct Paquete {
  std::vector<AsignacionPaquete> asignaciones;
  std::vector<ProfePaquete> profes;
  bool conSemana = false;  // depart.dbf gave the week's shape
  int dias = 0, horas = 0;
};

// Whether the folder holds a package (its asigdeprof.dbf in any case).
bool HayPaquete(const std::filesystem::path& carpeta);

// Reads the package on database. A missing profe.dbf or depart.dbf reads as
// no teachers or no week. Throws platform::dbase::Error for a damaged table,
// a missing column, or a number it cannot read (the message names the table,
// the record and the field).
Paquete LeePaquete(platform::dbase::Session& sesion, const std::string& database);

struct ResultadoImport {
  int encontrados = 0;           // lines and teachers of the department met
  std::vector<int> profes;       // teachers whose grid was taken
  bool lineasCambiadas = false;  // some line took a teacher or a count
  // Set (CP1252) when the department's grids were left out because the
  // package is of another week's shape.
  std::string avisoSemana;
  std::string error;  // CP1252; set: nothing was changed
};

// Takes the package into the model: each teacher's count into the first
// active line of departamento (in the order of lineas) with its subject,
// level and course that names the teacher or has a free teacher column,
// then the grids of the department's teachers.
ResultadoImport ImportaPaquete(const Paquete& paquete, const std::string& departamento, std::span<const int> lineas);

// The teachers' rows of prof.dbf take their grids from the model (CUAD1 the
// first 200 cells, CUAD2 the rest). Throws platform::dbase::Error.
void GrabaCuadrosProf(TDataMod& datos, std::span<const int> profes);

// The export's copy: every file of paquete (hidden files and folders left
// out) into destino under its name in lower case; the file of that name
// there, in any case, is deleted first, and a file still there is not
// written over. The names not copied, each already reported.
std::vector<std::string> CopiaPaquete(const std::filesystem::path& paquete, const std::filesystem::path& destino);

// The import's copy: the .dbf and .mdx files of origen into paquete under
// their names in lower case (a file of that name in any case replaced).
// False at the first file that could not be copied (reported).
bool TraePaquete(const std::filesystem::path& origen, const std::filesystem::path& paquete);

}  // namespace dataentry

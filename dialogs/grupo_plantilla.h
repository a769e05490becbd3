#pragma once
// The writing behind the group dialog: a group made or made again from the
// rows of its proposed lines, with the subject names the timetable lacks
// taken from the template, and a group removed with its lines.
//
// Guarantees: a creation counts every slot it needs (group, lines, subject
// names) before it writes anything; when one kind is short it writes
// nothing and says which. Making an existing group again keeps each line
// still listed (same ID, its rooms, activity, grids and conditions; the
// listed columns updated in place) and deletes only the lines taken out,
// through the lines table, whose delete rule frees them. A removed group
// leaves no trace: its lines deleted the same way, its record freed and its
// sessions out of the timetable, unasked. No slot is handed out twice in
// one opening of the dialog (Reservas; the lines' slots are the data
// module's LineasReservadas). Texts are CP1252. Qt-free; messages only as
// the returned text.
// Expects: the data module's working tables exist and the engine model
// matches them (the opener re-reads them afterwards); the template alias
// points at the template of the dialog.

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/dbase/table.h"

class TDataMod;

namespace grupo_plantilla {

// The group and subject-name slots handed out since the dialog opened.
struct Reservas {
  std::set<int> grupos;
  std::set<int> nomAsig;
};

// The abbreviation the boxes propose: the first character of the turno, of
// the level, of the course and of the letter, an empty part giving nothing.
std::string Abreviatura(const std::string& turno, const std::string& nivel, const std::string& curso,
                        const std::string& grupo);

struct DatosGrupo {
  std::string abrev, turno, nivel, curso, grupo;
};

// Why a creation wrote nothing: the message's key and Spanish default (UTF-8).
struct Falta {
  const char* clave;
  const char* defecto;
};

// BCrearGrupoClick: the group g with one line per row of lineas (the
// dialog's right list, asigtemp.dbf; a row loaded from an existing line
// carries its ID). nullopt when written.
std::optional<Falta> CreaGrupo(TDataMod& datos, const DatosGrupo& g, platform::dbase::Table& lineas,
                               Reservas& reservas);

// TablaGrup2BeforeDelete: grupos stands on the group's row, which its
// caller deletes next.
void QuitaGrupo(TDataMod& datos, const platform::dbase::Table& grupos, Reservas& reservas);

// A table of its own over a file of the data module's databases, open: it
// finds, writes and deletes without moving the cursors, filters or ranges
// of the components the frames show (they hear the changes through the
// shared file).
std::unique_ptr<platform::dbase::Table> TablaPropia(TDataMod& datos, const char* alias, const char* archivo,
                                                    const char* indice = "");
// The same, still closed.
std::unique_ptr<platform::dbase::Table> TablaPropiaCerrada(TDataMod& datos, const char* alias, const char* archivo,
                                                           const char* indice = "");

// The columns of a line that the right list carries and writes back.
inline constexpr const char* kCamposCopiados[] = {"PROF",   "AULA0", "NALUM",   "NHORAS",   "SESI",     "TIPO",
                                                  "NCON",   "SESICON", "NCONFLEX", "NIVELCON", "EDIFICIO", "PREF"};

}  // namespace grupo_plantilla

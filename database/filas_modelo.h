#pragma once
// Rows of the working tables to and from the engine model: the model side
// of the data frame's one-row readers, which the record-event rules call,
// and its whole-table copies both ways.
//
// Guarantees: an index outside its array changes nothing; texts are copied
// bounded by their record fields and NUL-terminated; a text where a number
// belongs reads as 0. Reading a row into its record marks the record used
// (its ID is the index) and raises the count past it, so the next free-slot
// search skips it. The writers rewrite the whole table from memory with
// TDataMod::CargaMasiva raised meanwhile (and put back as it was); the
// components open on the file see the new rows.
// Expects: an allocated model. Never: resolves keys; only the whole-table
// readers validate (after reading).

#include <string>
#include <string_view>

#include "engine/modelo.h"
#include "engine/registros.h"
#include "platform/dbase/record.h"
#include "platform/dbase/table.h"

class TDataMod;

// TMarcoDatos::LeerRegistroNomAsg: one row of Nomasg.dbf into the subject
// name at indice, cleared first. The activity flag is also raised when some
// line uses the subject as its activity; a fill style outside the eight
// brush styles reads as 0.
void LeerRegistroNomAsg(const platform::dbase::RecordView& fila, int indice);

// TMarcoDatos::LeerRegistroProf, LeerRegistroGrup, LeerRegistroAula: one row
// of prof.dbf, grup.dbf or aula.dbf into the record at indice. Conditions,
// grid and occupancy stay as they are; a group's time frame is 1 only for
// BANDAH 1, else 0.
void LeerRegistroProf(const platform::dbase::RecordView& fila, int indice);
void LeerRegistroGrup(const platform::dbase::RecordView& fila, int indice);
void LeerRegistroAula(const platform::dbase::RecordView& fila, int indice);

// --- Whole tables: subject names, teachers, groups and rooms -----------------
// The writers (TMarcoDatos::GrabarTablaNomAsg, GrabarTablaProf, ...) empty
// the file and append one row per record in use: subject names numbered N 1,
// 2, 3... (gNumeroNomAsig gets slot + 1), entities with their own display
// number and their conditions and grid in PREF, CUAD1 and CUAD2, then the
// '*' row of teachers (while gProfIndet) or rooms (gAulaIndet or
// gAulasAlter). A subject name's unset colours and bad fill style are
// repaired in the record first. 1, or 0 after a message.
// The readers (TMarcoDatos::LeerTablaNomAsg, LeerTablaProf, ...) walk the
// component in its order: subject names start from cleared records, entity
// records keep their conditions, grid and occupancy; every row lands in a
// record of its own (see LeeFilas in filas_comun.h); the display numbers
// follow the rows (gNumeroProfe... by position, gNumeroNomAsig from N); the
// table's validator runs after. A table that cannot be read leaves the model
// as it was; the group reader leaves the groups alone when grup.DBF is empty.
int GrabarTablaNomAsg(TDataMod& datos);
int GrabarTablaProf(TDataMod& datos);
int GrabarTablaGrup(TDataMod& datos);
int GrabarTablaAula(TDataMod& datos);
int LeerTablaNomAsg(TDataMod& datos);
int LeerTablaProf(TDataMod& datos);
int LeerTablaGrup(TDataMod& datos);
int LeerTablaAula(TDataMod& datos);

// --- Assignment lines ---------------------------------------------------------------
// TMarcoDatos::GrabarTablaAsig: asig.dbf emptied and written again, one row
// per line in use, N running from 1, PROFN, GRUPN and AULAN holding the
// display numbers of the line's teacher, group and room. 1, or 0 after
// showing why.
int GrabarTablaAsig(TDataMod& datos);

// TMarcoDatos::LeerRegistroAsig: one row of asig.dbf into line record
// indice, which keeps only its conditions and grid: texts copied, rooms
// packed to the left, subject, group, teacher, room and activity resolved by
// abbreviation (29999 for none, 29998 for '*' teachers, '*' rooms and two
// rooms or more), a connection number outside 1..999 or a level outside
// 1..20 held as 29999. Nothing for an index outside the array or a row of
// another table.
void LeerRegistroAsig(const platform::dbase::RecordView& fila, int indice);

// TMarcoDatos::NormalizarFilaAsig: the current row of tabla (in edit or not)
// takes line record indice's packed rooms, its resolved indices in GRUPN,
// PROFN and AULAN and its valid connection numbers as "%03d", and is posted.
// Nothing while the data module's CargaMasiva or Validando is raised.
void NormalizarFilaAsig(TDataMod& datos, platform::dbase::Table& tabla, int indice);

// TMarcoDatos::LeerTablaAsig: every row of asig.dbf into its line (see
// LeeFilas in filas_comun.h for rows without a record of their own), each
// row written back normalised, the table's filter put back afterwards; then
// the keys are resolved and the allocation rows completed. An empty table
// changes nothing. 1, or 0 after a message (the lines as they were).
int LeerTablaAsig(TDataMod& datos);

// Ends a table's edit as leaving the row does (what was typed posted, an
// untouched row dropped); a row that cannot be posted is dropped, and a
// file that refuses the write is reported.
void TerminaEdicion(platform::dbase::Table& tabla);

// The filled rooms moved to the front, in their order; the rest emptied.
void EmpaquetaAulas(TLineaAsig& linea);

// TMarcoDatos::LeerRegistroAsigProf: one row of AsigProf.DBF into allocation
// record indice, emptied first: a "*" teacher reads as none, a count only
// beside a teacher that exists. A row whose subject is "-", "." or empty
// is no allocation: its record is left free (and the count lowered).
void LeerRegistroAsigProf(const platform::dbase::RecordView& fila, int indice);

// TMarcoDatos::LeerTablaAsigProf: every row into its record (see LeeFilas
// in filas_comun.h), all records freed first, then the allocation check.
// 1, or 0 after a message (memory as it was).
int LeerTablaAsigProf(TDataMod& datos);

// TMarcoDatos::GrabarTablaAsigProf: the same for AsigProf.DBF.
int GrabarTablaAsigProf(TDataMod& datos);

// --- Department lines -----------------------------------------------------------------
// The display number N of each department line, by slot, as last read from
// or written to AsigDepart.DBF: the creation of lines from them numbers its
// error rows with it.
extern int gNumeroAsigDepart[gMaxAsigDepart];

// TMarcoDatos::GrabarTablaAsigDepart: AsigDepart.DBF emptied and written
// again, one row per department line in use, in slot order, N running from
// 1 (gNumeroAsigDepart follows), NGRk as a number ("0" when zero), THORAS
// the record's whole hours. The slots new rows reserved are the rows' own
// again. 1, or 0 after a message.
int GrabarTablaAsigDepart(TDataMod& datos);

// TMarcoDatos::LeerRegistroAsigDepart: one row of AsigDepart.DBF into
// department line indice. A row whose ASIG is "-", "." or empty is no line
// yet: the record keeps what it held. A PRk that names no teacher (or only
// matches one as a '*' pattern) leaves teacher k unresolved (29999) but its
// NGRk and GRk are read all the same, so that a teacher typed before being
// added, or mistyped, loses nothing.
void LeerRegistroAsigDepart(const platform::dbase::RecordView& fila, int indice);

// TMarcoDatos::LeerTablaAsigDepart: every row, whatever the component's
// filter (put back afterwards), into its record (see LeeFilas in
// filas_comun.h), all records freed first. 1, or 0 after a message (memory
// as it was).
int LeerTablaAsigDepart(TDataMod& datos);

// Data validation: every table the user typed is checked, and every problem
// becomes one row of the errors table (TABLA, LINEA, ITEM, TEXTO).
//
// Guarantees: each validator writes a heading row (LINEA -1, ITEM -1) and
// then one row per problem, through AnadeError and the installed error
// destination (validacion_enlaces.h); LINEA is the 0-based row of the record
// in its working table as the table is walked now (the '*' row counted where
// it stands), ITEM the field code of the problem. The validators never show
// a message box and never read outside an array whatever the data hold:
// unknown keys, sentinels, numbers beyond a capacity, texts without their
// NUL. They change memory only to cut trailing blanks (and a text that fills
// its field to the brim, which loses its last byte), to replace a wrong grid
// character by '.', to raise gProfIndet and gMediasHoras, to give the lines
// their display numbers and, CompletarAsigProf, to add allocation rows. An
// error whose record has no row in its table still raises gHayErrores.
// Expects: an allocated engine model (ReservaModelo); the time-frame check
// after key resolution, which computes the clock times it compares.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/validacion_enlaces.h"

// While 0 the table validators return at once without writing anything (the
// time-frame check is not gated). Callers that rewrite tables clear it
// around the rewrite.
extern std::uint8_t gValidarDatos;
// An assignment-line row other than the heading was written since
// CompruebaAsig last cleared it.
extern int gErroresAsig;

// Appends one row. linea >= 0 raises gHayErrores; a row of table "ASIG"
// whose text is not that of key "SErrAsig" raises gErroresAsig (that text is
// left in gMensaje).
void AnadeError(std::string_view texto, std::string_view tabla, int linea, int item);

// TMainForm::LimpiarErrores: the errors table emptied, gHayErrores cleared.
void LimpiarErrores();

// Walks a working table and numbers its records: gNumeroNomAsig, gNumeroProfe,
// gNumeroGrupo, gNumeroAula or gNumeroAsigProf get the 1-based position of
// each record among the rows that are records; the lines get their display
// number (their position, from 1) in the derived records, which are
// allocated when missing; every record keeps the N its row shows
// (NumeroEnRejilla). Returns the number of rows, or -1 when the derived
// records could not be allocated.
int NumeraTabla(TablaTrabajo tabla);
// Gives the lines the display numbers of the IDs listed, in order, which
// their rows show too (they were just renumbered); the lines not listed get
// none (0).
void NumeraLineas(const std::vector<int>& ids);
// The 0-based row of record id in its table as last walked; before any walk,
// from its display number (one more for a teacher or room while the '*' row
// is shown). -1 when the record has no row.
int FilaDe(TablaTrabajo tabla, int id);
// The number a message gives record id ("nº %d"): what its row showed in
// the grid's Nº column when the table was last walked (its N), else its
// row + 1; 0 when the record has no row.
int NumeroEnRejilla(TablaTrabajo tabla, int id);

// Subject names (table "NOMASG").
void CompruebaNomAsg();
void CompruebaRegistroNomAsg(int k);

// Groups ("Grup", table "GRUPOS"), teachers ("Prof", "PROFES") or rooms
// ("Aula", "AULAS"); indice -1 for all records. Clears gHayErrores first;
// 1 when this call found errors; 1 at once for another kind name.
int CompruebaEntidades(std::string_view tipo, int indice);

// Teacher-allocation rows ("ASIGPROF"), only while gProfIndet is set. One
// row validates itself; the last row also checks the totals of all rows.
void CompruebaAsigProf();
void CompruebaRegistroAsigProf(int r);

// The hour table of the time frames ("MARCOSHORARIOS"). Clears gHayErrores
// first and raises it for every row it writes.
void CompruebaMarcosHorarios();

// Assignment lines ("ASIG"): numbers the lines in the grid's order and
// validates every slot below gNumLineas (recomputed); with errors, the quick
// filter goes and the Asignaturas tab comes forward.
void CompruebaAsig();
void CompruebaLineaAsig(int i);

// For every line in use whose teacher is "*" and whose group exists, an
// allocation row for its subject and its group's level (five characters) and
// course (three) unless one exists; none is added once every slot is in
// use. gNumAsigProf ends one past the last row in use. Returns the number of
// rows added.
int CompletarAsigProf();

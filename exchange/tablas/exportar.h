#pragma once
// The export's two writers: the copies of the working tables in the folder
// "Export" (Exportar), and the exchange tables in PTEMP that a converter
// reads back to its school-administration system (Exportar2), both from the
// working tables and the sessions of the engine model.
//
// Guarantees: one SOLUC row per session of a real line, in session order:
// its subject, teacher, group and room as the session really holds them
// (reassigned, else assigned, else chosen for a '*'), day and starting hour
// (1, 1.5, 2 ...; 0 and 0 unplaced), length and time frame. In PTEMP and in
// half-hour mode a row is one piece of a session and SESIONES counts half
// hours: a full hour gives one row of 2, a lone half hour a row of 1, and
// the second halves give none. Names are appended to PTEMP's AsigNomt,
// GRUPOST, proft and aulat only when those tables exist, never twice, never
// the '*' teacher or room; only the fields a table has are written. The days
// and hours of PTEMP follow the hour table (dias_horas_export.h). Exportar2
// makes PTEMP when it is missing and writes MediasHoras (1 in half-hour
// mode, else 0) to section "Transformadores" of the program's INI file, so
// that the converter knows what SESIONES counts. Either returns 1, or 0
// after one message naming the table, file or folder it could not write;
// what was written before stays. Expects: a data module over the program
// folder with its working tables; keys resolved (the hour table's minute
// counts filled). Never: changes the model or a working table; writes an
// index file.

class TDataMod;

namespace exchange {

// TMainForm::Exportar: "Export" made when missing, the working nomasg,
// prof, grup, aula, asig and soluc copied there (the '*' teacher and room
// left out of the copies), and its Soluc filled.
int Exportar(TDataMod& datos);

// TMainForm::Exportar2: the names, SOLUC and the days and hours of PTEMP.
int Exportar2(TDataMod& datos);

}  // namespace exchange

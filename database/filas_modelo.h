#pragma once
// Rows of the working tables to and from the engine model: the model side
// of the data frame's one-row readers and of its assignment-line and
// teacher-allocation writers, which the record-event rules call.
//
// Guarantees: an index outside its array changes nothing; texts are copied
// bounded by their record fields and NUL-terminated; a text where a number
// belongs reads as 0. Reading a row into its record marks the record used
// (its ID is the index) and raises the count past it, so the next free-slot
// search skips it. The writers rewrite the whole table from memory with
// TDataMod::CargaMasiva raised meanwhile (and put back as it was); the
// components open on the file see the new rows.
// Expects: an allocated model. Never: validates the data or resolves keys.

#include "platform/dbase/record.h"

class TDataMod;

// TMarcoDatos::LeerRegistroProf, LeerRegistroGrup, LeerRegistroAula: one row
// of prof.dbf, grup.dbf or aula.dbf into the record at indice.
void LeerRegistroProf(const platform::dbase::RecordView& fila, int indice);
void LeerRegistroGrup(const platform::dbase::RecordView& fila, int indice);
void LeerRegistroAula(const platform::dbase::RecordView& fila, int indice);

// TMarcoDatos::GrabarTablaAsig: asig.dbf emptied and written again, one row
// per line in use, N running from 1. 1, or 0 after showing why.
int GrabarTablaAsig(TDataMod& datos);

// TMarcoDatos::GrabarTablaAsigProf: the same for AsigProf.DBF.
int GrabarTablaAsigProf(TDataMod& datos);

// Splitting a session of several pieces into one-piece sessions.
//
// A plain session's ring becomes one ring per piece; a session of a
// connection turns every column of the connection's matrix into one ring of
// simultaneous single pieces. Positions are kept, so a placed timetable stays
// placed. The split is permanent: every piece keeps the split mark.
#pragma once

enum class ResultadoDisgregar {
  Disgregada,      // the pieces are rings of their own now
  SinCambios,      // no session, or only in a flexible connection: nothing to do
  AnilloAbierto,   // the plain session's ring does not come back: nothing written
  ColumnaRota,     // a column of the connection lacks a row, repeats one or lies
                   // outside the matrix: nothing written
};

// What the matrix cells of a split connection take: the new pieces with the
// block offset (the panel), or only the pieces, each cell of the connection
// keeping its block offset (the modal session editor).
enum class CeldasDisgregadas { ConBloque, SoloPiezas };

// Splits session a and raises gSolucionModificada when it did. Every new ring
// is checked to close before any session is written; a refusal leaves the
// model untouched.
ResultadoDisgregar DisgregarSesion(int a, CeldasDisgregadas celdas = CeldasDisgregadas::ConBloque);

// A Spanish sentence for a refusal, empty for the other results.
const char* TextoResultadoDisgregar(ResultadoDisgregar r);

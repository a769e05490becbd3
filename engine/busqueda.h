// Lookups by abbreviation: groups, teachers and rooms, subject names and
// assignment lines.
//
// Each returns the ID of the first record found, kVacio (29999) when none is,
// and BuscaEntidad kIndeterminado (29998) when only a wildcard pattern
// matches. They read the model and never change it nor report errors; they
// scan no further than the count in use and never past an array's capacity.
// A model that is not allocated finds nothing.
#pragma once

#include "engine/registros.h"

// array is gGrupos, gProfes or gAulas and cuenta the number of its records in
// use (gNumGrupos, gNumProfes, gNumAulas, or fewer to scan less); a count of
// zero or below scans nothing. salta = -1 skips nothing; a validator passes a
// record's own index to find its duplicates. An abbreviation holding a '*'
// that equals no ABREV but matches one as a pattern gives kIndeterminado
// (that test skips no record).
int BuscaEntidad(const TEntidad* array, int cuenta, const char* abrev, int salta);

// Exact abbreviation among the first gNumNomAsig subject names, but salta.
int BuscaNomAsig(const char* abrev, int salta);

// The first line whose subject, group and teacher agree with the three
// abbreviations: an unresolved key agrees with an empty text, a resolved one
// with its record's abbreviation, an indeterminate one with every text.
int BuscaLinea(const char* asig, const char* grup, const char* prof);

// As BuscaLinea, preferring a line of normal connection conexion (NCON).
int BuscaLineaConex(const char* asig, const char* grup, const char* prof, int conexion);

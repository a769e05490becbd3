// The ordered candidate slots of a ring for the placement search.
//
// Reads the model, draws from the search's random source (azar.h) once per
// visit of a day, and writes only the caller's array. Nothing allocates.
#pragma once

// Fills lista (gNumDias x gHorasDia x 2 entries) with the half-slots where
// the ring of sesion (its first segment) may start, in the order the search
// tries them, and -1 after them: the days from the least occupied one of its
// teacher, every second day first; within a day the obligatory cells, the
// free ones from a random even half round the day, then 'a', 'd' (from the
// day's end), 'p' and 'x'; never a 'z' cell, nor one where a member would
// leave the day. Returns how many were offered.
int ListaCandidatos(int sesion, int* lista);

// 1 when member m, starting at half of day dia, ends within the day.
int CabeEnDia(int m, int dia, int media);

// Blanks every entry equal to origen (the slot a displaced ring comes from).
void QuitaCandidato(int* lista, int origen);

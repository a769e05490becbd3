// Loads, gaps and day alternation: small measures of the data and of a solution.
//
// Everything is counted in half-hours (half-slots). These functions only read the model;
// an index taken from data (entity, line, subject, connection, session, ring link) is used
// only when it lies inside its array, and counts as "none" otherwise. Loads walk every line
// once per entity and are meant for the checks; NivelAlternancia reads at most four days.
#pragma once

#include <cstdint>

#include "engine/registros.h"

// Class load of every group, teacher and room and the weighting level of every group.
// Null until the line ordering (Numerar) allocates them with ReservaMemoriaModelo (at least
// one entry per entity counted in gNumGrupos, gNumProfes, gNumAulas) and frees them with
// LiberaMemoriaModelo; the pre-generation checks fill the loads, Numerar the weightings.
extern int* gCargaGrupos;
extern int* gCargaProfes;
extern int* gCargaAulas;
extern std::uint8_t* gPonderacionGrupos;

// Entity kinds of CargaEntidad.
inline constexpr int kEntidadGrupo = 1;
inline constexpr int kEntidadProfe = 2;
inline constexpr int kEntidadAula = 3;

// The class load of group, teacher or room indice (by kind); 0 for another kind.
int CargaEntidad(int tipo, int indice);

// Class load in half-hours: each line of the entity outside connections adds its weekly
// hours; a connected line adds the sessions it has outside its connection (flexible, else
// normal), and each connection adds once, per column of its matrix, the longest cell of a
// line of the entity. CargaProfesor adds the '*' lines the teacher-allocation rows give the
// teacher (its abbreviation in a row's teacher column, times that column's groups).
int CargaGrupo(int g);
int CargaProfesor(int p);
int CargaAula(int a);

// 1 + (sum over the group's lines with a subject in use of the subject's POND times the
// line's weekly hours, one line per normal connection) div carga; 1 when carga <= 0.
int PonderacionGrupo(int g, int carga);

// Weekly half-hours of the first line with teacher "*" of subject asig in a group in use of
// that level (first five characters) and course, the groups taken in order; 0 when none.
int HorasAsigProfIndet(const char* asig, const char* nivel, const char* curso);

// Usable half-slots of a grid over the used cells ('.', 'p', 'o', 'a', 'd' one each, a digit
// its value), after merging the conditions (strength only) and reserving what their digit
// conditions keep free; condiciones null: the grid alone. May be negative.
int HorasPermitidas(const TCuadroPref& cuadro, const TCondicionesPref* condiciones);

// Gaps inside the bands between breaks, and occupied half-slots coded 'x' or 'z'
// (prohibidas) or 'p', 'x' or 'z' (noPreferidas), of entity i of gGrupos, gProfes or gAulas,
// in layer 0 of its occupancy, on its grid with its own conditions written over it. All
// three are 0 for another array, an index outside it or an entity without occupancy.
void HuecosEntidad(const TEntidad* array, int i, int& huecos, int& prohibidas,
                   int& noPreferidas);

// Alternation codes of NivelAlternancia; a member passes a level when its code is >= it.
inline constexpr int kAlternanciaLibre = 3;     // no concern (level >= 2: no neighbour day)
inline constexpr int kAlternanciaCumple = 2;    // 'T' line, no neighbour day used
inline constexpr int kAlternanciaNivel1 = 1;    // level 1: no three consecutive days
inline constexpr int kAlternanciaOcupada = 0;   // neighbour or consecutive days used
inline constexpr int kAlternanciaNoCumple = -1; // 'T' line on a neighbour day

// The alternation code of session p at ranura for the search's level: whether its subject
// and group already hold the day before or after it (and two before or after). A session
// that is not of a real line, has no occupancy to look in, or a slot outside the week gets
// kAlternanciaLibre. With an odd week whose sessions leave exactly two days free, a 'T' line
// gets kAlternanciaOcupada on days 1, 3, 5... (counted from 1) and kAlternanciaNoCumple on
// the others.
int NivelAlternancia(int p, int ranura, int nivel);

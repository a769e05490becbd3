// Exchange of bands and of teachers.
//
// IntercambiaBandas exchanges what is placed in one day, one hour or one
// hour of one day with what is placed in another, for the sessions whose
// teachers, groups and rooms match three patterns. IntercambiaProfesores
// gives the sessions of one assignment (subject, group, teacher) the teacher
// of another and back, and rewrites the two assignments' lines. Both try
// every move through the change review (RevisionManual) and are applied as a
// whole or not at all: a refusal, an impossible move or a ring the grids
// refuse while applying puts back every ring, teacher and counter as it was
// when the command began (FotoColocacion).
//
// Guarantees: each ring is listed once and moves whole, by the slot where
// its block starts; only the members of the exchanged assignments change
// teacher, so a connection's other lines keep theirs; an unplaced session
// only changes teacher. After an accepted teacher exchange the lines are in
// asig.dbf (gGrabaLineasAsig) as well as in memory, and the
// data and the solution are marked modified. Expects: an allocated engine
// model with its keys resolved. Qt-free; GUI thread only.
#pragma once

#include <functional>
#include <string>

#include "solutions/edicion/poner_mano.h"

// What the exchange dialog asks for; days and hours from 0, -1 the whole
// band. The request outlives the dialog.
struct TPeticionIntercambio {
  int dia1 = -1, hora1 = -1, dia2 = -1, hora2 = -1;
  std::string profes = "*", grupos = "*", aulas = "*";
  std::string asig1, grupo1, profe1, asig2, grupo2, profe2;
};

extern TPeticionIntercambio gPeticionIntercambio;

// Writes the assignment lines of the model into asig.dbf, showing why when
// it cannot. Unset: the lines change in memory only.
extern std::function<void()> gGrabaLineasAsig;

// The band exchange. kNadaQuePoner when the request names no valid pair of
// bands or nothing matches; kRespuestaNoPoner when impossible or refused;
// else the review's answer.
int IntercambiaBandas(const TPeticionIntercambio& peticion, PreguntasEdicion& preguntas);

// The teacher exchange, after checking the six texts ("Datos incompletos",
// "El profesor es el mismo.") and the two assignments. The same answers.
int IntercambiaProfesores(const TPeticionIntercambio& peticion, PreguntasEdicion& preguntas);

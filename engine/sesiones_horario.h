// The sessions of a timetable, as every count the planner reads gives them:
// the generation window's totals, the generation wizard, the summary of
// palvex-generar, the publications and the session lists of the solution
// frames.
//
// A session is one lesson of an assignment line, however many records the
// session list holds for it: a session of several steps is one session,
// which its first piece stands for; a divided session is as many sessions
// as it has pieces, each a session of its own (piece offset 0); a filler
// cell of a connection block is no session. A session is placed when its
// first piece is. (The session list itself holds one record per step, and
// the searches count those records among themselves; a planner never reads
// that count.)
// Qt-free; reads the session list up to gUltimaSesion and changes nothing.
#pragma once

#include "engine/modelo.h"

// Whether the record stands for a session of the timetable.
bool EsSesionDelHorario(const TSesion& s);

struct SesionesHorario {
  int total = 0;
  int sinColocar = 0;
  int Colocadas() const { return total - sinColocar; }
  bool operator==(const SesionesHorario&) const = default;
};

// The sessions of the session list, and how many of them are unplaced; none
// without a session list.
SesionesHorario CuentaSesionesHorario();

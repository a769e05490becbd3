// How long a session lasts, as every list of sessions shows it.
//
// A session of more than one step is a ring of one-step pieces; a list names
// it once, by its first piece, with the length of the whole session. The
// "Sin colocar" list, the other session lists and the published index all
// take the length and its text from here, so they never disagree.
// Reads only the record and the half-hour mode; never changes the model.
#pragma once

#include <string>

#include "engine/registros.h"

// The session's length in half-slots: a piece longer than a step is the
// whole session; a piece one step long stands for the pieces from it to the
// last of its session.
int DuracionSesion(const TSesion& s);

// The length in hours with one decimal, "1.0" or "1.5", as the session lists
// write it; empty for a length of 0.
std::string TextoDuracion(int medias);

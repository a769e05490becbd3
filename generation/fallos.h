// What the user learns of a session the search could not place: the failure
// pause of the run loops and the rows of the incidences table.
//
// Guarantees: MuestraNoPuedo does nothing for an index that is not a session
// of the list (negative, or above gUltimaSesion or the capacity); otherwise it
// plays the failure sound and, outside a REPASANDO pass, records the moment
// of the failure in gTiempoFallo, shows the failure text in the dialog, keeps
// it in gTextoGeneracion and lays the buttons out for the pause, from which
// the dialog's timer resumes the run. AnotaIncidencia writes at most one row
// per assignment line. Both reach the dialog only through dialogo.h and the
// user only through platform/ui.
// Expects: an allocated engine model.
#pragma once

#include <string>

#include "engine/registros.h"

// The failure sound, in the current folder.
inline constexpr const char* kSonidoNoPuedo = "nopuedo.wav";

void MuestraNoPuedo(int sesion);

// The incidence text of a session whose '*' teacher could not be resolved.
std::string TextoIncidencia(const TSesion& sesion);
// Appends that text for the session's line unless the line has a row.
void AnotaIncidencia(const TSesion& sesion);

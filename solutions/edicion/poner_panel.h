// "Poner" of the session panel: the edited session placed at the selected
// cell, or, with a reassignment typed and not yet applied, placed again where
// it is with that reassignment, through the change review.
//
// A refused placement leaves the session at its old slot with its old
// reassignment and allocation counters. A session that is not placed has no
// slot of its own: its reassignment is applied and it is pasted at the cell.
// GUI thread.
#pragma once

#include "solutions/edicion/poner_mano.h"
#include "solutions/edicion/reasignar.h"

// The three boxes name exactly what the edited session is already
// reassigned to.
bool ReasignacionAplicada(int sesion, const TextosReasignacion& cajas);

// The answer of PonerSesionMano (kNadaQuePoner without an edited session).
int PonerDesdePanel(const VistaEdicion& vista, int dia, int franja, const TextosReasignacion& cajas,
                    const TextosReasignacion& etiquetas, PreguntasEdicion& preguntas);

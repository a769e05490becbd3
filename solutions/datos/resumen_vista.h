// The summary line of the teacher, group or room a solution frame shows:
// hours placed, unplaced, gaps, reassigned sessions and time at school,
// without a screen.
//
// Guarantees: the texts are the translated words with the values as hours
// ("%.1f", half-slots x 0.5), in the layout of the page kind; an entity not
// in use shows zeros. Texts are CP1252. Expects an allocated engine model.
// Never: changes the model. GUI thread only.
#pragma once

#include <string>

#include "engine/registros.h"
#include "solutions/datos/totales_entidad.h"
#include "solutions/datos/vista.h"

// The sessions whose teacher (or teacher chosen for '*'), group, or room (or
// room chosen) is the entity and that are reassigned away from it.
int SesionesReasignadas(const TEntidad* array, int indice);

// The summary text of entity e for a page of that kind, from its totals and
// its count of reassigned sessions.
std::string TextoResumen(TTipoVista vista, const TEntidad& e, const TTotalesEntidad& t, int reasignadas);

// The summary of entity indice of the kind's array for a page of that kind;
// empty when the kind has no entities.
std::string ResumenVista(TTipoVista vista, int indice);

// Composing the bytes of a timetable data file of the current version from
// the engine model.
//
// Guarantees: the result is a whole file that LeeContenidoHorario accepts
// for any model within its capacities: every count written is the number
// of records that follow (counts are bounded by their capacities, the free
// texts are those in use), a connection's cells are stored exactly when
// its header says so, and no more columns than the week's row stride are
// stored. Runtime fields (pointers) and padding are written as zeros; of a
// session's flags only the fixed and marked bits are written.
// Never: changes the model (the caller prepares it), or touches the disk.
#pragma once

#include <string>

std::string ComponeArchivoHorario();

#pragma once
// The flags the record-event rules read and raise.
//
// gTablasModificadas: a rule or the data frame changed a working table since
// the data frame last read a tab into memory; the data frame clears it.
// gDatosSinComprobar: the data changed since the last clean validation
// (starts at 1); the validators clear it. Both belong to the document state
// (engine/estado_documento.h). The rules only ever raise these two, through
// its transitions CambioPorRegla and TablaReescrita, and never touch
// gDatosModificados (the save prompt follows the data frame's own edits).
// The general parameter gNoNuevosNomasgProfGrupAula, which the rules read,
// belongs to the engine model (the timetable file stores it).

#include "engine/estado_documento.h"
#include "engine/modelo.h"

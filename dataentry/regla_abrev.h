#pragma once
// The rule of the abbreviation cells of the data frame: an abbreviation that
// another record of the kind holds is refused where the planner types it
// (the header edits of Profes., Grupos and Aulas, the grid of Nombres de
// asig), with a message naming the holder by the Nº and the name its row
// shows; the field keeps what it held. Records are compared as the errors
// pane compares them (dataentry::TitularDeAbrev).
// Expects: the data module outlives the rule; GUI thread. Never: writes a
// table or the model.

#include <QString>
#include <optional>

#include "dataentry/datos/propagacion.h"
#include "platform/widgets/entry.h"

class TDataMod;

namespace dataentry {

// Why texto may not be the abbreviation of the row of tabla being edited, a
// record of the kind clase; nullopt when it may.
std::optional<QString> RechazoDeAbrev(TDataMod& datos, ClaseAbrev clase, platform::dbase::Table& tabla,
                                      const QString& texto);

// The rule for the entry layer: the field ABREV judged by RechazoDeAbrev,
// any other let through.
platform::widgets::EntryRule ReglaDeAbrev(TDataMod& datos, ClaseAbrev clase);

}  // namespace dataentry

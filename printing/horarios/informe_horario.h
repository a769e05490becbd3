// The report of one timetable per teacher, group or room: for every record
// of the kind's table, in the table's order, a header naming the entity and
// a grid with the days across and the periods down, then, as the layout
// asks, the entity's comment and the list of its subjects. Several
// timetables share a sheet, or go one per sheet, through the layout's
// report columns.
//
// Guarantees: the report is built from the single view's layout as it is,
// except for its shown hours, clamped to the day; the colour option is the
// layout's again once the preview closes. The indeterminate teacher or
// room ('*') never prints, nor a record that names no entity. A grid taller
// than the page's printable height is scaled down to fit it; a timetable's
// band ends at the lowest row's bottom.
// Expects: the GUI thread; the engine model as the solution frame left it;
// the table open, on "PROF.DBF", "GRUP.DBF" or "AULA.DBF" as the kind asks,
// in the order it is to print, for the length of the call.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "printing/horarios/informe_horarios.h"

namespace platform::dbase {
class Table;
}

// What the print options give the report besides the layout.
struct TOpcionesHorario : TOpcionesHorarios {
  bool soloActual = false;  // "Imprimir solo horario actual"
  std::string actual;       // the solution frame's current abbreviation, CP1252
};

// The layout of a single view (kVistaProfe, kVistaGrupo, kVistaAula), or
// null for any other view.
TFormatoHorario* FormatoDeHorario(TTipoVista vista);

// The pages of the report of the view over the table's records; nothing,
// and the reason in *error, when the report cannot be laid out.
std::optional<report::PageList> PaginasHorario(TTipoVista vista, platform::dbase::Table& Tabla,
                                               const TOpcionesHorario& opciones, QString* error = nullptr);

// Lays the report out and shows it in the preview, or the reason it cannot
// be printed; the layout's colour option gets back enColorAntes afterwards.
void ImprimirHorario(TTipoVista vista, platform::dbase::Table& Tabla, const TOpcionesHorario& opciones,
                     std::uint8_t enColorAntes, QWidget* parent = nullptr);

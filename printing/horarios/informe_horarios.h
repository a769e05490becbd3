// The timetable report of all teachers, groups or rooms: one row per entity
// of the view, one column per shown period of each day, laid out by the
// clock, split into horizontal pages that each print every row again.
//
// Guarantees: the report is built from the view's layout (gFormatosHorario)
// as it is, except for its shown hours, clamped to the day; the colour option
// is the layout's again once the preview closes; paging always ends (at most
// kMaxPaginasInforme horizontal pages, a column wider than the page printed
// alone, cut); a names column that leaves no room for a column is refused
// with a message and no preview.
// Expects: the GUI thread; the engine model and the view's rows
// (gEntidadesVista) as the solution frame published them.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "printing/horarios/datos/columnas.h"
#include "printing/report/pagelist.h"
#include "solutions/datos/sesiones_dia.h"
#include "solutions/datos/vista.h"

class QWidget;

// What the print options give the report besides the layout.
struct TOpcionesHorarios {
  TFiltroFilas filas;
  std::string centro;           // the school's name, CP1252
  TFiltroMarcos verMarcosAula;  // rooms with two time frames
};

// The layout of a view of all entities (kVistaProfes, kVistaGrupos,
// kVistaAulas), or null for any other view.
TFormatoHorario* FormatoDeHorarios(TTipoVista vista);

// The pages of the report of the view; nothing, and the reason in *error,
// when the report cannot be laid out.
std::optional<report::PageList> PaginasHorarios(TTipoVista vista, const TOpcionesHorarios& opciones,
                                                QString* error = nullptr);

// Lays the report out and shows it in the preview, or the reason it cannot
// be printed. The print options choose colour for this print only: the
// layout's colour option gets back enColorAntes, its value before the
// options were asked, once the preview closes.
void ImprimirHorarios(TTipoVista vista, const TOpcionesHorarios& opciones, std::uint8_t enColorAntes,
                      QWidget* parent = nullptr);

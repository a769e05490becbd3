// The view a print dialog works for, without Qt: which view each solution
// page prints, and which options the print dialogs offer in each view.
//
// A page that prints no timetable (a list page, an unknown name) has no
// view; it offers only what needs no view. Never shows or stores anything.
#pragma once

#include <optional>
#include <string_view>

#include "solutions/datos/vista.h"

// The view printed from a solution frame's page, and the print options'
// caption suffix.
struct PaginaImpresion {
  const char* pagina;  // objectName of the page: "TabProfe", ...
  TTipoVista vista;
  const char* sufijo;  // " de profesores", ...
};

// The entry of `pagina`, or null for a page that prints no timetable.
const PaginaImpresion* PaginaDeImpresion(std::string_view pagina);

// The view of `pagina`, or none.
std::optional<TTipoVista> VistaDeImpresion(std::string_view pagina);

// One teacher, group or room: the view prints one timetable per entity,
// with the options of a single timetable (comments, subject list, one per
// sheet, only the current one, the list font).
bool EsIndividual(std::optional<TTipoVista> vista);
// The teachers' views offer the department filter of the print options.
bool ConDepartamento(std::optional<TTipoVista> vista);
// The teachers' views offer "Acumular grupos en una sola línea" in the cell
// layout.
bool ConAcumularGrupos(std::optional<TTipoVista> vista);
// Every view but the all-entities ones offers "Ocultar la primera columna
// (horas)" in the cell layout; so does a page without a view.
bool ConOcultarColumnaHoras(std::optional<TTipoVista> vista);

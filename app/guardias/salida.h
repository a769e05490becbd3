// What palvex-guardias prints and writes of a day: one line per session left
// without its teacher, the same as JSON, and the day's sheet as one web page.
//
// Guarantees: UTF-8; every JSON string goes through CadenaJson, every text
// of the sheet through the publishing layer's EscapaHtml; the sheet is
// HTML5 with lang, charset, a captioned table with th scopes, and no script.
// Never: touches the model or the disk.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "app/guardias/jornada.h"

namespace cobertura {

// "3.ª  2ESOB  MAT  A12  ausente MAT01  →  FIS02  (FIS02: de guardia a 3.ª hora; …)"
std::string LineaSesion(const SesionSinCubrir& s);
// Every line of the day, each ending in a line break.
std::string TextoDia(const DiaResuelto& dia);

// The text as a JSON string, quotes included.
std::string CadenaJson(std::string_view texto);
std::string JsonDia(const PeticionDia& peticion, const DiaResuelto& dia);

// "todo el día" or its periods as the day names them (DiaGuardias::
// horasAusencias, `indice` the absence's place), then the reason in brackets.
std::string DescribeAusencia(const DiaResuelto& dia, const Ausencia& a, std::size_t indice);

// Who covers the day's session `indice` as the day stands to be saved (the
// planner's choice, else the proposal): an abbreviation, or "sin cubrir".
std::string CubreSesion(const DiaResuelto& dia, std::size_t indice);

// "guardias-2027-01-12.html"
std::string NombreHoja(const std::string& fecha);
std::string HojaDia(const PeticionDia& peticion, const DiaResuelto& dia);

}  // namespace cobertura

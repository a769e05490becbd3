// The day's cover sheet on paper, built on the report layer so that the
// preview, the printer and the PDF show the same pages: the date, the
// absences, then one row per session left without its teacher (period,
// group, subject, room, absent teacher, who covers it as the day stands to
// be saved, and the work left), under column titles that every page
// repeats.
// Guarantees: an A4 portrait page holds a normal day (about forty rows); the
// work left wraps inside its column and its row grows to hold it; a day
// without sessions to cover still prints its date and absences.
// Expects: the GUI thread (fonts). Never: touches the model or the disk.
#pragma once

#include "app/guardias/jornada.h"
#include "printing/report/pagelist.h"

namespace cobertura {

report::PageList HojaImpresa(const PeticionDia& peticion, const DiaResuelto& dia);

}  // namespace cobertura

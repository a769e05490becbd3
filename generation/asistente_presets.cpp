/*
 * Keeps a constant table with one row of generation settings per wizard strength, and looks a row
 * up by reference, so callers share the data and own nothing.
 */
#include "generation/asistente_presets.h"
#include "platform/text/literal_cp1252.h"

namespace {

using Fuerza = EleccionAsistente::Fuerza;

// In the order of EleccionAsistente::Fuerza. The high-strength set has its
// own description: the medium-strong one names other numbers.
const PresetAsistente kPresets[] = {
    {true, 1, 0, 2, false, {100, 0, 0, 0, 0}, platform::cp1252("Mínimo de huecos (100,0,0,0,0)"), false},
    {false, 1, 0, 3, true, {100, 100, 0, 0, 0}, platform::cp1252("Mínimo de huecos y prohibiciones (100,100,0,0,0)"), true},
    {false,
     0,
     0,
     4,
     true,
     {100, 80, 50, 50, 100},
     platform::cp1252("Mínimo de huecos intentando respetar las prohibiciones y teniendo en cuenta las preferencias con "
     "alternancia y ponderación (100,80,50,100,50)"),
     true},
    {false,
     0,
     0,
     6,
     true,
     {100, 100, 25, 25, 100},
     platform::cp1252("Mínimo de huecos respetando las prohibiciones y teniendo en cuenta las preferencias con alternancia y "
     "ponderación (100,100,25,25,100)"),
     true},
};

}  // namespace

// The enumerator's value is the row index, with no range check: Media1 is 1 and gets the second
// row, potencia 3. A strength added or moved in the enum needs the same change in the table.
const PresetAsistente& Preset(Fuerza fuerza) { return kPresets[static_cast<int>(fuerza)]; }

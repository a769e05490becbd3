#include "generation/asistente_presets.h"

#include <QString>

#include "platform/dbase/table.h"
#include "platform/qt/texto_qt.h"

namespace {

using Fuerza = EleccionAsistente::Fuerza;

// In the order of EleccionAsistente::Fuerza. The high-strength set has its
// own description: the medium-strong one names other numbers.
const PresetAsistente kPresets[] = {
    {true, 1, 0, 2, false, {100, 0, 0, 0, 0}, "Mínimo de huecos (100,0,0,0,0)"},
    {false, 1, 0, 3, true, {100, 100, 0, 0, 0}, "Mínimo de huecos y prohibiciones (100,100,0,0,0)"},
    {false,
     0,
     0,
     4,
     true,
     {100, 80, 50, 50, 100},
     "Mínimo de huecos intentando respetar las prohibiciones y teniendo en cuenta las preferencias con "
     "alternancia y ponderación (100,80,50,100,50)"},
    {false,
     0,
     0,
     6,
     true,
     {100, 100, 25, 25, 100},
     "Mínimo de huecos respetando las prohibiciones y teniendo en cuenta las preferencias con alternancia y "
     "ponderación (100,100,25,25,100)"},
};

bool MismosPesos(const platform::dbase::RecordView& fila, const std::array<int, kNumPesosGen>& pesos) {
  for (std::size_t k = 0; k < pesos.size(); ++k)
    if (fila.asInteger(kCamposPesos[k]) != pesos[k]) return false;
  return true;
}

}  // namespace

const PresetAsistente& Preset(Fuerza fuerza) { return kPresets[static_cast<int>(fuerza)]; }

int BuscaOAnadePesos(platform::dbase::Table& tabla, const PresetAsistente& preset) {
  for (int fila = 0; fila < tabla.recordCount(); ++fila) {
    if (!MismosPesos(tabla.recordAt(fila), preset.pesos)) continue;
    tabla.goToRow(fila);
    return 1;
  }
  if (!tabla.append()) return 0;
  tabla.field("DESCRIP").setString(ACp1252(QString::fromUtf8(preset.descripcion)));
  for (int k = 0; k < kNumPesosGen; ++k)
    tabla.field(kCamposPesos[static_cast<std::size_t>(k)]).setInteger(preset.pesos[static_cast<std::size_t>(k)]);
  return tabla.post() ? 1 : 0;
}

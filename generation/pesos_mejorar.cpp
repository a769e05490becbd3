/*
 * Ties the name, spin box and label of a weight to its field through a member pointer, so lookup
 * and clamping need no code per weight.
 */
#include "generation/pesos_mejorar.h"

#include <algorithm>

#include "platform/text/literal_cp1252.h"

// The row count must equal kNumPesosEditables: a missing row would be zero-filled, and its null
// campo would break PesosMejorarAcotados. Labels with accents go through cp1252.
const std::array<PesoEditable, kNumPesosEditables> kPesosEditables = {{
    {"huecos", "EdPesoHuecosProfe", "Huecos de profesores", &PesosMejorar::huecoProfe},
    {"huecos_grupos", "EdPesoHuecosGrupo", "Huecos de grupos", &PesosMejorar::huecoGrupo},
    {"repeticion", "EdPesoRepeticion", platform::cp1252("Repetir asignatura en el día"), &PesosMejorar::repeticionDia},
    {"una_clase", "EdPesoUnaClase", platform::cp1252("Día con una sola clase"), &PesosMejorar::diaUnaClase},
    {"ultima_hora", "EdPesoUltimaHora", platform::cp1252("Última hora"), &PesosMejorar::ultimaHora},
    {"no_preferidas", "EdPesoNoPreferidas", "Horas no preferidas", &PesosMejorar::horaNoPreferida},
    {"prohibidas", "EdPesoProhibidas", "Horas prohibidas", &PesosMejorar::horaProhibida},
    {"reparto", "EdPesoReparto", platform::cp1252("Reparto por días"), &PesosMejorar::repartoPorCien},
    {"sobre_deseo", "EdPesoSobreDeseo", "Huecos sobre el deseo", &PesosMejorar::huecoSobreDeseoPorCien},
}};

PesosMejorar gPesosMejorar;
int gSegundosMejorar = kSegundosMejorarInicial;

const PesoEditable* PesoEditableLlamado(std::string_view nombre) {
  const auto p = std::find_if(kPesosEditables.begin(), kPesosEditables.end(),
                              [nombre](const PesoEditable& e) { return e.nombre == nombre; });
  // Points into the constant table, so the caller must not free it.
  return p == kPesosEditables.end() ? nullptr : &*p;
}

PesosMejorar PesosMejorarAcotados(PesosMejorar pesos) {
  // Works on the by-value copy: -5 becomes 0 and 250 becomes 100, while fields without a row pass
  // through unchanged.
  for (const PesoEditable& e : kPesosEditables) pesos.*(e.campo) = std::clamp(pesos.*(e.campo), 0, kMaxPesoMejorar);
  return pesos;
}

/*
 * Decides when the improvement of a timetable is offered and writes its progress and closing
 * lines. Both lines embed the same block of figures, which compares the state at the start with
 * the best one found, so a change to that block shows in both. Nothing here alters the model.
 */
#include "generation/ventana_mejorar.h"

#include <algorithm>

#include "engine/mensajes.h"
#include "engine/modelo.h"
#include "engine/sesiones_horario.h"
#include "generation/bucles.h"
#include "platform/text/literal_cp1252.h"

namespace {
namespace ventana_mejorar {

constexpr long long kMsPorSegundo = 1000;

struct TextoFin {
  FinMejorar fin;
  const char* clave;
  const char* defecto;
};
constexpr TextoFin kTextosFin[] = {
    {FinMejorar::Limite, "SFinMejorarLimite", platform::cp1252("límite de tiempo")},
    {FinMejorar::Parado, "SFinMejorarParado", "parado"},
    {FinMejorar::Incompleto, "SFinMejorarIncompleto", platform::cp1252("faltan sesiones por colocar")},
    {FinMejorar::SinAnillos, "SFinMejorarSinAnillos", platform::cp1252("ninguna sesión se puede mover")},
    {FinMejorar::DeseosCumplidos, "SFinMejorarDeseos", platform::cp1252("máximos de huecos obligatorios cumplidos")},
};

// An end missing from the table gives an empty name, which would leave the closing line with empty
// brackets.
std::string NombreFin(FinMejorar fin) {
  for (const TextoFin& t : kTextosFin)
    if (t.fin == fin) return TextoDe(t.clave, t.defecto);
  return {};
}

// The figures every line shows, from the start to the best state.
std::string Cifras(const ProgresoMejorar& p) {
  const CalidadHorario& a = p.inicio;
  const CalidadHorario& m = p.mejor;
  // The arguments fill the text in order, start before best for each measure and the seconds last;
  // a translation has to keep that order. Gaps going from 14 to 9 read "de 14 a 9".
  return ConArgumentos(TextoDe("SCifrasMejorar", platform::cp1252("huecos de profesores de %s a %s · huecos de "
                                                                   "grupos de %s a %s · repeticiones en el día de "
                                                                   "%s a %s · %s s")),
                       {std::to_string(a.huecosProfes), std::to_string(m.huecosProfes), std::to_string(a.huecosGrupos),
                        std::to_string(m.huecosGrupos), std::to_string(a.repeticionesDia),
                        std::to_string(m.repeticionesDia), std::to_string(std::max<long long>(p.ms, 0) / kMsPorSegundo)});
}

}  // namespace ventana_mejorar
}  // namespace

// Needs a complete timetable. The total is tested as well because one without sessions also has 0
// unplaced, yet holds nothing to improve.
bool OfreceMejorar() {
  return gHaySolucion && gSesiones && gUltimaSesion >= 0 && CuentaSesionesHorario().total > 0 &&
         CuentaSinColocar() == 0;
}

std::string EncabezadoMejorar() { return TextoDe("SMejorando", "*\n * *   M E J O R A N D O   * *\n*"); }

std::string LineaProgresoMejorar(const ProgresoMejorar& p) {
  return ConArgumentos(TextoDe("SProgresoMejorar", "Mejorar: %s"), {ventana_mejorar::Cifras(p)});
}

std::string LineaFinMejorar(FinMejorar fin, const ProgresoMejorar& p) {
  return ConArgumentos(TextoDe("SFinMejorar", "Mejorar (%s): %s"), {ventana_mejorar::NombreFin(fin), ventana_mejorar::Cifras(p)});
}

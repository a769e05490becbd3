// The ranking of the daily cover (dia.h says the rules): the day's covers
// assigned at once as a minimum-cost flow (flujo.h) whose costs are the
// ranking's keys, then each session's candidates ranked with the figures of
// the proposals before it. Expects input already checked by
// CalculaDiaGuardias. Never touches the engine model.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "guardias/propuestas/dia.h"

// Who is absent at each period of the day: [teacher][period from 0].
using AusenciasDelDia = std::vector<std::vector<bool>>;

struct DatosPropuesta {
  const SemanaGuardias& semana;
  const AjustesGuardias& ajustes;
  int dia;
  const AusenciasDelDia& ausentes;
  const std::map<std::string, HistorialProfe>& historial;
};

// Fills each session's candidates and reason; the sessions come in the
// order they are proposed in.
void ProponeCoberturas(const DatosPropuesta& datos, std::vector<SesionSinCubrir>& sesiones);

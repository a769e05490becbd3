#include "engine/nombresdias.h"

#include "engine/cadenas.h"

char gNombresDias[kDiasSemana][kLongNombreDia] = {"LUNES",   "MARTES", "MIERCOLES", "JUEVES",
                                                  "VIERNES", "SABADO", "DOMINGO"};

std::string_view NombreDia(int dia) {
  if (dia < 0 || dia >= kDiasSemana) return {};
  return TextoCampo(gNombresDias[dia]);
}

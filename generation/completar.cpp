#include "generation/completar.h"

ResultadoCompletar Completa(const OpcionesCompletar&, const AvisoCompletar&) { return {}; }

const char* NombreFinCompletar(FinCompletar fin) {
  switch (fin) {
    case FinCompletar::Completo:
      return "completo";
    case FinCompletar::Limite:
      return "límite";
    case FinCompletar::Parado:
      return "parado";
    case FinCompletar::SinAnillos:
      break;
  }
  return "sin anillos";
}

/*
 * Keeps the installed data interface as one unowned pointer, null until set.
 */
#include "generation/dialogos/datos_generacion.h"

namespace {

DatosGeneracion* gDatosGeneracion = nullptr;

}  // namespace

void FijaDatosGeneracion(DatosGeneracion* datos) { gDatosGeneracion = datos; }

DatosGeneracion* DatosGen() { return gDatosGeneracion; }

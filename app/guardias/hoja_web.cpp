/*
 * Names the day's page by its date and commits it to the folder.
 */
#include "app/guardias/hoja_web.h"

#include "app/guardias/salida.h"
#include "publishing/datos/escritura_carpeta.h"

namespace cobertura {

HojaEscrita EscribeHojaWeb(const std::filesystem::path& carpeta, const PeticionDia& peticion, const DiaResuelto& dia) {
  EscrituraCarpeta escritura(carpeta);
  const std::string nombre = NombreHoja(peticion.fecha);
  // Confirma runs only if Anade succeeded; either failure leaves its reason in escritura.Error().
  if (escritura.Anade(nombre, HojaDia(peticion, dia)) && escritura.Confirma()) return {carpeta / nombre, {}};
  return {{}, escritura.Error()};
}

}  // namespace cobertura

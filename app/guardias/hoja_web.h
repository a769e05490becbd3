// The day's sheet written as one web page into a folder (the web
// publication's, for a staff-room screen, or the one palvex-guardias is
// given): whole or not at all, through the publishing layer's folder writer
// (escritura_carpeta.h), which makes the folder when missing and leaves the
// rest of it alone.
// Never: touches the model.
#pragma once

#include <filesystem>
#include <string>

#include "app/guardias/jornada.h"

namespace cobertura {

// The page written, or why not (one Spanish sentence naming the file).
struct HojaEscrita {
  std::filesystem::path ruta;
  std::string error;
};

HojaEscrita EscribeHojaWeb(const std::filesystem::path& carpeta, const PeticionDia& peticion, const DiaResuelto& dia);

}  // namespace cobertura

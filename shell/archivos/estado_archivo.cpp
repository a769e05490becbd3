/*
 * Holds the globals of the open timetable and keeps its real path beside the CP1252 text.
 * FijaArchivoActual sets both together; the name and folder functions start from
 * RutaArchivoActual, which returns the real path while the text still matches it and otherwise
 * rebuilds one from the text.
 */
#include "shell/archivos/estado_archivo.h"

#include <cstring>
#include <string>

#include "engine/cadenas.h"
#include "platform/files/files.h"
#include "platform/text/cp1252.h"

char gArchivoActual[kLongRuta] = "";
char gNombreArchivo[kLongNombreArchivo] = "";
char gCarpetaDatos[kLongRuta] = "";

char gEtiquetaArchivo[kLongEtiquetaArchivo] = "PALVEX-VR.00E";

std::uint8_t gHorarioCargado = 0;

namespace {

// Being local to the function, the path is constructed on first use, whatever the order in which
// other globals are initialised.
std::filesystem::path& RutaFijada() {
  static std::filesystem::path ruta;
  return ruta;
}

}  // namespace

void FijaArchivoActual(const std::filesystem::path& ruta) {
  RutaFijada() = ruta;
  CopiaTexto(gArchivoActual, platform::cp1252FromPath(ruta));
}

std::filesystem::path RutaArchivoActual() {
  // strnlen keeps the view inside the buffer even if no NUL is found.
  const std::string_view actual(gArchivoActual, strnlen(gArchivoActual, sizeof gArchivoActual));
  const std::filesystem::path& fijada = RutaFijada();
  if (!fijada.empty() && platform::cp1252FromPath(fijada) == actual) return fijada;
  return platform::pathFromCp1252(actual);
}

std::string NombreArchivoUtf8() {
  const std::string_view nombre(gNombreArchivo, strnlen(gNombreArchivo, sizeof gNombreArchivo));
  const std::filesystem::path base = RutaArchivoActual().stem();
  if (platform::cp1252FromPath(base) == nombre) return base.string();
  return platform::cp1252ToUtf8(nombre);
}

void CarpetaDatosDeActual() {
  const std::filesystem::path carpeta = RutaArchivoActual().parent_path();
  if (TieneFormaCp1252(carpeta)) CopiaTexto(gCarpetaDatos, platform::cp1252FromPath(carpeta));
}

bool TieneFormaCp1252(const std::filesystem::path& ruta) {
  return platform::pathFromCp1252(platform::cp1252FromPath(ruta)) == ruta;
}

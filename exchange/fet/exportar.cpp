/*
 * Writes the engine's timetable to disk as FET text in three stages: read the model into plain
 * values, compose the XML, write it atomically. Each stage that fails ends the export with a
 * sentence for the user, and an empty string means success.
 */
#include "exchange/fet/exportar.h"

#include <system_error>

#include "exchange/fet/exportar_escuela.h"
#include "exchange/fet/exportar_textos.h"
#include "exchange/fet/exportar_xml.h"
#include "platform/files/files.h"
#include "shell/archivos/archivo_horario.h"

namespace fet {
namespace {

std::string NoEscrito(const std::filesystem::path& destino, const std::string& motivo) {
  return ConArgumentos(TextoFet("SFetNoEscrito", "No se ha podido escribir el archivo de FET «%s»: %s"),
                       {destino.string(), motivo});
}

}  // namespace

std::string ExportaFet(const std::filesystem::path& destino, bool fijar) {
  const std::filesystem::path ruta = platform::resolveNoCase(destino);
  const LecturaEscuelaExportada lectura = LeeEscuelaExportada(ruta.stem().string());
  if (!lectura.escuela) return lectura.error;
  const std::optional<std::string> texto = ComponeFet(*lectura.escuela, fijar);
  if (!texto) return NoEscrito(ruta, TextoFet("SFetSinMemoria", "no queda memoria."));
  std::error_code error;
  // A folder is caught before writing; is_directory reports no error for one, so the code is set
  // by hand to give MotivoNoSalvado a reason.
  if (std::filesystem::is_directory(ruta, error)) error = std::make_error_code(std::errc::is_a_directory);
  else if (platform::writeFileAtomically(ruta, *texto, error)) return "";
  return NoEscrito(ruta, MotivoNoSalvado(error));
}

}  // namespace fet

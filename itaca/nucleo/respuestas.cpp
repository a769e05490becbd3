/*
 * Answers the converter's choices from a map filled once from a text file, in place of dialogs.
 * DelEntorno builds the object or gives null, and each choice looks its key up through Respuesta.
 * The two template choices share Elige and differ in the fallback template they hand it. Answers
 * are turned from UTF-8 to CP1252, except the file path, which is used as read.
 */
#include "itaca/nucleo/respuestas.h"

#include <cstdlib>
#include <fstream>

#include "itaca/nucleo/plantillas.h"
#include "platform/text/cp1252.h"

namespace itaca {

std::unique_ptr<EleccionesRespuestas> EleccionesRespuestas::DelEntorno() {
  const char* archivo = std::getenv(kVariableRespuestas);
  if (!archivo || !*archivo) return nullptr;
  std::ifstream entrada(archivo);
  if (!entrada) return nullptr;
  std::map<std::string, std::string> respuestas;
  for (std::string linea; std::getline(entrada, linea);) {
    const std::size_t igual = linea.find('=');
    // Splits at the first '=', so "curso=a=b" gives the value "a=b". Nothing is trimmed, and a
    // repeated key keeps its last value.
    if (igual != std::string::npos) respuestas[linea.substr(0, igual)] = linea.substr(igual + 1);
  }
  return std::make_unique<EleccionesRespuestas>(std::move(respuestas));
}

const std::string* EleccionesRespuestas::Respuesta(const std::string& clave) const {
  const auto it = respuestas_.find(clave);
  // Points into respuestas_, with null meaning no such key. A line "plantilla=" gives an empty
  // text, which still counts as an answer.
  return it == respuestas_.end() ? nullptr : &it->second;
}

std::optional<std::filesystem::path> EleccionesRespuestas::ArchivoXml() {
  const std::string* archivo = Respuesta("archivo");
  if (!archivo) return std::nullopt;
  return std::filesystem::path(*archivo);
}

EleccionPlantilla EleccionesRespuestas::Elige(const DocumentoItaca& doc, const std::string& idioma,
                                              std::string inicial) {
  const std::string* elegido = Respuesta("idioma");
  EleccionPlantilla e = PlantillaInicial(doc, elegido ? platform::utf8ToCp1252(*elegido) : idioma);
  const std::string* plantilla = Respuesta("plantilla");
  e.plantilla = plantilla ? platform::utf8ToCp1252(*plantilla) : std::move(inicial);
  // Both fields depend on the template just set, so they must be worked out after it.
  e.turno = DescribePlantilla(doc, e.plantilla, e.idioma).turno;
  e.lineas = LineasSesion(doc, e.plantilla);
  return e;
}

EleccionPlantilla EleccionesRespuestas::Plantilla(const DocumentoItaca& doc, const std::string& idioma) {
  return Elige(doc, idioma, PlantillaInicial(doc, idioma).plantilla);
}

EleccionPlantilla EleccionesRespuestas::PlantillaExportacion(const DocumentoItaca& doc, const std::string& idioma) {
  return Elige(doc, idioma, std::string());
}

std::string EleccionesRespuestas::CursoDestino(const std::string& actual) {
  const std::string* curso = Respuesta("curso");
  return curso ? platform::utf8ToCp1252(*curso) : actual;
}

}  // namespace itaca

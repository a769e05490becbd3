#pragma once
// The choices of the converter answered from a file, for the tests that
// drive the real program where no one can click its choosers. The file is
// named by the variable kVariableRespuestas, which only tests set; each
// line is clave=valor in UTF-8: archivo (the ITACA file), plantilla (the
// template, both uses), curso (the school year), idioma (the language).
//
// Guarantees: a key the file lacks gives what the chooser gives when closed
// as it opens (no file: the dialog cancelled; the way back: no template;
// the year read from the input). Never: shows a window.

#include <map>
#include <memory>
#include <string>

#include "itaca/nucleo/conversion.h"

namespace itaca {

inline constexpr char kVariableRespuestas[] = "VELMARIN_ITACA_RESPUESTAS";

class EleccionesRespuestas : public EleccionesItaca {
 public:
  explicit EleccionesRespuestas(std::map<std::string, std::string> respuestas)
      : respuestas_(std::move(respuestas)) {}
  // From the file the variable names; null when it is not set or unreadable.
  static std::unique_ptr<EleccionesRespuestas> DelEntorno();

  std::optional<std::filesystem::path> ArchivoXml() override;
  EleccionPlantilla Plantilla(const DocumentoItaca& doc, const std::string& idioma) override;
  EleccionPlantilla PlantillaExportacion(const DocumentoItaca& doc, const std::string& idioma) override;
  std::string CursoDestino(const std::string& actual) override;

 private:
  const std::string* Respuesta(const std::string& clave) const;
  EleccionPlantilla Elige(const DocumentoItaca& doc, const std::string& idioma, std::string inicial);

  std::map<std::string, std::string> respuestas_;
};

}  // namespace itaca

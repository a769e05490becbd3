#pragma once
// The way back to ITACA, as the button of its panel runs it, without the
// window: the placed sessions of SOLUC translated to ITACA keys through the
// exchange tables the import left, written as a new ITACA file beside the
// file they came from.
//
// Guarantees: nothing is written without a template chosen ("Seleccione una
// plantilla horaria."). The output is the input document with its root
// replaced by `centro` (five attributes in a fixed order) holding
// `horarios_grupo` and `horarios_ocupaciones` only; what stood before the
// root stays, and the file keeps the input's encoding (a character it
// cannot hold becomes a numeric reference). In whole-hour mode a session of
// n periods gives n entries; in half-hour mode a row is one entry. A session
// that cannot be translated is left out and named in a closing message with
// the count. The output replaces "ResultadoPalvex" + the input's name
// atomically. Messages and questions go through platform::ui(), choices
// through EleccionesItaca. Never: changes an exchange table but DIASHORAST,
// which it re-creates from the template chosen.

#include <chrono>
#include <filesystem>
#include <functional>

#include "itaca/nucleo/conversion.h"

namespace itaca {

struct OpcionesHaciaItaca {
  // SOLUC was written in half hours (MediasHoras beside Transformado).
  bool mediasHoras = false;
  // The moment written as fecha_exportacion.
  std::function<std::chrono::system_clock::time_point()> reloj = [] { return std::chrono::system_clock::now(); };
};

// "ResultadoPalvex" + the input's name, in the input's folder.
std::filesystem::path ArchivoResultado(const std::filesystem::path& entrada);

// TMForm::BImportarClick's work from the exchange folder ptemp.
FinImportacion ExportaAItaca(EstadoImportacion& estado, EleccionesItaca& elecciones,
                             const std::filesystem::path& ptemp, const OpcionesHaciaItaca& opciones = {});

}  // namespace itaca

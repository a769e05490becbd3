/*
 * Loads the first logo file in the folder that decodes to a picture; one that is found but does
 * not decode gives way to the next name.
 */
#include "printing/report/logo.h"

#include <QString>
#include <filesystem>

#include "platform/files/files.h"

namespace {

// Tried in this order.
constexpr const char* kNombresLogo[] = {"logovm.jpg", "logovm.bmp"};

}  // namespace

QImage LogoInforme(const std::filesystem::path& carpeta) {
  for (const char* nombre : kNombresLogo) {
    const auto hallado = platform::findNoCase(carpeta / nombre);
    if (!hallado) continue;
    QImage imagen(QString::fromLocal8Bit(hallado->c_str()));
    if (!imagen.isNull()) return imagen;
  }
  return {};
}

#include "database/avisos.h"

#include "engine/textoclave.h"
#include "platform/ui/uihooks.h"

namespace database {
namespace {

constexpr std::string_view kHueco = "%s";

}  // namespace

void AvisaError(std::string_view texto) {
  char titulo[kLongTitulo];
  TextoClave("SAtencion", "Atención", titulo, sizeof titulo);
  platform::ui().messageBox(titulo, texto, platform::Icon::Error, platform::Buttons::Ok);
}

std::string TextoConValores(std::string_view clave, const char* defecto,
                            std::initializer_list<std::string_view> valores) {
  char buffer[kLongMensaje];
  std::string texto = TextoClave(clave, defecto, buffer, sizeof buffer);
  std::size_t desde = 0;
  for (const std::string_view valor : valores) {
    const std::size_t hueco = texto.find(kHueco, desde);
    if (hueco == std::string::npos) break;
    texto.replace(hueco, kHueco.size(), valor);
    desde = hueco + valor.size();
  }
  return texto;
}

}  // namespace database

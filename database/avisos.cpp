#include "database/avisos.h"

#include "engine/mensajes.h"
#include "engine/textoclave.h"
#include "platform/ui/uihooks.h"

namespace database {

void AvisaError(std::string_view texto) {
  char titulo[kLongTitulo];
  TextoClave("SAtencion", "Atención", titulo, sizeof titulo);
  platform::ui().messageBox(titulo, texto, platform::Icon::Error, platform::Buttons::Ok);
}

std::string TextoConValores(std::string_view clave, const char* defecto,
                            std::initializer_list<std::string_view> valores) {
  return ConArgumentos(TextoDe(clave, defecto), valores);
}

}  // namespace database

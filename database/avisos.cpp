/*
 * Builds the texts of the working database's failures and shows them to the user. A text is looked
 * up by key with a Spanish default, has its "%s" marks filled from a list of values, and can then
 * be handed to AvisaError, which waits on nothing but one message box.
 */
#include "database/avisos.h"

#include "engine/mensajes.h"
#include "engine/textoclave.h"
#include "platform/dbase/errors.h"
#include "platform/ui/uihooks.h"
#include "platform/text/literal_cp1252.h"

namespace database {

void AvisaError(std::string_view texto) {
  char titulo[kLongTitulo];
  // sizeof bounds the caption to the local array, so titulo must stay an array and not become a
  // pointer.
  TextoClave("SAtencion", platform::cp1252("Atención"), titulo, sizeof titulo);
  platform::ui().messageBox(titulo, texto, platform::Icon::Error, platform::Buttons::Ok);
}

std::string TextoConValores(std::string_view clave, const char* defecto,
                            std::initializer_list<std::string_view> valores) {
  return ConArgumentos(TextoDe(clave, defecto), valores);
}

std::string TextoValorIlegible(const platform::dbase::UnreadableValue& error, int registro) {
  // The list follows the order of the "%s" marks: table, record, field, text. The temporary from
  // to_string lives until the call returns, so its view stays valid.
  return TextoConValores("SValorIlegibleTabla",
                         platform::cp1252("La tabla %s no se puede leer: el registro %s tiene en el campo %s el valor '%s', que no "
                         "es un número válido para ese campo."),
                         {error.table(), std::to_string(registro), error.field(), error.text()});
}

}  // namespace database

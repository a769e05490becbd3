/*
 * Looks up message texts by key, fills their templates and shows them through the platform's
 * message box. Lookups go to TextoClave with a bounded buffer, local or the shared gMensaje.
 */
#include "engine/mensajes.h"

#include "engine/modelo.h"
#include "engine/textoclave.h"
#include "platform/text/cp1252.h"

std::string TextoDe(std::string_view clave, const char* defecto) {
  char texto[kLongMensaje];
  TextoClave(clave, defecto, texto, sizeof texto);
  return texto;
}

std::string TextoDeUtf8(std::string_view clave, std::string_view defectoUtf8) {
  return TextoDe(clave, platform::utf8ToCp1252(defectoUtf8).c_str());
}

// The pointer is to the shared buffer, so the next call overwrites the text an earlier one
// returned.
const char* Texto(std::string_view clave, const char* defecto) {
  TextoClave(clave, defecto, gMensaje);
  return gMensaje;
}

std::string ConArgumentos(std::string_view plantilla, std::initializer_list<std::string_view> argumentos) {
  std::string texto;
  auto argumento = argumentos.begin();
  for (std::size_t i = 0; i < plantilla.size(); ++i) {
    const char siguiente = i + 1 < plantilla.size() ? plantilla[i + 1] : '\0';
    if (plantilla[i] == '%' && siguiente == '%') {
      texto += '%';
      ++i;
    } else if (plantilla[i] == '%' && siguiente == 's' && argumento != argumentos.end()) {
      // The argument is appended without being scanned, so a "%s" inside it stays as it is. "%d
      // 50%% %s" with "x" gives "%d 50% x".
      texto += *argumento++;
      ++i;
    } else {
      texto += plantilla[i];
    }
  }
  return texto;
}

std::string ConArgumento(std::string_view plantilla, std::string_view argumento) {
  return ConArgumentos(plantilla, {argumento});
}

void Avisa(std::string_view texto, const char* titulo, platform::Icon icono) {
  platform::ui().messageBox(titulo, texto, icono, platform::Buttons::Ok);
}

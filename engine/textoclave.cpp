/*
 * Looks a text up by section and key in the installed language file, falls back to the default,
 * and delivers it twice: as the returned string and as a bounded copy in the caller's buffer. Only
 * the copy is cut to length and has its written line breaks converted. The language file is a
 * shared pointer that must stay valid while it is installed, and the captions keep their initial
 * text until ActualizaTitulosMensajes runs.
 */
#include "engine/textoclave.h"

#include <algorithm>
#include <cstring>

#include "platform/ini/inifile.h"
#include "platform/ui/uihooks.h"
#include "platform/text/literal_cp1252.h"

// "Atención" and "Información" as CP1252 bytes: escaped, because a buffer is
// initialised from the literal itself.
char gTituloAtencion[kLongTitulo] = "Atenci\xF3n";
char gTituloAdvertencia[kLongTitulo] = "Advertencia";
char gTituloInformacion[kLongTitulo] = "Informaci\xF3n";

namespace {

constexpr std::string_view kSeccionOtros = "Otros";

const platform::IniFile* gIdioma = nullptr;

// A translation written on one line of the language file breaks lines with
// the two characters backslash and 'n'.
void ConvierteSaltos(char* texto) {
  // Two characters replace two, a space and a line break, so the length stays the same and the
  // text can be changed in place.
  for (char* p = texto; *p && p[1]; ++p) {
    if (p[0] != '\\' || p[1] != 'n') continue;
    p[0] = ' ';
    p[1] = '\n';
    ++p;
  }
}

void CopiaAlBuffer(std::string_view texto, char* buffer, std::size_t tam) {
  if (!buffer || tam == 0) return;
  // One byte is kept for the NUL: a caption buffer of 50 takes at most 49 bytes.
  const std::size_t n = std::min({texto.size(), tam - 1, kMaxTextoClave});
  std::memcpy(buffer, texto.data(), n);
  buffer[n] = '\0';
  ConvierteSaltos(buffer);
}

}  // namespace

void FijaArchivoIdioma(const platform::IniFile* idioma) { gIdioma = idioma; }

const platform::IniFile* ArchivoIdioma() { return gIdioma; }

std::string TextoClaveSeccion(std::string_view seccion, std::string_view clave,
                              const char* defecto, char* buffer, std::size_t tam) {
  std::string texto;
  if (gIdioma) texto = gIdioma->readString(seccion, clave, "");
  // An empty translation counts as a missing one.
  if (texto.empty()) texto = defecto ? defecto : "";
  CopiaAlBuffer(texto, buffer, tam);
  return texto;
}

std::string TextoClave(std::string_view clave, const char* defecto, char* buffer,
                       std::size_t tam) {
  return TextoClaveSeccion(kSeccionOtros, clave, defecto, buffer, tam);
}

void ActualizaTitulosMensajes() {
  TextoClave("SAtencion", platform::cp1252("Atención"), gTituloAtencion, sizeof gTituloAtencion);
  TextoClave("SAdvertencia", "Advertencia", gTituloAdvertencia, sizeof gTituloAdvertencia);
  TextoClave("SInformacion", platform::cp1252("Información"), gTituloInformacion, sizeof gTituloInformacion);
}

void AvisoMemoria(std::string_view lugar) {
  // This overwrites gMensaje before lugar is read, so lugar must not point into it.
  TextoClave("SMemoriaInsuf", "MEMORIA INSUFICIENTE ", gMensaje);
  std::string texto(gMensaje);
  texto += lugar;
  platform::ui().messageBox(gTituloAtencion, texto, platform::Icon::Warning,
                            platform::Buttons::Ok);
}

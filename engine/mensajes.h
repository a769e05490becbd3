// The program's messages: the text of a key, the one rule that fills a
// template, and the box that shows a text.
//
// Every message is a key and a Spanish default that the open language file
// may translate (engine/textoclave.h gives the lookup and its bounds).
// Guarantees: a template is never a printf format: each "%s" takes the next
// argument, if one is left, and "%%" is a percent sign; everything else stays
// as written, so a translation with a stray '%' shows as written. TextoDe leaves no global
// behind; Texto also leaves the text in gMensaje for the code that reads it
// there afterwards. Texts are CP1252; a default written in a UTF-8 source
// goes through TextoDeUtf8.
// Never: shows anything but through platform::ui().
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/ui/uihooks.h"

// The text of a key: the language file's, else defecto (CP1252).
std::string TextoDe(std::string_view clave, const char* defecto);

// TextoDe for a default that is a UTF-8 literal.
std::string TextoDeUtf8(std::string_view clave, std::string_view defectoUtf8);

// TextoDe, also left in gMensaje; returns gMensaje.
const char* Texto(std::string_view clave, const char* defecto);

// plantilla with each "%s" replaced, in order, by the next of argumentos and
// each "%%" by '%'; a "%s" beyond them stays as written.
std::string ConArgumentos(std::string_view plantilla, std::initializer_list<std::string_view> argumentos);

// ConArgumentos with one argument.
std::string ConArgumento(std::string_view plantilla, std::string_view argumento);

// Shows texto in a message box with an OK button.
void Avisa(std::string_view texto, const char* titulo, platform::Icon icono);

#pragma once
// How the working database tells the user that something failed.
//
// Guarantees: one message box per call, through platform::ui(), with the
// caption of key "SAtencion" and the error icon; texts are CP1252. Never
// throws.

#include <initializer_list>
#include <string>
#include <string_view>

namespace database {

void AvisaError(std::string_view texto);

// The text of clave (default defecto) filled by the program's one rule
// (ConArgumentos, engine/mensajes.h): each "%s" replaced, in order, by the
// next of valores, "%%" a percent sign.
std::string TextoConValores(std::string_view clave, const char* defecto,
                            std::initializer_list<std::string_view> valores);

}  // namespace database

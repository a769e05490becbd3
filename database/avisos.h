#pragma once
// How the working database tells the user that something failed.
//
// Guarantees: AvisaError shows one message box per call, through
// platform::ui(), with the caption of key "SAtencion" and the error icon; the
// other functions only make texts. Texts are CP1252. Never throws.

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform::dbase {
class UnreadableValue;
}

namespace database {

void AvisaError(std::string_view texto);

// The text of clave (default defecto) filled by the program's one rule
// (ConArgumentos, engine/mensajes.h): each "%s" replaced, in order, by the
// next of valores, "%%" a percent sign.
std::string TextoConValores(std::string_view clave, const char* defecto,
                            std::initializer_list<std::string_view> valores);

// Why a table read from outside is refused when one of its fields holds
// what is no value of the field (the dBASE layer's UnreadableValue): the
// table, the record (counted from 1), the field and the text as it stands.
std::string TextoValorIlegible(const platform::dbase::UnreadableValue& error, int registro);

}  // namespace database

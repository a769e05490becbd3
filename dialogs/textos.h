#pragma once
// The text of a key for the data dialogs' widgets: looked up in the language
// file (CP1252) with a UTF-8 default of ours.

#include <QString>

QString TextoDialogo(const char* clave, const char* defecto);

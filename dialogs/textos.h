#pragma once
// The text of a key for the data dialogs' widgets: looked up in the language
// file (CP1252) with a UTF-8 default of ours.

#include <QString>
#include <optional>
#include <string>

class QWidget;
namespace platform::dbase {
class Table;
}
namespace platform::widgets {
class wwDBGrid;
class wwDBNavigator;
}

QString TextoDialogo(const char* clave, const char* defecto);

// A warning of the data dialogs ("Atención"), its text looked up by key.
void AvisoDialogo(const char* clave, const char* defecto);

// A navigator's buttons show glyphs, which no language file translates.
void NavegadorSinTraducir(platform::widgets::wwDBNavigator& navegador);

// A grid's title of field, looked up by key ('~' breaks it); nothing while
// the grid shows no table.
void TituloRejilla(platform::widgets::wwDBGrid& rejilla, const char* campo, const char* clave, const char* defecto);

// The look-up list of the abbreviations and names of lista (opened when
// closed), named nombre and captioned by key: the abbreviation picked, or
// nullopt.
std::optional<std::string> EligeAbrev(QWidget* dueno, const char* nombre, const char* clave, const char* defecto,
                                      platform::dbase::Table& lista, const std::string& actual);

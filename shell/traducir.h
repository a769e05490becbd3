// The translation of a form's captions from the language file.
//
// Every form is passed through TraducirForm right after it is built and
// before it is shown; the main window at every activation. The texts come
// from the working copy of the current language (idioma.h), from the section
// SeccionIdioma gives for the form's objectName: the form's title under the
// key equal to its objectName, each component's caption under the key equal
// to its own objectName. Only captions change: labels, buttons (push, tool,
// check, radio), group boxes, menu actions, menu titles and tab texts; never
// tooltips, edit contents or anything else. A missing key keeps the caption;
// a key with an empty value empties it. Widgets of another form that happen
// to be children (a dialog parented to the main window, a docked frame) are
// left to their own translation, and so is a component the form fills from
// data (a day name, the language's name), marked with MarcaTextoPropio: the
// language file holds no key for it. GUI thread only.
#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

class QObject;
class QWidget;

// The language-file section of a form. The name is cut before its first '_'
// (a second instance such as MarcoSoluc_1 shares the first one's section),
// a leading "Form" or "Marco" is dropped (at most 50 characters remain),
// "Soluc" becomes "Soluciones", and the main window "MainForm" reads "Menu".
// Case-sensitive. Empty for an empty name.
std::string SeccionIdioma(std::string_view nombreForm);

void TraducirForm(QWidget* form);

// What TraducirForm looks up for a form: the form's own key and title, then
// each translated component's key and current caption, first to last. The
// language files are generated from this list.
struct TextoTraducible {
  QString clave;
  QString texto;
};
std::vector<TextoTraducible> TextosTraducibles(QWidget* form);

// Marks a component whose caption the form sets from data, never from the
// language file.
void MarcaTextoPropio(QObject* componente);
bool TieneTextoPropio(const QObject* componente);

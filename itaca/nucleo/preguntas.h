#pragma once
// The two questions of the import, asked through platform::ui() with the
// buttons Yes and No, their lines joined by "\r\n" as the user has always
// read them.
//
// Guarantees: the texts are CP1252 and exactly those below. Expects
// nothing. Never shows anything itself.

#include <string>

namespace itaca {

// The caption of every box of the converter.
extern const char kTituloConversor[];

std::string TextoTodasLasPlantillas();
std::string TextoQuitarSinClases();

// True when the user wants the data of every template ("Sí"); Enter
// answers "No", as the question recommends.
bool PreguntaTodasLasPlantillas();
// True when the user wants the groups and teachers without classes removed.
bool PreguntaQuitarSinClases();

// A message box of the converter with the Ok button.
void Aviso(const std::string& texto);

}  // namespace itaca

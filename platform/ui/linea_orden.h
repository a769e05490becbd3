// What every command without windows does with its command line before its
// work: options it cannot read are said in one sentence, followed by the way
// to its help, and end with the command's bad-input status; --ayuda prints
// the help and ends with its success status; anything else runs the work
// with the options read, whose status the command ends with.
//
// Lectura is the command's reading of its line: `opciones`, an optional of
// the options (with a bool `ayuda`), and `error`, the sentence when they
// could not be read.
#pragma once

#include <cstdio>
#include <string>

namespace linea_orden {

// One sentence of the command on stderr, after its name.
inline void Dice(const char* programa, const std::string& utf8) {
  std::fprintf(stderr, "%s: %s\n", programa, utf8.c_str());
}

struct Orden {
  const char* programa;  // as the user types it
  const char* ayuda;     // the text of --ayuda
  int hecho;             // the status of --ayuda
  int entradaMala;       // the status of options it cannot read
};

template <typename Lectura, typename Trabajo>
int Corre(const Orden& orden, const Lectura& lectura, Trabajo trabajo) {
  if (!lectura.opciones) {
    Dice(orden.programa, lectura.error);
    std::fprintf(stderr, "Use «%s --ayuda» para ver las opciones.\n", orden.programa);
    return orden.entradaMala;
  }
  if (lectura.opciones->ayuda) {
    std::fputs(orden.ayuda, stdout);
    return orden.hecho;
  }
  return trabajo(*lectura.opciones);
}

}  // namespace linea_orden

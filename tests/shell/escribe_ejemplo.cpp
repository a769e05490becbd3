// escribe_ejemplo RUTA: writes the example school that scripts/run puts in
// the program folder (the medium example school, its session list built and
// nothing placed yet) as a timetable data file at RUTA. scripts/ejemplo runs
// it into data/; a test checks that the shipped file is still what it writes.
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/modelo.h"
#include "engine/numerar.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "shell/escritura_horario.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("uso: escribe_ejemplo RUTA\n", stderr);
    return 2;
  }
  if (!ReservaModelo()) return 1;
  fixtures::LlenaEscuela(fixtures::Escuela::Mediana);
  const bool sesiones = fixtures::ConstruyeSesiones();
  const std::string bytes = sesiones ? ComponeArchivoHorario() : std::string();
  LiberaArraysNumerar();
  LiberaModelo();
  if (bytes.empty()) return 1;
  std::ofstream salida(argv[1], std::ios::binary | std::ios::trunc);
  salida.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return salida.good() ? 0 : 1;
}

// escribe_ejemplo RUTA: writes the example school that scripts/run puts in
// the program folder (the medium example school, its session list built and
// nothing placed yet) as a timetable data file at RUTA, and beside it the
// timetable's settings file (RUTA with the extension ".CFG"): a new
// timetable's settings with the school's hour table, whose half-hour rows
// the default table (whole hours of 60 minutes) would make overlap, its
// timetables over the whole day, and no remembered height of the solution
// frames.
// scripts/ejemplo runs it into data/; a test checks that the shipped files
// are still what it writes.
#include <cstdio>

#include "engine/modelo.h"
#include "fixtures/archivo_escuela.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("uso: escribe_ejemplo RUTA\n", stderr);
    return 2;
  }
  if (!ReservaModelo()) return 1;
  const bool escrito = fixtures::EscribeEscuela(fixtures::Escuela::Mediana, argv[1]);
  LiberaModelo();
  return escrito ? 0 : 1;
}

// escribe_ejemplo RUTA [ESCUELA]: writes the example school that scripts/run puts in
// the program folder (the medium example school with guard duty for the
// teachers whose lessons leave room for it, its session list built and
// nothing placed yet) as a timetable data file at RUTA, and beside it the
// timetable's settings file (RUTA with the extension ".CFG"): a new
// timetable's settings with the school's hour table, whose half-hour rows
// the default table (whole hours of 60 minutes) would make overlap, its
// timetables over the whole day, and no remembered height of the solution
// frames.
// scripts/ejemplo runs it into data/; a test checks that the shipped files
// are still what it writes.
// With ESCUELA it writes instead that school of the fixtures' catalogue
// (fixtures/catalogo.h): another example school, or a synthetic family such
// as "Sintetica1000Ajustada", for the window and the command-line program.
#include <cstdio>
#include <optional>

#include "engine/modelo.h"
#include "fixtures/archivo_escuela.h"
#include "fixtures/catalogo.h"
#include "fixtures/guardias_escuela.h"

namespace {

// Free periods of the week that give a teacher a guard line: the planner
// who opens the example finds guard duty ready to try the daily cover on.
constexpr int kMinimoLibresGuardia = 6;

// The medium school with its guard lines, added before the session list is
// built so that they are placed like any other line.
fixtures::EscuelaConNombre EjemploConGuardias() {
  fixtures::EscuelaConNombre mediana = *fixtures::EscuelaDelCatalogo("Mediana");
  const auto llena = mediana.llena;
  mediana.llena = [llena] {
    fixtures::DatosEscuela datos = llena();
    fixtures::AnadeLineasGuardia(kMinimoLibresGuardia);
    return datos;
  };
  return mediana;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fputs("uso: escribe_ejemplo RUTA [ESCUELA]\n", stderr);
    return 2;
  }
  const std::optional<fixtures::EscuelaConNombre> escuela =
      argc == 3 ? fixtures::EscuelaDelCatalogo(argv[2]) : EjemploConGuardias();
  if (!escuela) {
    std::fprintf(stderr, "escribe_ejemplo: no hay ninguna escuela llamada %s\n", argv[2]);
    return 2;
  }
  if (!ReservaModelo()) return 1;
  const bool escrito = fixtures::EscribeEscuela(*escuela, argv[1]);
  LiberaModelo();
  return escrito ? 0 : 1;
}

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
#include <fstream>
#include <string>

#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "engine/numerar.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "shell/configuracion.h"
#include "shell/escritura_horario.h"
#include "shell/estado_archivo.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("uso: escribe_ejemplo RUTA\n", stderr);
    return 2;
  }
  if (!ReservaModelo()) return 1;
  LeerConfiguracion(kConfigDefectos);
  fixtures::LlenaEscuela(fixtures::Escuela::Mediana);
  const bool sesiones = fixtures::ConstruyeSesiones();
  const std::string bytes = sesiones ? ComponeArchivoHorario() : std::string();
  LiberaArraysNumerar();
  LiberaModelo();
  if (bytes.empty()) return 1;
  std::ofstream salida(argv[1], std::ios::binary | std::ios::trunc);
  salida.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!salida.good()) return 1;
  CopiaTexto(gArchivoActual, argv[1]);
  // No remembered height of the solutions: the window gives them half. No
  // data folder of the machine that wrote it. The timetables show every
  // hour of the school's day, as after its hours were set.
  gAltoPanelSol = gAltoPanelSolUsuario = 0;
  CopiaTexto(gCarpetaDatos, "");
  for (TFormatoHorario& formato : gFormatosHorario) formato.HoraHasta = gHorasDia;
  return SalvarConfiguracion(kConfigHorario) ? 0 : 1;
}

#pragma once
// A school whose pre-generation checks find errors, for the tests of a
// generation they refuse: the small school with VAL in the group's own room,
// where REL is taught at the same time by another teacher, so that the
// checks warn of each group's pair at its VAL line.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/anillos.h"
#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "fixtures/escuelas.h"
#include "shell/archivos/archivo_horario.h"

namespace escuela_con_avisos {

inline constexpr int kGrupos = 4, kMaterias = 13, kRel = 11, kVal = 12;

// Writes that school as a copy at ruta (the open timetable keeps its name).
inline void Escribe(const std::filesystem::path& ruta) {
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  for (int g = 0; g < kGrupos; ++g)
    CopiaTexto(gLineas[g * kMaterias + kVal].AULA[0], gLineas[g * kMaterias + kRel].AULA[0]);
  EXPECT_EQ(SalvarArchivoHorario(ruta.c_str()), 1);
}

// Sessions of real lines that are placed.
inline int Colocadas() {
  int colocadas = 0;
  for (int s = 0; s <= gUltimaSesion; ++s) colocadas += EsMiembroReal(gSesiones[s]) && gSesiones[s].posicion >= 0;
  return colocadas;
}

}  // namespace escuela_con_avisos

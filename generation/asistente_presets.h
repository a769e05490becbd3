// What each strength choice of the generation wizard sets in the generation
// dialog, and the weight set it selects in "confgen.DBF".
//
// Guarantees: BuscaOAnadePesos leaves the table on the first row, in table
// order, whose five weights equal the preset's, or appends such a row (with
// the preset's description) and posts it; it never changes another row.
// Expects: the weights table open. Texts are UTF-8 here; the table gets
// CP1252.
#pragma once

#include <array>

#include "generation/ajustes.h"
#include "generation/formgenerar.h"

namespace platform::dbase {
class Table;
}

struct PresetAsistente {
  bool condicionesNo;  // weighting, alternation, contiguity, preferences and prohibitions set to No
  int minutosPorSesion;
  int segundosParada;
  int potencia;
  bool avanzada;
  std::array<int, kNumPesosGen> pesos;  // gaps, prohibitions, preferences, weighting, alternation
  const char* descripcion;              // of the weight set
};

const PresetAsistente& Preset(EleccionAsistente::Fuerza fuerza);

// The fields of a weight set, in the order of gPesosGen.
inline constexpr std::array<const char*, kNumPesosGen> kCamposPesos{"HUECOS", "PROHIB", "PREFER", "PONDER", "ALTER"};

// 1 when the table stands on a row with those weights, 0 when none could be
// appended (the table refused it).
int BuscaOAnadePesos(platform::dbase::Table& tabla, const PresetAsistente& preset);

// The weights of "Mejorar" that the planner sets: which of PesosMejorar
// (mejorar.h) may change, their range, their names on palvex-generar's
// command line and their labels in the generation dialog, as one table that
// the dialog, the command and the settings files all walk.
//
// Guarantees: gPesosMejorar holds the defaults of PesosMejorar until the
// planner or a settings file changes it, and what they set is within
// 0..kMaxPesoMejorar. The hard gap limits' weight is no wish of the planner
// and is not in the table: it stays at its default.
// Everything runs on the GUI thread, or in a command without windows.
#pragma once

#include <array>
#include <string_view>

#include "generation/mejorar.h"

// A weight of 0 leaves that figure out of the sum; 100 puts one unit of it
// above ten gaps at the defaults.
inline constexpr int kMaxPesoMejorar = 100;

struct PesoEditable {
  std::string_view nombre;  // on the command line: --pesos nombre=N
  const char* objeto;       // objectName of its spin box; its label's is "L" + it
  const char* etiqueta;     // the label's Spanish text, CP1252
  int PesosMejorar::*campo;
};

inline constexpr int kNumPesosEditables = 9;
extern const std::array<PesoEditable, kNumPesosEditables> kPesosEditables;

// The planner's weights: the dialog's Mejorar and the settings files use them.
extern PesosMejorar gPesosMejorar;

// The weight of every entry of the table brought into 0..kMaxPesoMejorar.
PesosMejorar PesosMejorarAcotados(PesosMejorar pesos);

// The entry of the table named so, or null.
const PesoEditable* PesoEditableLlamado(std::string_view nombre);

// The settings of "Mejorar" that the planner keeps: its time limit and its
// weights. Which of PesosMejorar (mejorar.h) may change, their range, their
// names on palvex-generar's command line and their labels in the generation
// dialog are one table that the dialog, the command and the settings files
// all walk.
//
// Guarantees: gPesosMejorar holds the defaults of PesosMejorar, and
// gSegundosMejorar kSegundosMejorarInicial, until the planner or a settings
// file changes them; what they set is within 0..kMaxPesoMejorar and
// kSegundosMejorarMin..kSegundosMejorarMax. The hard gap limits' weight is no wish of the planner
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

// The time limit of the dialog's Mejorar in seconds, kept with the weights;
// the dialog keeps it within these bounds.
inline constexpr int kSegundosMejorarInicial = 60;
inline constexpr int kSegundosMejorarMin = 1, kSegundosMejorarMax = 3600;
extern int gSegundosMejorar;

// The weight of every entry of the table brought into 0..kMaxPesoMejorar.
PesosMejorar PesosMejorarAcotados(PesosMejorar pesos);

// The entry of the table named so, or null.
const PesoEditable* PesoEditableLlamado(std::string_view nombre);

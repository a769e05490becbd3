// What each strength choice of the generation wizard sets in the generation
// dialog, the weight set it selects in "confgen.DBF" (formpesos.h finds or
// adds it), and whether the end-game follows its run. Plain data, without Qt, so that the headless protocol of the
// tests and benchmarks applies the same presets as the dialog.
// Texts are CP1252, as the weights table stores them (the library compiles
// its literals so).
#pragma once

#include <array>

#include "generation/ajustes.h"

// The wizard's strength choice and its "Mostrar cambios." box.
struct EleccionAsistente {
  enum class Fuerza { Prueba, Media1, Media2, Alta };
  Fuerza fuerza = Fuerza::Media1;
  bool mostrarCambios = false;
  // "Mejorar el horario al terminar.": a run that ends with every session
  // placed goes on with the improvement search (mejorar.h).
  bool mejorarAlFinal = false;
};

struct PresetAsistente {
  bool condicionesNo;  // weighting, alternation, contiguity, preferences and prohibitions set to No
  int minutosPorSesion;
  int segundosParada;
  int potencia;
  bool avanzada;
  std::array<int, kNumPesosGen> pesos;  // gaps, prohibitions, preferences, weighting, alternation
  const char* descripcion;              // of the weight set
  // A placing run of this choice that ends with sessions unplaced goes on
  // with the end-game ("Completar", completar.h), the last step of the
  // planner's protocol; the quick test only looks for incompatibilities.
  bool completarAlFinal;
};

const PresetAsistente& Preset(EleccionAsistente::Fuerza fuerza);

// The fields of a weight set, in the order of gPesosGen.
inline constexpr std::array<const char*, kNumPesosGen> kCamposPesos{"HUECOS", "PROHIB", "PREFER", "PONDER", "ALTER"};

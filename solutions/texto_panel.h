// Writing a free text from the session panel's "Texto libre" page.
//
// Lines are cut to what the record holds: lines 1 to 4 to 25 characters,
// line 5 to 24 (its last byte keeps the time frame). A box that names no
// teacher, group or room refuses the whole write with a message. GUI thread.
#pragma once

#include <array>
#include <string>

#include "engine/registros.h"

struct TextoPanel {
  std::array<std::string, kLineasTextoLibre> lineas;  // CP1252
  std::string prof, grup, aula;                       // abbreviations
  int marco = 0;
};

// Longest text line k (0-based) can hold.
int LongitudLineaTexto(int k);

// Writes record t at slot q from the panel's boxes; with all three entity
// boxes empty the record is cleared instead. false (after "SProfDesc",
// "SGrupDesc" or "SAulaDesc") leaves the record as it was.
bool EscribeTextoLibre(int t, int q, const TextoPanel& panel);

// What a command of several moves must be able to undo: where every ring
// stood, with the teachers, chosen rooms and flags of its members, and the
// teacher-allocation counters, taken once before the first move.
//
// FotoColocacion::Repone puts back exactly what the photo holds: every ring
// whose members moved or changed teacher or chosen room since is taken off
// and placed again at the slot it had (-1: left unplaced), with the fields
// and flags it had. Rings the command never touched stay where they are.
//
// Guarantees: nothing is changed by taking the photo; after Repone the
// placements, flags and counters are those of the photo, provided the
// session list was not rebuilt in between. Expects: an allocated engine
// model. Qt-free; GUI thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/registros.h"

class FotoColocacion {
 public:
  FotoColocacion();
  // Everything back as the photo holds it. -1 when every ring was placed
  // again, else the first ring that could not be.
  int Repone() const;
  // The ring slot the photo holds for s's ring, -1 when it was unplaced.
  int RanuraDe(int s) const;
  // A ring moved by the command keeps its fixed and marked state: its
  // members take the flags of the photo, the transient bit cleared.
  void DevuelveBanderas(int s) const;

 private:
  struct Miembro {
    int posicion;
    std::uint8_t flags;
    int profe, profeElegido, aulaElegida;
  };
  bool Cambiado(int anillo) const;
  std::vector<Miembro> miembros_;
  std::vector<std::array<std::uint8_t, kColumnasAsigProf>> cuentas_;
};

// The slot of the first member of s's ring while it is placed, else -1.
int RanuraAnillo(int s);

// "MAT 1A LOPEZ": the subject, group and teacher of s's line.
std::string NombreAnillo(int s);

// Clears the transient bit of every session in use.
void QuitaMarcasDePrueba();

// The gathering of a ring's holes at one slot: the rings in its way there
// (of its groups, and of its teachers as the caller lists them) move out,
// each into a slot of its own, so that the ring finds the slot free.
//
// Every ring of the slot goes first where it meets nothing (mostly a hole
// of its class). Those that find none may stay out, while they hold
// together no more sessions than the caller allows: they are the next links
// of the caller's chain. When they hold more and chains may be longer, each
// of them in turn may go where exactly one other ring is in its way, a ring
// this gathering has not moved yet, which goes on the same way (neither to
// the slot it leaves nor to the slot being emptied): an ejection chain of
// single rings, found depth first, the shorter chains before the longer. A
// hole of the class held by a teacher's other lesson, or a class's hole
// reached through its own lessons, one moving into the next one's slot, so
// opens without a free slot of the ring's own.
//
// Every ring goes only where the engine's evaluation (evaluacion.h) at the
// levels given finds its slot free and it may start there at all, so a
// gathering breaks no rule the evaluation keeps; fixed rings are never
// moved (the evaluation lists none as in the way). What it moved stays so
// until Deshaz, which puts every ring back at the slot it left with the
// choices it had there.
//
// Draws: one random start among a ring's candidate slots each time a ring
// is tried at a chain's length, from the search's own source; with chains
// of one link, one per ring, and it stops at the first ring past what may
// stay out.
//
// Expects: the rings gathered, the generator's tables installed, the GUI
// thread, and nothing else moving rings between Reune and Deshaz.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "generation/anillos_horario.h"
#include "generation/azar.h"

class ReunionHuecos {
 public:
  // anillos, azar and niveles (the four condition levels of the
  // evaluation) must outlive this object. eslabones: the links a chain
  // may have at most; 1 puts each ring only where it meets nothing.
  ReunionHuecos(const AnillosHorario& anillos, FuenteAzar& azar, const std::int8_t* niveles, int eslabones);

  // Takes the rings listed out of slot ranura and puts each into a slot of
  // its own. Those that find none stay out while they hold, together, at
  // most sesionesFuera sessions; false at the first past that (what it
  // moved stays until Deshaz).
  bool Reune(const std::vector<int>& anillos, int ranura, int sesionesFuera = 0);
  // The rings moved since the last Reune began (pushed ones too), and the
  // slots they left.
  const AnillosMovidos& Movidos() const { return movidos_; }
  // Rings the last Reune pushed out of the way of the rings it moved.
  std::size_t Empujados() const { return movidos_.size() - sacados_; }
  // The rings the last Reune left out, in Movidos() too.
  const std::vector<int>& Fuera() const { return fuera_; }
  // Every ring moved back where it was, with its choices there.
  void Deshaz();

 private:
  // The scratch of one link of a chain: candidate slots, and the slots
  // where one ring is in the way.
  struct Eslabon {
    std::vector<int> candidatos, conUno;
  };

  bool ColocaSueltos(int& sesionesFuera);
  bool ColocaEnCadena(int& sesionesFuera);
  bool Coloca(int j, int origen, int eslabones);
  bool ColocaEnHueco(int j, int origen, std::vector<int>& candidatos, std::vector<int>* conUno);
  bool Empuja(int j, int s, int eslabones);
  bool Movido(int j) const;
  int Origen(int j) const;

  const AnillosHorario& anillos_;
  FuenteAzar& azar_;
  const std::int8_t* niveles_;
  int eslabones_;
  int ranura_ = -1;  // the slot being emptied
  std::size_t sacados_ = 0;  // the first entries of movidos_: the rings taken out of the slot
  AnillosMovidos movidos_;
  std::vector<int> fuera_;
  std::vector<Eslabon> eslabon_;  // by links left, from 1
  std::vector<int> lista_;
};

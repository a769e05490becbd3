// The gathering of a ring's holes at one slot: the rings in the way of its
// groups there move out, each into a slot of its own, so that the groups
// are all free together at that slot.
//
// A ring of the slot goes first where it meets nothing (mostly a hole of its
// class). When it has no such slot and the chains may be two links long,
// it may go where exactly one other ring is in its way, a ring this
// gathering has not moved and that has a free slot of its own elsewhere
// (neither the slot it leaves nor the slot being emptied): that ring is
// pushed there first. A hole of the class held by a teacher's other lesson
// is so opened without a hole of the teacher's in common.
//
// Every ring goes only where the engine's evaluation (evaluacion.h) at the
// levels given finds its slot free and it may start there at all, so a
// gathering breaks no rule the evaluation keeps; fixed rings are never
// moved (the evaluation lists none as in the way). What it moved stays so
// until Deshaz, which puts every ring back at the slot it left with the
// choices it had there.
//
// Draws: one random start among a ring's candidate slots for each ring it
// places or pushes, from the search's own source; a ring with a free slot
// is placed exactly as with chains of one link.
//
// Expects: the rings gathered, the generator's tables installed, the GUI
// thread, and nothing else moving rings between Reune and Deshaz.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "generation/anillos_horario.h"
#include "generation/azar.h"

// How long the chains a gathering makes may be.
enum class EslabonesReunion {
  Uno,  // each ring into a slot where it meets nothing
  Dos,  // or where one ring is in its way that has such a slot
};

class ReunionHuecos {
 public:
  // anillos, azar and niveles (the four condition levels of the
  // evaluation) must outlive this object.
  ReunionHuecos(const AnillosHorario& anillos, FuenteAzar& azar, const std::int8_t* niveles,
                EslabonesReunion eslabones);

  // Takes the rings listed out of slot ranura and puts each into a slot of
  // its own; false at the first that finds none (what it moved stays until
  // Deshaz).
  bool Reune(const std::vector<int>& anillos, int ranura);
  // The rings moved since the last Reune began (pushed ones too), and the
  // slots they left.
  const AnillosMovidos& Movidos() const { return movidos_; }
  // Rings the last Reune pushed out of the way of the rings it moved.
  std::size_t Empujados() const { return movidos_.size() - sacados_; }
  // Every ring moved back where it was, with its choices there.
  void Deshaz();

 private:
  bool ColocaEnHueco(int j, int origen, std::vector<int>& candidatos, std::vector<int>* conUno);
  bool ColocaEmpujando(int j);
  bool Empuja(int j, int s);
  bool Movido(int j) const;

  const AnillosHorario& anillos_;
  FuenteAzar& azar_;
  const std::int8_t* niveles_;
  EslabonesReunion eslabones_;
  int ranura_ = -1;  // the slot being emptied
  std::size_t sacados_ = 0;  // the first entries of movidos_: the rings taken out of the slot
  AnillosMovidos movidos_;
  std::vector<int> lista_, candidatos_, candidatosEmpujado_, conUno_;
};

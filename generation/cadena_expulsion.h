// An ejection chain for one unplaced ring whose every slot is held: the
// ring goes where one ring is in its way, that ring goes on to a slot where
// one other ring is in its way, and so on, until the last ring moved finds
// a free slot. A lesson whose teacher and day leave it one slot, held by a
// lesson of its class that has no free slot of its own either, goes in only
// so.
//
// The chain is searched depth first, up to a bound of placed rings moved.
// At each link a free slot is taken first; else the ring goes to a slot
// where at most `bloqueadores` movable rings are in its way (one, in the
// end-game: a chain proper), those go on the same way, each by a chain of
// its own, and the cheapest exits are tried first (fewest sessions in the
// way, the earliest candidate on a tie), at most `anchura` of them, so that
// a chain that does not close costs a bounded number of evaluations. No
// draw is made: the same timetable gives the same chain.
//
// Every link is judged by the engine's own evaluation (evaluacion.h) at the
// levels given, so a chain breaks no rule the evaluation keeps (clashes,
// prohibited cells, teachers' and rooms' availability, the day rule, the
// daily maximum); fixed rings are never moved (the evaluation lists none as
// in the way). A ring moved once is not moved again by the same chain, nor
// sent where the caller's tabu says it may not go. A chain that does not
// end in a free slot is undone whole: every ring goes back to the slot it
// left with the rooms and teachers it had chosen there.
//
// Expects: the rings gathered, the generator's tables installed, the GUI
// thread, and nothing else moving rings during Coloca.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "generation/anillos_horario.h"

class CadenaExpulsion {
 public:
  // Whether ring j may not go to slot s (the caller's tabu).
  using Tabu = std::function<bool(int j, int s)>;

  // Rings in the way a link may move at most.
  static constexpr int kMaxBloqueadores = 3;

  struct Limites {
    int anillos = 3;       // placed rings a chain may move at most
    int anchura = 4;       // exits tried at each link, the cheapest first
    int bloqueadores = 1;  // rings in the way at one link (up to kMaxBloqueadores)
  };

  // anillos and niveles (the four condition levels of the evaluation) must
  // outlive this object.
  CadenaExpulsion(const AnillosHorario& anillos, const std::int8_t* niveles, const Limites& limites);

  // Places unplaced ring k by a chain. True when k and every ring the chain
  // moved are placed; false leaves the timetable as it was.
  bool Coloca(int k, const Tabu& tabu);
  // After a chain that closed: the rings it moved and the slots they left.
  const AnillosMovidos& Movidos() const { return movidos_; }

 private:
  // A slot of a link where a few rings are in the way, and what moving them
  // costs: the sessions they hold.
  struct Salida {
    int ranura, coste;
    int bloqueadores[kMaxBloqueadores];
    int cuantos;
  };
  // The scratch of one link: candidate slots and exits.
  struct Eslabon {
    std::vector<int> candidatos;
    std::vector<Salida> salidas;
  };

  bool Enlaza(int j, int origen);
  bool EnHueco(int j, int origen, Eslabon& eslabon);
  bool Empuja(int j, const Salida& salida);
  void Deshaz(std::size_t marca);
  bool Movible(int x) const;
  bool Movido(int j) const;

  const AnillosHorario& anillos_;
  const std::int8_t* niveles_;
  Limites limites_;
  int anillo_ = -1;  // the ring the chain places
  const Tabu* tabu_ = nullptr;
  AnillosMovidos movidos_;
  std::vector<Eslabon> eslabones_;  // by depth of the link
  std::size_t nivel_ = 0;
};

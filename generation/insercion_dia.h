// A move of the improvement search within one day: a ring goes to another
// start of its day, and the rings that its groups and teachers hold between
// its old and its new place slide over by its length into the place it left,
// as a lesson taken from the end of a day into a gap pushes the lessons
// after the gap on. A swap between two periods (IntercambioKempe) needs what
// stands at both to fit the other's place; this move turns three or more
// periods, so that a lesson of two hours can shift by one with a lesson of
// one hour taken round it.
//
// The rings that slide are gathered as a closure: those of the moving ring's
// groups and teachers in the interval, then those of their groups and
// teachers there, and so on. A fixed ring among them, one that reaches out
// of the interval or more than kMaxAnillosKempe of them refuse the move
// before anything moves. Every ring then goes back in only where the
// engine's evaluation (evaluacion.h), at the levels given, finds its new slot
// free and it may start there at all; when one is not, every ring goes back
// where it was. So a move leaves nothing out, breaks no rule the evaluation
// keeps and never moves a fixed ring.
//
// Expects what AnillosHorario expects.
#pragma once

#include <cstdint>
#include <vector>

#include "generation/anillos_horario.h"

class InsercionDia {
 public:
  // niveles: the four condition levels of the evaluation. Both must outlive
  // this object.
  InsercionDia(const AnillosHorario& anillos, const std::int8_t* niveles);

  // Moves ring b to ring slot destino of the same day, the rings in between
  // sliding over. NoCierra: another day, a fixed ring or one across the
  // interval's edge; Larga: too many rings; Rechazado: a ring could not take
  // its new slot.
  FinIntercambio Inserta(int b, int destino);
  // After Hecho: takes the move back; the timetable is as before it.
  void Deshaz();

 private:
  struct Tramo {
    int desde, hasta;  // half-slots of the week a ring's real members cover
  };
  Tramo Extension(int k) const;
  FinIntercambio Reune(int b, Tramo intervalo);

  const AnillosHorario& anillos_;
  const std::int8_t* niveles_;
  std::vector<int> reunidos_;  // b, then the rings that slide
  std::vector<int> candidatos_, lista_;
  AnillosMovidos movidos_;
};

// Evaluating a ring's candidate slots ahead, on several threads.
//
// The search (coloca.cpp) tries a ring's candidate slots in order and acts on
// the first that suits it. Evaluating a slot reads the grids and the model
// and writes the evaluating thread's own scratch; the only model data it
// writes are the chosen rooms of the ring's members, and it notes an
// incidence for a member whose teacher is still to choose. For a ring with
// neither (EvaluacionSinEfectos), the evaluation of one slot does not depend
// on the evaluations before it, and the slots after the one in hand can be
// evaluated ahead on other threads while the search reads the answers in
// order. What an evaluation does besides its answer (counting itself,
// pumping the dialog's events) is done when the search reads the answer, on
// the GUI thread and in order, so the search runs exactly as it does on one
// thread: same answers, same count, same pumps.
//
// Nothing may change the grids or the model while slots are evaluated ahead:
// the search calls Detiene before it places or moves a ring. Other rings are
// evaluated on the GUI thread, as before.
//
// Expects: the GUI thread; one EvaluacionAdelantada alive at a time (the
// search's recursion stops one before it goes deeper).
#pragma once

#include <cstdint>

#include "generation/evaluacion.h"

// Threads that evaluate slots, the GUI thread included; 1 evaluates nothing
// ahead. The generation entry sets it from the settings.
extern int gHilosBusqueda;
inline constexpr int kMaxHilosBusqueda = 16;

// The threads a value read from the settings stands for: 1 when it is
// missing or not a number in 1..kMaxHilosBusqueda.
int HilosBusquedaDe(const char* texto);

// The least members of a ring whose slots are evaluated ahead: a smaller
// ring's slots take less time than handing them to another thread. Tests
// lower it to reach the small schools' rings.
inline constexpr int kMiembrosParaAdelantar = 8;
extern int gMiembrosParaAdelantar;
// Set by tests: slots are evaluated ahead whether or not it has paid lately.
extern bool gAdelantarSiempre;

class EvaluacionAdelantada {
 public:
  // The evaluations of ring sesion at candidatos[0 .. total - 1] (-1 for a
  // slot taken out) at the given levels and reach.
  EvaluacionAdelantada(int sesion, const int* candidatos, int total, std::int8_t ponderacion,
                       std::int8_t alternancia, std::int8_t contiguidad, std::int8_t preferencias,
                       Alcance alcance);
  ~EvaluacionAdelantada();
  EvaluacionAdelantada(const EvaluacionAdelantada&) = delete;
  EvaluacionAdelantada& operator=(const EvaluacionAdelantada&) = delete;

  // EvaluaCasilla(sesion, candidatos[c], levels, lista, reach), with its
  // effects, taken from an evaluation made ahead when there is one.
  int Evalua(int c, int* lista);
  // Waits for the evaluations under way and makes no more ahead until the
  // next Evalua.
  void Detiene();

 private:
  bool ConvieneAdelantar(int c, int obreros);
  // Hands candidates c .. total - 1 to the threads.
  void Adelanta(int c, int obreros);
  // The answer of candidate c, evaluated ahead, with its effects.
  int LeeRespuesta(int c, int* lista);

  int sesion_;
  const int* candidatos_;
  int total_;
  std::int8_t niveles_[4];
  Alcance alcance_;
  bool enCurso_ = false;  // evaluations ahead were started and not stopped
  int desde_ = 0;         // the first candidate they cover
  int leidas_ = 0;        // answers the search read of them
  bool descartada_ = false;  // the ring was found unfit to hand out
};

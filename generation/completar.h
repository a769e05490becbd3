// The end-game search ("Completar"): places the rings that the run loops
// left unplaced by moving placed ones.
//
// The run loops place rings one at a time and give up on a ring that the
// depth-limited search cannot fit; on a tight school a few rings stay out
// however often they run. The end-game works on the whole timetable at once.
// Each step takes an unplaced ring (most often the one ejected last) and
//   1. tries the displacement search of coloca.h at a small depth and,
//      with the last few sessions out, an ejection chain of single rings,
//      each moved into the next one's slot and the last into a free one
//      (cadena_expulsion.h), which reaches further than that search at
//      little cost;
//   2. else, when its groups have a hole in common where it cannot go,
//      and at its other slots more rings in the way than the displacement
//      search moves, swaps the whole timetable of those groups at the hole
//      and at one of those slots (for a block of options across a year, two periods of the
//      year), which takes the hole there, and tries again. The displacement
//      search moves at most a few rings, fewer than the lessons of a year's
//      classes at one period, and an exchange that follows the teachers
//      too reaches most of the school; the swap follows the groups only and
//      checks the teachers and rooms; the rings of other groups it meets
//      there are taken out while they hold fewer sessions than the ring. A
//      swap that does not let the ring in is taken back;
//   3. else, when at one of its slots its groups and teachers are held by
//      more rings than the displacement search moves, puts each of those
//      rings into a free slot of its own (a hole of its class, mostly),
//      which gathers the holes of the ring's groups there, and tries again;
//      the rings that find no slot stay out while they hold fewer sessions
//      than the ring. Taken back when the ring does not go in;
//   4. else moves a ring in its way to another slot together with its Kempe
//      chain (the rings in the way there move back to where it was, and so
//      on), which leaves nothing out, and tries again when that left fewer
//      rings in its way at the slot it was aimed at;
//   5. else forces the ring into the slot whose blockers are fewest and least
//      recently moved and ejects them: they are the next to place, so the
//      moves form ejection chains. A ring that meets more blockers than the
//      evaluation lists (a block of options across a year) first has the
//      groups and teachers it needs freed at the cheapest slot. A ring
//      whose cheapest slot would eject a ring of its own line, with a
//      teacher who has conditions on the week, first has one of that
//      teacher's days emptied, when that lets the displacement search place
//      it: the slots left to it are on days its line holds already.
// A tabu list keeps an ejected ring from going straight back to the slot it
// left. When the chain stalls or strays far from the best state of the
// current attempt the search goes back to that state, and after a few such
// restarts without a gain it starts a new attempt from the best state of
// the run, shaken: a few unplaced rings, drawn at random, each forced into a
// slot drawn at random. A shaken best state keeps what the run has gained,
// where starting again from the timetable it was given would spend seconds
// regaining it; only a best state whose unplaced rings can be forced
// nowhere (a dead end) sends the new attempt back to that timetable.
// When every unplaced ring is stuck from every state the chain reaches, what
// holds them is mostly a teacher's week (a cap on the days taught), which no
// move at one slot changes: the search then empties one day of a teacher of
// a stuck ring who has conditions on the week, in the run's best state, both
// drawn at random, tries the ring there at once and goes on. It ends before
// its bound only when no such teacher has a movable ring placed.
//
// Guarantees:
// - Every slot is judged by the engine's own evaluation (evaluacion.h) at the
//   loosest condition levels the settings allow (the "Hasta" levels, the
//   minimum-sessions level 0), so the end-game breaks no rule that the run
//   loops would not: no clash of group, teacher or room, no prohibited cell,
//   connections placed together, day alternation and daily maximum as the
//   settings keep them, only the rooms a line allows. A fixed ring is never
//   moved (the evaluation refuses to displace one, and the exchanges and
//   the freeing of slots never take one).
// - The run is decided by its seed, its options and the timetable it starts
//   from: the time limit and Parar may end it sooner, but never change a step.
//   Machine speed and load change only how far it gets in the time given.
// - It keeps the best state seen (fewest unplaced sessions) and leaves the
//   timetable in that state when it ends, with no trial mark left on any
//   session. A free slot that keeps the strictest conditions is taken before
//   any other, so the soft conditions suffer no more than placing needs.
// - It allocates at its start and per step, never per evaluation.
//
// Expects: an allocated model with its session list built (as after any run
// loop), the generator's tables installed, the GUI thread. It reads the run
// state (ajustes.h): Parar (gEstadoGeneracion == kParar, set from the
// dialog's event pump) ends it; it sets gEstadoGeneracion to kEnMarcha when it
// starts and leaves it so unless stopped.
#pragma once

#include <cstdint>
#include <functional>

struct OpcionesCompletar {
  std::uint64_t semilla = 1;
  // Wall-clock bound in milliseconds of RelojGeneracion (azar.h); 0: none.
  std::int64_t limiteMs = 60000;
  // Bound in steps (one ring placed or forced); 0: none. Tests use it to
  // end a run at the same point on every machine.
  long long limitePasos = 0;
  // Depth of the displacement search tried before a ring is forced in
  // (coloca.h's depths 0 .. profundidad - 1); 0 forces at once.
  int profundidad = 2;
  // Steps without a gain before the chain goes back to its attempt's best
  // state; 0: the run's own bound, from the number of rings. Tests set a
  // small one to reach restarts and new attempts in a few steps.
  long long pasosSinMejora = 0;
  // Placed rings an ejection chain for one of the last few sessions may move
  // (cadena_expulsion.h); 0 tries none (tests use it to show what the chain
  // adds).
  int eslabonesCadena = 3;
  // Links the chains of a gathering of a ring's holes may have
  // (reunion_huecos.h): 1 puts each ring in the way only into a free slot,
  // which on the block schools places more in the time than longer chains
  // do; 0 gathers no holes at all (tests use it to show what gathering adds).
  int eslabonesReunion = 1;
};

// What one kind of move cost over a run: how often it was tried, the slot
// evaluations it made and the time it took.
struct CifrasMovimiento {
  long long veces = 0;
  long long evaluaciones = 0;
  std::int64_t microsegundos = 0;

  CifrasMovimiento& operator+=(const CifrasMovimiento& otra) {
    veces += otra.veces;
    evaluaciones += otra.evaluaciones;
    microsegundos += otra.microsegundos;
    return *this;
  }
};

// What the end-game reports as it goes and at its end.
struct ProgresoCompletar {
  int sesiones = 0;         // sessions of real lines
  int sinColocarInicio = 0; // unplaced sessions when it started
  int sinColocar = 0;       // unplaced sessions now
  int mejor = 0;            // fewest unplaced sessions seen
  int cadena = 0;           // length of the current ejection chain
  int reinicios = 0;        // restarts from the best state
  int intentos = 1;         // attempts: the first from the timetable given, the others from the best shaken
  long long intercambios = 0;  // exchanges of rings between two slots
  // Exchanges given up: their Kempe chain grew past its bound, or a ring of
  // it could not take its new slot (a room, a prohibition, the day rule).
  long long cadenasLargas = 0, intercambiosFallidos = 0;
  // Swaps of two periods of the groups in a ring's way: made, given up on
  // their bound, refused (a teacher, a room, a prohibition, the day rule).
  long long cambiosPeriodos = 0, cambiosPeriodosLargos = 0, cambiosPeriodosFallidos = 0;
  // Gatherings of a ring's groups' holes: rings placed by one, and tries
  // given up because a ring in the way had no free slot of its own.
  long long huecosReunidos = 0, huecosSinSitio = 0;
  // Rings those gatherings pushed out of the way of the rings they moved.
  long long huecosEmpujados = 0;
  // Rings placed by an ejection chain that closed in a free slot, and what
  // the chains cost, tried only with the last few sessions out.
  long long cadenasCerradas = 0;
  CifrasMovimiento encadenar;
  // Rings placed by emptying one day of a teacher with conditions on the week.
  long long diasLiberados = 0;
  long long pasos = 0;
  long long evaluaciones = 0;  // slot evaluations of this run
  // Each step's moves: the displacement search, a swap of two periods of the
  // ring's groups, a gathering of their holes, an exchange that opens a slot
  // (each with the search after it), a ring forced in by ejecting others.
  CifrasMovimiento reparar, cambiarPeriodos, reunirHuecos, abrirHueco, forzar, liberarDia;
  std::int64_t ms = 0;         // time since it started
};

enum class FinCompletar {
  Completo,  // every session placed
  Limite,    // the time or step bound ended it
  Parado,    // Parar
  SinAnillos,  // nothing to place, or no ring that can go anywhere nor a teacher's day to empty for one
};

struct ResultadoCompletar {
  FinCompletar fin = FinCompletar::SinAnillos;
  ProgresoCompletar progreso;  // its last figures; sinColocar is the best state's
};

// Called at most once every kMsEntreBombeos (azar.h) and once at the end.
using AvisoCompletar = std::function<void(const ProgresoCompletar&)>;

ResultadoCompletar Completa(const OpcionesCompletar& opciones, const AvisoCompletar& aviso = {});

// The settings a search over the whole timetable runs at, for its life: it
// places, never records combinations nor runs a review, at the
// minimum-sessions level 0. The caller's come back when it ends.
class AjustesBusquedaFinal {
 public:
  AjustesBusquedaFinal();
  ~AjustesBusquedaFinal();
  AjustesBusquedaFinal(const AjustesBusquedaFinal&) = delete;
  AjustesBusquedaFinal& operator=(const AjustesBusquedaFinal&) = delete;

 private:
  int avanzada_, modoPoner_, repaso_;
  std::int8_t minimo_;
};

// The Spanish name of an end, for summaries ("completo", "límite", ...), CP1252.
const char* NombreFinCompletar(FinCompletar fin);

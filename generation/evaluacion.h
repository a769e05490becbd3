// Whether a ring can go to a candidate slot, and which rings must move away.
//
// EvaluaCasilla never changes the occupancy grids. It writes only the caller's
// displacement list, the scratch tables (tablas_generador.h, gAlumnosAnillo),
// the chosen room of ring members picked among alternatives and, for a '*'
// teacher never chosen, one incidence row per line through the dialog; inside a
// search scope (engine/ambito.h) also what it keeps there: the rings it walked,
// the days and codes it found, the rooms it took. It lets the dialog pump
// events (throttled, azar.h) and allocates nothing once the rooms each line's
// abbreviations match are known (aulas.h). Every session, ring link, entity and
// cell index read from data is checked against its array; a slot outside the
// used week is impossible.
#pragma once

#include <atomic>
#include <cstdint>

inline constexpr int kMaxDesplazados = 20;       // entries of a displacement list
inline constexpr int kMaxAnillosDesplazar = 10;  // rings a slot may displace at most

// Codes of RecogeConflictos besides the count of listed rings.
inline constexpr int kEquivalenteYaAhi = 31;
inline constexpr int kFueraDeBanda = 32;
inline constexpr int kBloqueada = 33;
inline constexpr int kMaximoDiario = 34;
inline constexpr int kSinAula = 35;
inline constexpr int kProfeSinElegir = 36;
// Result of EvaluaCasilla when the slot is impossible.
inline constexpr int kImposible = 11;

// Current level of the minimum-sessions test (the search's loop sets it).
extern std::int8_t gNivelMinimoActual;

// Calls of EvaluaCasilla since the process started (or a caller reset it):
// the measure of a search's work that benchmarks and golden results keep.
extern long long gEvaluacionesCasilla;

// True when evaluating ring sesion writes nothing but the evaluating
// thread's scratch: no real member has a room to choose or a chosen room left
// over, and none has a teacher still to choose (which would note an
// incidence). Then an evaluation depends on no evaluation before it, and
// what it finds after the first ring to displace changes nothing but its
// answer.
bool EvaluacionSinEfectos(int sesion);

// What an evaluation made ahead of the search (adelanto.h), of a ring
// EvaluacionSinEfectos accepts, leaves for the GUI thread to do, in order,
// when the search reads its answer.
struct EfectosDiferidos {
  bool bombea = false;  // it reached the event pump (MuestraMemoria)
  // Set when nobody will read the answer: the evaluation may stop early.
  const std::atomic<bool>* abandonada = nullptr;
};
// While set on a thread, EvaluaCasilla there neither counts itself nor
// pumps events: it leaves that in *efectos. Null restores them.
void DifiereEfectos(EfectosDiferidos* efectos);

// How much of a slot's conflicts an evaluation must find.
enum class Alcance {
  Completo,   // every ring to displace, as the search needs to move them
  SoloLibre,  // only whether the slot is free (the search's deepest level):
              // for a ring EvaluacionSinEfectos accepts, the evaluation stops
              // at the first ring to displace and answers with the rings
              // listed so far (1 or more)
};

// Gives a thread other than the GUI thread the scratch an evaluation needs,
// sized for the model as it is, and drops what the thread kept that the GUI
// thread has dropped since. Called before each batch the thread evaluates.
void PreparaHiloEvaluacion();

// kImposible, or the number of rings to displace (0..9), listed in lista.
int EvaluaCasilla(int sesion, int s, std::int8_t ponderacion, std::int8_t alternancia,
                  std::int8_t contiguidad, std::int8_t preferencias, int* lista,
                  Alcance alcance = Alcance::Completo);

// The conflicts of ring member q at ring slot s, added to lista: the count of
// listed rings, or one of the codes above.
int RecogeConflictos(int q, int s, int* lista, int preferencias);

// 1 when the ring of sesion was added to lista; 0 when it was there already,
// the list is full or the session is not one.
int AnadeConflicto(int* lista, int sesion);

// 1 when q's room is a choice among alternatives (the usage of the candidate
// rooms is then filled in gUsoAulas), else 0.
int CuentaUsoAulas(int q);
// The same, given the line's chosen room as AulaElegidaDeLaLinea (aulas.h)
// finds it.
int CuentaUsoAulasConElegida(int q, int elegida);

// The day on which q's teacher has the fewest occupied half-slots (the
// lowest such day; 0 without a teacher).
int DiaMenosOcupado(int q);

// 1 when every member of ring a has a member of ring b with the same line and
// length, or a == b; 0 when either is negative.
int AnillosEquivalentes(int a, int b);

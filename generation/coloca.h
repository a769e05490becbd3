// The placement search: one ring into the occupancy grids, displacing others.
//
// Coloca tries the ring once per combination of condition levels, from the
// strictest to the loosest (weighting outermost, then alternation,
// contiguity, preferences, the minimum-sessions level, and the depth 0 ..
// gPotencia - 1 innermost), and stops at the first try that places it. Each
// try is a depth-limited recursion (Recurre): a node holds up to nine rings
// to place; a slot that needs other rings moved gets a child node with those
// rings, placed again one level deeper. A failed branch is undone exactly:
// every ring it moved goes back to its slot with the rooms and teachers it had
// chosen there. A ring already in the search tree is never displaced again,
// nor is a fixed ring or one placed by the current try (the slot evaluation
// refuses both).
//
// The run state (ajustes.h) is read before every candidate slot, so a stop
// asked for from inside the dialog's event pump unwinds every open branch and
// leaves the grids as before the try; an interrupted search counts as placed
// (gCursorSesion holds kCursorInterrumpido).
//
// Nodes come from a pool and candidate lists from one array per depth, both
// reused from try to try: evaluating a slot allocates nothing. The recursion
// is bounded by gPotencia (at most kMaxPotencia). Everything runs on the GUI
// thread, except that the slots of a large ring may be evaluated ahead on
// other threads (adelanto.h), which the search reads in order.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/ocupacion.h"

inline constexpr int kMaxPotencia = 6;
inline constexpr int kEntradasNodo = 10;
// Bytes counted in gMemoriaBusqueda per node, as the progress display shows.
inline constexpr int kBytesNodo = kEntradasNodo * 20;

struct TNodoBusqueda;

// One ring of a node: where it came from and where this branch put it.
struct TEntradaBusqueda {
  std::int32_t sesion;   // first segment of the ring; -1 = free entry
  std::int32_t origen;   // slot it was taken from; -1 = it was unplaced
  std::int32_t destino;  // slot this branch placed it at; -1 = none yet
  TNodoBusqueda* hijo;   // rings displaced to make room for it
  TNodoBusqueda* padre;  // node that owns this node's entry
};

struct TNodoBusqueda {
  TEntradaBusqueda entradas[kEntradasNodo];
};

// Root of the current try and the depth it was given.
extern TNodoBusqueda* gRaizBusqueda;
extern std::int8_t gProfundidadRaiz;
// Set by EstaEnCadena.
extern int gCicloEncontrado;

// 1 placed, or the search was interrupted; 0 not placed.
int Coloca(int sesion, int origen);
// The search of the current mode for one ring: ColocaAvanzada with
// gGeneracionAvanzada, else Coloca.
int BuscaColocacion(int sesion, int origen);
// 1 when every used entry of nodo was placed, else 0 (a failed entry leaves
// the entries after it untried).
int Recurre(TNodoBusqueda* nodo, int profundidad, std::int8_t ponderacion, std::int8_t alternancia,
            std::int8_t contiguidad, std::int8_t preferencias);

// Sets gCicloEncontrado to 1 when sesion shares a ring with any entry of
// nodo's subtree.
void EstaEnCadena(const TNodoBusqueda* nodo, int sesion);
// Unplaces every ring of the subtree that has a destination, then puts back
// every ring that has an origin, with its saved chosen rooms and teachers,
// and clears its trial mark.
void DeshaceRama(TNodoBusqueda* nodo);
void QuitaRama(TNodoBusqueda* nodo);
void RestauraRama(TNodoBusqueda* nodo);
// Returns the subtree's nodes to the pool.
void LiberaNodo(TNodoBusqueda* nodo);
// Trial mark of every real member of a ring; clearing keeps the user's fixed
// and marked flags.
void MarcaAnillo(int sesion);
void DesmarcaAnillo(int sesion);
// Clears every trial mark (and negative room cell) that tries left behind:
// after a try that placed its ring, the rings it placed stay marked, and a
// caller that goes on moving rings by other means clears them first.
void LimpiaMarcasDePrueba();

// Tries made one after another with nothing else moving rings between them
// (each followed by LimpiaMarcasDePrueba): within its life only the first
// try clears every session and room cell, the others only the rings tried
// before. Coloca opens one for its own tries.
class TandaDeIntentos {
 public:
  TandaDeIntentos();
  ~TandaDeIntentos();
  TandaDeIntentos(const TandaDeIntentos&) = delete;
  TandaDeIntentos& operator=(const TandaDeIntentos&) = delete;
};

// Appends the moves of nodo's subtree to the move log (row kFilaMovimientos
// of gCombinaciones), depth first in entry order, each entry before its
// child's. 1 when they all fit; 0 when the tree holds more moves than the
// log: the log is then left empty, so that no partial (double-booking) list
// can be applied or recorded.
int VuelcaMovimientos(const TNodoBusqueda* nodo);

// What a test may learn of each try of Coloca.
struct IntentoColocacion {
  int sesion;
  std::int8_t ponderacion, alternancia, contiguidad, preferencias, minimo;
  int profundidad;
};
using TrazaColocacion = std::function<void(const IntentoColocacion&)>;

// One try: the ring whose first segment is t.sesion (taken from origen, -1
// when unplaced) searched at t's levels and depth, from a fresh root. The
// level labels are the caller's. With gGeneracionAvanzada the root never
// keeps a placement: each complete one is recorded (GuardaCombinacion) and
// undone, until the table of combinations is full.
enum class ResultadoIntento { Colocada, NoColocada, SinMemoria };
ResultadoIntento IntentaRaiz(int origen, const IntentoColocacion& t);
// Null (the default) records nothing.
void FijaTrazaColocacion(TrazaColocacion traza);

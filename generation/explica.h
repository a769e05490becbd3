// The explanation of a placement made by hand, before it is made.
//
// ExplicaColocacion tells what placing gSesionPoner (or the free text
// gTextoPoner) at one half-slot would do: the conditions it breaks, the
// sessions it must displace, the free texts it removes, and whether it
// cannot be made at all. The messages go to the change review
// (vercambios.h); the placement and the displacements are appended to the
// move log (row kFilaMovimientos of gCombinaciones), which the review then
// draws as the manual change.
//
// The trial itself belongs to the solution views: it reaches them through
// ComprobacionesColocacion, which they implement and tests replace.
//
// Guarantees: the move log never grows past its capacity (further moves are
// dropped); the displacement list is read only within its 20 entries;
// every index read from it or from a ring is checked.
// Expects: an allocated engine model; the caller prepared the log, the
// displacement list (-1 = empty) and the two flags (0).
#pragma once

#include "engine/registros.h"
#include "generation/vercambios.h"

inline constexpr int kEntradasDesplazamiento = 20;
// Above this many rings to displace, a placement is refused.
inline constexpr int kMaxDesplazamientos = 9;

// The free text being placed by hand (position -1: none).
extern TTextoLibre gTextoPoner;
// How the room of a session to be placed by hand is chosen: -1 ask, with
// "any of the free ones" ticked; 0 ask with it clear; 1 take the first free
// room without asking. Every explanation starts a new operation at -1.
extern int gCualquierAula;

// What the solution views answer about a trial placement.
class ComprobacionesColocacion {
 public:
  // Verdicts of the cell checks.
  enum Veredicto {
    kCumple = 1,
    kProhibGrupo = -1, kProhibProfe = -2, kProhibAula = -3,
    kNoDeseGrupo = -4, kNoDeseProfe = -5, kNoDeseAula = -6,
    kProhibAsig = -7, kNoDeseAsig = -8,
    kCondGrupo = -10, kCondProfe = -11, kCondAula = -12, kCondAsig = -13,
  };
  // Flags of PruebaColocacion (times 256).
  enum Bandera {
    kYaEnElDia = 1, kNoCabe = 2, kFijaEnMedio = 4, kExcesoHorasProf = 8,
    kSobreCorte = 16, kCambioEdifProf = 32, kCambioEdifGrupo = 64, kFaltaProfConexion = 128,
  };

  virtual ~ComprobacionesColocacion() = default;
  // Fills desplazadas (20 entries) with the rings to displace; returns
  // flags x 256 + their number.
  virtual int PruebaColocacion(int sesion, int ranura, int* desplazadas) = 0;
  // The cells the session would cover against its grids and conditions.
  virtual int CompruebaPrefSesion(int sesion, int ranura) = 0;
  // The same for gTextoPoner.
  virtual int CompruebaPrefTexto(int ranura) = 0;
};

// a: day x gHorasDia x 2 + half-slot of the day, or -1 for no target.
// Sets gCualquierAula to -1 first.
// imposible and condiciones are raised (never cleared); revision.imposible
// follows imposible.
void ExplicaColocacion(TRevisionCambios& revision, int a, int& imposible, int& condiciones,
                       int* desplazadas, ComprobacionesColocacion& comprobaciones);

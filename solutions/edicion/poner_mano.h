// Placing and removing sessions and free texts by hand: the paste and the
// drop of the solution grids, the cut, and the teacher-allocation counters
// kept in step with them.
//
// PonerSesionMano tries the placement of gSesionPoner (or the free text
// gTextoPoner) first (prueba_colocacion.h), shows the change review when the
// placement is impossible or breaks a rule, and then displaces the rings in
// the way and places. The two questions it may ask, the room and the review,
// go through PreguntasEdicion, which the solution frames answer with their
// dialogs and tests with scripts.
//
// Guarantees: a refused placement (impossible, "No poner", or a ring the
// grids refuse at the last moment) leaves every placement, flag and counter
// as it was, apart from the chosen rooms of the ring being placed; nothing is
// left half placed. The drop and the paste (and the panel's placement,
// poner_panel.h) are one change each to the undo history, which does not
// look at the model while they and their review run. The allocation
// counters stay within 0..255. Expects: an
// allocated engine model with its keys resolved. GUI thread only.
#pragma once

#include "generation/vercambios.h"
#include "solutions/edicion/prueba_colocacion.h"

// Answers of the change review.
inline constexpr int kRespuestaPoner = 0;
inline constexpr int kRespuestaNoPoner = 2;
inline constexpr int kRespuestaAlto = 3;
inline constexpr int kRespuestaDesplazadas = 6;
// PonerSesionMano with nothing to place.
inline constexpr int kNadaQuePoner = 1;

// Who shows the change review: the dialog in the program, a script in tests.
class RevisionManual {
 public:
  virtual ~RevisionManual() = default;
  // Shows the messages of the trial (the moves are in the move log) and
  // returns kRespuestaPoner, kRespuestaNoPoner, kRespuestaAlto or
  // kRespuestaDesplazadas.
  virtual int Revisa(const TRevisionCambios& revision) = 0;
};

struct PreguntasEdicion {
  EleccionAula* aula = nullptr;
  RevisionManual* revision = nullptr;
};

// The view a free text is placed into: its entity array and entity.
struct VistaEdicion {
  const TEntidad* array = nullptr;
  int entidad = -1;
};

// Places gSesionPoner (or gTextoPoner) at day dia, half-slot franja.
// kNadaQuePoner, kRespuestaNoPoner when not placed, else the review's answer
// (kRespuestaPoner also when nothing needed reviewing, and after the
// "STodasColoc" warning).
int PonerSesionMano(int dia, int franja, const VistaEdicion& vista, PreguntasEdicion& preguntas);

// Takes what a cell holds off the grid: the session given, else the cell's
// session (its ring, keeping its fixed and marked state, its chosen rooms
// cleared and its counters lowered), else the cell's free text.
void QuitarDeCelda(const TEntidad* array, int entidad, int dia, int franja, int sesion);

// Places ring s with its first member at slot ranura (ColocaAnillo), and
// takes it off again, flags kept, unless every member got all its cells.
bool ColocaAnilloEntero(int s, int ranura);

// The message box of a ring that cannot be placed: "¡¡¡Imposible colocar la
// sesión!!!".
void ImposibleColocar();

// ---- The grid commands ----

// "Copiar": the cell's session and text become the current ones.
void CopiarCelda(const VistaEdicion& vista, int dia, int franja);
// "Cortar (Quitar)": the session taken up in the panel, else the cell's
// session, leaves the grid; a cell with only a free text is left as it is.
void CortarCelda(const VistaEdicion& vista, int dia, int franja);
// "Pegar (Poner)": the current session (or free text) is placed at the cell,
// a later piece or block by its start. The answer of PonerSesionMano.
int PegarEnCelda(const VistaEdicion& vista, int dia, int franja, PreguntasEdicion& preguntas);
// The drop of a drag: what the last press took up (arrastre.h: the cell of
// gEntidadArrastre, its session gSesionArrastre or free text gTextoArrastre,
// in vista's array) goes to cell (dia, franja) of vista.entidad, a later
// piece by its block's start, as a paste does. A drop the review or the
// grids refuse (kRespuestaNoPoner) puts it back: the ring at the cell it
// left, with the rooms it had chosen among alternatives, or unplaced after
// "¡¡¡Imposible colocar la sesión!!!" when it no longer fits there; a free
// text in a new record. The answer of PonerSesionMano.
int SoltarArrastre(const VistaEdicion& vista, int dia, int franja, PreguntasEdicion& preguntas);

// The half-slots to move a session's destination back so that it lands by
// the start of its block: (block offset + piece offset) x step, 0 when that
// would leave the day (franja is the half-slot of the day).
int RetrocesoBloque(int sesion, int franja);

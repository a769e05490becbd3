// The run loops of a generation command: they walk the session list from
// gCursorSesion down to index 0, one ring at a time, hand the rings their
// mode works on to IntentaColocar, and react to the run state after every
// ring (ajustes.h).
//
// Placing loops ("PonerTodas", "PonerNoColocadas", "PonerDesplazadas") skip
// fixed and placed rings, and a ring equivalent to the one of gSesionEnCurso
// while that one is still unplaced (a ring like one that just failed is not
// tried again). Moving loops ("MoverNoCondic", "MoverMarcadas") look at every
// index, take a placed ring off, search a new slot for it and, when the ring
// stays unplaced (no slot, Parar, Saltar), put it back where it was with the
// rooms and teachers it had chosen, so a stopped move loses nothing.
//
// After every ring: state 1 (a failure or Parar) shows the failure and
// pauses (the loop returns; the next Generar resumes at gCursorInicio);
// state 2 skips on; state 3 stops after a combination. In a REPASANDO pass
// failures are not shown, and Parar ends only that pass.
//
// A loop that reaches the end of the list runs its mode's closing steps:
// "PonerTodas" the two REPASANDO passes when at most a tenth of the sessions
// is unplaced, then FinGeneracion. FinGeneracion counts the unplaced
// sessions, returns the count and plays the success sound only when it is 0.
// The "Sin colocar" count the dialog shows, during a run and at its end,
// counts each session the model holds unplaced once, by its first piece, as
// the "Sin colocar" list of a solution frame lists it.
//
// "PonerDesplazadas" places the rings that gSesionesDesplazadas names; a
// list with nothing in it ends the run at once. The list survives the
// rebuild that starts a run (ReorganizaSistema): it names the same rings,
// by their lines and pieces, under their new indices.
//
// Everything reaches the dialog through dialogo.h and the user through
// platform/ui; every index read from data is checked. GUI thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Entries of the displaced-session list that "PonerDesplazadas" reads, and
// the capacity of the list (the manual change review fills it; -1 unused).
inline constexpr int kEntradasDesplazadas = 200;
inline constexpr int kMaxDesplazadas = 205;
extern int gSesionesDesplazadas[kMaxDesplazadas];

// The success sound of a run that placed everything, in the current folder.
inline constexpr const char* kSonidoEureka = "eureka.wav";

// Why the first start of "PonerTodas" did not run its loop.
enum class InicioPonerTodas {
  kHecho,        // the loop ran
  kFallaClaves,  // key resolution failed: nothing more to do
  kFallaOrden,   // Numerar failed: the dialog closes, the data frame shows
  kFallaLista,   // Apila failed: the dialog closes
};

// The first start of "PonerTodas": empties every session (and free text),
// resolves keys, orders the lines, builds the session list and runs
// BuclePonerTodas from the last session. The question whether to save a
// changed solution first belongs to the caller (the dialog asks before).
InicioPonerTodas IniciaPonerTodas();

// Rebuilds the session list from the data keeping the placements (also the
// menu command "Reorganizar sistema"): 1 when rebuilt; 0 when there is no
// solution or no line, when the user cancels the question about free texts
// (asked in "PonerTodas" and "PonerNoColocadas"; No clears them), or when the
// rebuild failed. The displaced-session list is carried over to the new
// indices.
int ReorganizaSistema();

void BuclePonerTodas();
void BuclePonerNoColocadas();
void BuclePonerDesplazadas();
void BuclePonerEditada(int sesion);
void BucleMoverEditada(int sesion);
void BucleMoverNoCondic();
void BucleMoverMarcadas();
// The two REPASANDO passes after "PonerTodas"; nothing when more than
// gUltimaSesion / 10 sessions are unplaced.
void Repasa();

// Sessions of real lines that are unplaced, over the whole list, each piece
// of a divided session counted.
int CuentaSinColocar();
// The sessions of the timetable that are unplaced (engine/sesiones_horario.h):
// the rows of the "Sin colocar" list of a solution frame, and the count the
// dialog shows.
int SesionesSinColocar();

// "Memoria ocupada" (labMemDisp), during a run and at its end: the memory the
// program holds, in whole megabytes ("127 MB"), or nothing where the system
// does not say (platform/files/memoria.h). The search's own count of its
// allocations is no figure a planner could use.
std::string TextoMemoriaOcupada();
// The same text for bytes given.
std::string TextoMemoria(std::optional<std::uint64_t> bytes);
inline constexpr std::uint64_t kBytesMegabyte = 1024 * 1024;
// Progress labels and text for session s (kCursorInterrumpido: none).
void MuestraProgreso(int s);
// The memory figure, then a pump of the message queue.
void MuestraMemoria();
// End of a run; the number of sessions left unplaced.
int FinGeneracion();
// What Parar does to the run: state 1, no pending resumption, the pause
// layout of the buttons.
void ParaGeneracion();

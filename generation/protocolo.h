// The whole generation protocol of a planner, headless: what the command
// without windows runs, and what the tests and benchmarks check.
//
// EjecutaProtocolo runs, on the timetable in the model:
//   1. "PonerTodas" with the search settings the program starts with;
//   2. "PonerNoColocadas" at the generation wizard's strength choices in
//      increasing order: medium power and normal conditions (RBMedia1),
//      medium power and strong conditions (RBMedia2), high power and strong
//      conditions (RBAlta);
//   3. without the end-game: "PonerNoColocadas" at the strongest choice
//      again, for as long as each run places something more (a planner left
//      with unplaced sessions after the strongest choice asks for it again,
//      not for a weaker one); with it (OpcionesProtocolo::completar): the
//      end-game search ("Completar", completar.h) once, in the time left,
//      which places the last rings where repeating the strongest choice
//      gains little or nothing;
//   4. when every session is placed but a teacher's hard gap limit is
//      broken, which the placement does not keep: "Mejorar" until every
//      such limit holds ("Deseos", mejorar.h), in the time left and at most
//      Mejorar's own limit (gSegundosMejorar).
// Each phase starts as the generation dialog's Generar does (a fresh
// "PonerNoColocadas" reorganises the session list first) and is resumed at
// every failure pause, at once, where the dialog's timer would after its stop
// time; the per-session time limit of a choice skips the session as the timer
// does. The protocol ends when every session is placed, when the computing
// time reaches its limit or the caller asks it to stop (both act as Parar)
// or when a full cycle of step 2, or one run of step 3, places nothing more.
// EjecutaPonerNoColocadas and EjecutaCompletar run one phase alone, on the
// placements the model holds, with the same preparation and bookkeeping;
// EjecutaPonerTodasYCompletar runs step 1 and then the end-game in the time
// left, which on a tight school completes sooner than the wizard's choices,
// each of which may spend its whole share of the time first.
//
// After every phase the caller's TrasFase sees what it did, while the model
// holds the timetable that phase left (a checker reads it there; a command
// shows progress).
//
// Expects: an allocated engine model holding a timetable whose day blocks
// are built, and the generator's tables installed (InstalaTablasGenerador),
// as at the program's start. Messages go through platform::ui(): the silent
// default answers Yes (free texts are kept by the reorganisation).
// Guarantees: installs its own generation dialog for the run only, and
// leaves the search settings and gIniciosMediaHora as it found them; the
// timetable it leaves is the one of the last phase. The run is decided by
// its seed, its options and the timetable it starts from, but for where the
// time limit or a stop ends it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "generation/asistente_presets.h"
#include "generation/completar.h"

struct OpcionesProtocolo {
  std::uint64_t semilla = 1;    // of the search's random source (SiembraAzar)
  // Computing time of the whole protocol; one the generation clock cannot
  // count (beyond about 290 million years) is as good as none.
  double limiteSegundos = 120;
  bool soloPonerTodas = false;  // stop after the first phase
  int fases = 0;                // stop after that many phases; 0: no such limit
  // "PonerTodas" makes the feasibility warnings, as a planner who answers the
  // question " ¿ HACER COMPROBACIONES ? " with the installed UI's answer
  // (a recording UI's default is Sí); without, the planner answers No.
  bool comprobaciones = false;
  // The end-game in place of the repetitions of the strongest choice.
  bool completar = false;
  // Searches of the end-game: more than one run in processes of their own,
  // the one that completes in the fewest steps taken (completar_busquedas.h),
  // from this process, which must be the only one searching.
  int busquedasCompletar = 1;
  // Asked at every pump of the dialog's events: true stops the run as Parar
  // does. Empty: only the time limit stops it.
  std::function<bool()> parar{};
  // The end-game's progress (completar.h), when it runs.
  AvisoCompletar avisoCompletar{};
  // With several searches of the end-game: the fewest unplaced sessions any
  // of them has reached, each time that falls, while they run
  // (completar_busquedas.h). Empty: never.
  std::function<void(int sinColocar)> alBajarCompletar{};
};

struct FaseProtocolo {
  // "PonerTodas", "RBMedia1", "RBMedia2", "RBAlta", "RBAlta 2", "Completar",
  // "Deseos" (Mejorar mending a complete timetable's hard gap limits)
  std::string nombre;
  int anillosColocados = 0; // placed rings after the phase minus before it
  int sinColocar = 0;       // sessions of real lines unplaced after it
  double segundos = 0;
  long long evaluaciones = 0;  // slot evaluations (gEvaluacionesCasilla)
  std::vector<std::string> anillosSinColocar;  // names of the rings unplaced after it

  double EvaluacionesPorSegundo() const;
};

enum class FinProtocolo {
  Completo,     // every session placed
  Limite,       // the computing time ran out
  SinProgreso,  // the last cycle placed nothing more
  Rechazado,    // a phase could not start (ordering, session list, reorganisation)
  PrimeraFase,  // only "PonerTodas" was asked for (soloPonerTodas)
  Fases,        // the phases asked for were run (fases), or the one phase asked for
  Parado,       // the caller asked it to stop (parar)
};

// A ring that stays unplaced at the end, named by the description of its
// member at the lowest index (generation/descripcion.h) and its number of
// real members, and the first phase after which it stayed unplaced for good.
// (Rings are renumbered between phases, so a ring is followed by its name:
// of several rings with one name, those that stay unplaced.)
struct AnilloSinColocar {
  std::string nombre;
  std::string desdeFase;
};

// What a protocol did, phase by phase; Fase is FaseProtocolo or a caller's
// record that extends it.
template <typename Fase>
struct ResultadoProtocoloDe {
  std::vector<Fase> fases;
  int sesiones = 0;  // sessions of real lines
  std::vector<AnilloSinColocar> sinColocar;  // at the end, by name
  FinProtocolo fin = FinProtocolo::Rechazado;
  // The seed that repeats the result: the protocol's own, or, when the
  // end-game ran in several searches (busquedasCompletar), the winner's
  // when it won the first round (given alone it gives the same timetable),
  // else the first seed (with the same number of searches it does).
  std::uint64_t semilla = 0;

  int SinColocar() const { return fases.empty() ? sesiones : fases.back().sinColocar; }
  double Segundos() const {
    double s = 0;
    for (const Fase& f : fases) s += f.segundos;
    return s;
  }
  long long Evaluaciones() const {
    long long n = 0;
    for (const Fase& f : fases) n += f.evaluaciones;
    return n;
  }
};
using ResultadoProtocolo = ResultadoProtocoloDe<FaseProtocolo>;

using TrasFase = std::function<void(const FaseProtocolo&)>;

ResultadoProtocolo EjecutaProtocolo(const OpcionesProtocolo& opciones, const TrasFase& trasFase = {});
// "PonerNoColocadas" once at a strength choice of the wizard.
ResultadoProtocolo EjecutaPonerNoColocadas(EleccionAsistente::Fuerza fuerza, const OpcionesProtocolo& opciones,
                                           const TrasFase& trasFase = {});
// The end-game once, in the whole computing time.
ResultadoProtocolo EjecutaCompletar(const OpcionesProtocolo& opciones, const TrasFase& trasFase = {});
// "PonerTodas", then, unless it placed every session, the end-game in the
// time left.
ResultadoProtocolo EjecutaPonerTodasYCompletar(const OpcionesProtocolo& opciones, const TrasFase& trasFase = {});

// Records of real lines in the session list, placed or not: the searches'
// own measure, one record a step. What a planner reads counts the sessions
// of the timetable instead (engine/sesiones_horario.h).
int SesionesReales();

// The name of an end for summaries: "completo", "limite", ... (ASCII).
const char* NombreFin(FinProtocolo fin);
// The component name of a strength choice: "RBPrueba", "RBMedia1", "RBMedia2", "RBAlta".
const char* NombreEleccion(EleccionAsistente::Fuerza fuerza);

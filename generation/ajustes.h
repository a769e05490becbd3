// The settings of the search and the state of a generation run.
//
// The search, its run loops and the generation dialog share these globals.
// The settings take their initial values when the program starts and keep the
// last values set for the life of the process: the dialog, the wizard presets
// and, for one pass, the run loops change them; only the weights are saved
// (in the settings files). The run state is 0 while a loop runs; the dialog's
// buttons and timer, the loops and the search move it, and every press of
// Generar starts again from 0 at gCursorInicio.
//
// Three globals that belong here live below this library because the engine
// or the file readers need them too:
//   - gIniciosMediaHora (engine/modelo.h): also stored in the timetable file;
//   - gPruebasCompletas (engine/pruebas.h): read by the pre-generation checks;
//     the generation entry sets it to 1 for "PonerTodas", to 0 otherwise.
// FormGenerar, the dialog while it exists, lives with the dialog; the search
// reaches it through the interface of dialogo.h.
// Everything runs on the GUI thread; nothing is locked.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/modelo.h"

// ---- Search settings -------------------------------------------------------

// Search depth 1..6 ("Potencia"); the search runs depths 0 .. gPotencia - 1.
extern std::int8_t gPotencia;
// Condition ranges: each level runs from Desde (strictest, tried first) down
// to Hasta. Weighting, alternation 0..3, contiguity 0..2, preferences 0..1.
extern std::int8_t gPonderacionDesde, gPonderacionHasta;
extern std::int8_t gAlternanciaDesde, gAlternanciaHasta;
extern std::int8_t gContiguidadDesde, gContiguidadHasta;
extern std::int8_t gPreferenciasDesde, gPreferenciasHasta;
// "Prohibiciones": prohibited cells are respected.
extern std::uint8_t gProhibiciones;
// "Mostrar Cambios": the advanced search lets the user review its
// combinations instead of applying the best.
extern std::uint8_t gMostrarCambios;
// "Asig. con ponderación alta": where heavily weighted subjects go in the day.
inline constexpr char kPonderacionCualquiera = '?';
inline constexpr char kPonderacionPrincipio = 'P';
inline constexpr char kPonderacionFinal = 'F';
inline constexpr char kPonderacionAlterna = 'A';
extern char gPonderacionAlta;
// "Cambio de edificio solo en cortes".
extern std::uint8_t gCambioEdificioCortes;
// "Mínimo de sesiones por profesor": the level starts here (1 or 0) and goes
// down to 0.
extern std::uint8_t gMinimoSesiones;
// Time limit per session in minutes, 0..59; 0 = no limit.
extern int gMinutosPorSesion;
// Pause after a failure before the run resumes by itself, in seconds.
inline constexpr int kSegundosParadaInicial = 10;
extern int gSegundosParada;
// "Generación avanzada": the advanced search with scored combinations.
extern int gGeneracionAvanzada;
// Time limit of the end-game ("Completar", completar.h) in seconds.
inline constexpr int kSegundosCompletarInicial = 60;
inline constexpr int kSegundosCompletarMin = 1, kSegundosCompletarMax = 3600;
extern int gSegundosCompletar;
// Searches of the end-game at once, each on a core of its own
// (completar_busquedas.h); 0 until set: one per core, at most kMaxBusquedas.
extern int gBusquedasCompletar;

// Weights of the advanced score, in the order of the weight set's fields.
enum PesoGen { kPesoHuecos, kPesoProhib, kPesoPrefer, kPesoPonder, kPesoAlter, kNumPesosGen };
// The settings files' defaults, in force until a settings file is read.
inline constexpr std::array<int, kNumPesosGen> kPesosGenPorDefecto{50, 20, 10, 5, 50};
extern int gPesosGen[kNumPesosGen];

// ---- Run state and cursors -------------------------------------------------

// Values of gEstadoGeneracion.
enum EstadoGeneracion {
  kEnMarcha = 0,       // a loop runs
  kParar = 1,          // Parar, a ring that cannot be placed, out of memory
  kSaltar = 2,         // skip the current session (Saltar, the time limit)
  kPararTrasComb = 3,  // stop after the combination just applied
};
extern int gEstadoGeneracion;

// While a search runs, this cursor value says the search was interrupted.
inline constexpr int kCursorInterrumpido = -111;
// The session the loop stands on; loops go down ring by ring.
extern int gCursorSesion;
// Resume point: where the current iteration started (Generar copies it back
// into gCursorSesion).
extern int gCursorInicio;
// Session of the ring handed to the search last; -1 before the first (the
// generation entry sets it).
extern int gSesionEnCurso;
// 1 in placing loops, 0 in moving loops.
extern int gModoPoner;
// 0 normal, 1 and 2 the two REPASANDO passes.
extern int gPasadaRepaso;
// 1 after a reorganisation, 0 after the first start of "PonerTodas"; chooses
// the progress heading.
extern int gRegenerando;
// Last progress or failure text of the run; a loop empties it when it starts.
extern char gTextoGeneracion[kLongMensaje];
// Set by Parar and by the single-session loops on failure; ends a REPASANDO
// pass.
extern int gParadoPorUsuario;
// Mode name of the current command ("PonerTodas", "MoverNoCondic", ...), set
// by the generation entry.
extern std::string gModoGeneracion;
// Reading of the total clock (a date-time: days) when the last failure pause
// began; 0 = no pause pending. Set by MuestraNoPuedo; Generar, Parar and the
// end of a run clear it.
extern double gTiempoFallo;
// Bytes of search nodes allocated.
extern int gMemoriaBusqueda;
// gSesionActual and gSesionEditada as they were when the dialog was created:
// the sessions of "PonerEditada" and "MoverEditada".
extern int gSesionActualGen;
extern int gSesionEditadaGen;
// Group indices in the row order of the groups table (the rows of the
// progress grid), and how many there are.
extern int gOrdenGrupos[gMaxGrupos];
extern int gNumOrdenGrupos;

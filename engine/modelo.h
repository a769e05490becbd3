// The engine model: the one in-memory copy of a timetable.
//
// Global fixed-capacity arrays of plain records (registros.h), allocated once
// by ReservaModelo and freed by LiberaModelo; only key resolution allocates in
// between (derived line data, connection lists and matrices), so placing and
// removing sessions never touches the heap. A record is addressed
// by its index, which is also its ID; a count is one past the highest slot in
// use, and slots below it may be empty (ID kVacio).
//
// The bounded accessors (Dame...) return null for an index outside the array
// (negative, or at or beyond its capacity), never a pointer outside it.
// Everything runs on the GUI thread; nothing is locked.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/cambios.h"
#include "engine/estado_documento.h"
#include "engine/registros.h"

// Capacities: the bounds of the accessors.
inline constexpr int gMaxNomAsig = 4000;
inline constexpr int gMaxGrupos = 1000;
inline constexpr int gMaxProfes = 1000;
inline constexpr int gMaxAulas = 1000;
inline constexpr int gMaxAsigProf = 1000;
inline constexpr int gMaxAsigDepart = 1000;
inline constexpr int gMaxLineas = 10000;
inline constexpr int gMaxSesiones = 20000;
inline constexpr int gMaxTextosLibres = 3000;
inline constexpr int gMaxConexiones = 1000;        // number 0 is never used
inline constexpr int gMaxLineasConexion = 100;     // line list of one connection
inline constexpr int gMaxComentarios = gMaxGrupos + gMaxProfes + gMaxAulas + 2;
// Records beyond the capacity that the arrays of names, lines, sessions and
// allocation rows keep; nothing reads them.
inline constexpr int kRegistrosReserva = 5;

inline constexpr int gRanurasMax = kRanurasMax;
inline constexpr int gCapasOcupacion = 2;          // one layer per time frame
inline constexpr int kCapasAula = 10;              // simultaneous uses of a room
inline constexpr int kCeldasPersona = gCapasOcupacion * gRanurasMax;
inline constexpr int kCeldasAula = kCapasAula * gRanurasMax;
inline constexpr int kNumCortes = 6;
inline constexpr int kNumPaleta = 24;
inline constexpr int kLongMensaje = 500;
inline constexpr int kLongComentarioGeneral = 1200;  // at most 1190 characters
inline constexpr int kMaxTextoComentarioGeneral = 1190;
inline constexpr int kEstiloConexion = 5;

// Defaults of the structure.
inline constexpr int kDiasPorDefecto = 5;
inline constexpr int kHorasDiaPorDefecto = 6;
inline constexpr int kMaxHorasDiaPorDefecto = 5;
inline constexpr int kMinHorasDiaPorDefecto = 2;

// The arrays.
extern TNomAsig* gNomAsig;
extern TEntidad* gGrupos;
extern TEntidad* gProfes;
extern TEntidad* gAulas;
extern TAsigProf* gAsigProf;
extern TAsigDepart* gAsigDepart;
extern TLineaAsig* gLineas;
extern TDatosLinea* gDatosLineas;  // allocated by key resolution (ReservaDatosLineas)
extern TSesion* gSesiones;
extern TTextoLibre* gTextosLibres;
extern TConexion* gConexiones;       // gMaxConexiones entries, index = number
extern TConexion* gConexionesCopia;
extern TComentario* gComentarios;
extern TEntidad* gEntidadVacia;      // one spare entity whose grid stays all '.'

extern char gComentarioGeneral[kLongComentarioGeneral];
extern char gComentarioSolucion[kLongComentarioGeneral];
extern char gComentarioEntidad[kLongComentario];
extern char gMensaje[kLongMensaje];
extern char gMensaje2[kLongMensaje];

// The display number N of each record, by ID (written by the data entry and
// the validators).
extern int gNumeroNomAsig[gMaxNomAsig + kRegistrosReserva];
extern int gNumeroGrupo[gMaxGrupos];
extern int gNumeroProfe[gMaxProfes];
extern int gNumeroAula[gMaxAulas];
extern int gNumeroAsigProf[gMaxAsigProf + kRegistrosReserva];

// Counts.
extern int gNumNomAsig;
extern int gNumGrupos;
extern int gNumProfes;
extern int gNumAulas;
extern int gNumAsigProf;
extern int gNumAsigDepart;
extern int gNumLineas;
extern int gUltimaSesion;  // index of the last session: count - 1
extern int gNumTextosLibres;

// The index of the last session that gSesiones can hold: gUltimaSesion, bounded
// by the array (a damaged count never walks past it).
inline int UltimaSesionValida() { return gUltimaSesion < gMaxSesiones ? gUltimaSesion : gMaxSesiones - 1; }

// Structure and options.
extern int gNumDias;
extern int gHorasDia;
extern int gMaxHorasDia;
extern int gMinHorasDia;
extern int gCortes[kNumCortes];
extern int gMediasHoras;
extern int gDosMarcos;
extern int gProfIndet;
extern int gAulasAlter;
extern int gAulaIndet;
extern int gConexFlex;
extern int gMarcosUsados[gCapasOcupacion];
extern int gIniciosMediaHora;  // sessions may start on a half hour
extern int gVistaPrGrAs;       // the data frame shows the teacher/group/subject cross table
extern int gMacrosPref;        // condition texts may hold macro conditions
// "Impedir cambiar nombres de asigs, profes, grupos y aulas.": while set,
// subject names, teachers, groups and rooms can be neither added nor deleted.
extern int gNoNuevosNomasgProfGrupAula;

// State.
extern std::uint8_t gResolverClaves;
extern std::uint8_t gHaySolucion;
// The unsaved, unchecked and errors flags: the document state
// (estado_documento.h), changed only through its transitions.
extern int gSesionActual;
extern int gTextoActual;
extern int gSesionEditada;
extern int gTextoEditado;
extern std::int32_t gPaleta[kNumPaleta];

// How the model obtains its memory: a function returning zero-filled memory or
// null. Tests install one that fails to reach the out-of-memory paths; null
// restores the default.
using AsignadorModelo = void* (*)(std::size_t bytes);
void FijaAsignadorModelo(AsignadorModelo asignador);
// Memory for the model's own blocks (connection lists and matrices, derived
// arrays): zero-filled, null on failure; freed with LiberaMemoriaModelo.
void* ReservaMemoriaModelo(std::size_t bytes);
void LiberaMemoriaModelo(void* p);

// Lifecycle.
int ReservaModelo();
void LiberaModelo();

// The model for the life of a program without windows: allocated when made,
// freed when it goes; reservado is false when memory ran out.
struct ModeloDeOrden {
  bool reservado = ReservaModelo() != 0;
  ModeloDeOrden() = default;
  ~ModeloDeOrden() { LiberaModelo(); }
  ModeloDeOrden(const ModeloDeOrden&) = delete;
  ModeloDeOrden& operator=(const ModeloDeOrden&) = delete;
};
void VaciaModelo();
void VaciaSesiones(int conTextos);
int ReservaDatosLineas();
void VaciaDatosLineas();
void LiberaDatosLineas();
void LimpiaOcupacion();

// Bounded accessors. Inline: the search calls them at every step of every
// ring walk, and a call costs more than the check itself.
template <typename T>
inline T* AcotaIndice(T* array, int i, int capacidad) {
  if (!array || i < 0 || i >= capacidad) return nullptr;
  return array + i;
}
inline TLineaAsig* DameLinea(int i) { return AcotaIndice(gLineas, i, gMaxLineas); }
inline TSesion* DameSesion(int i) { return AcotaIndice(gSesiones, i, gMaxSesiones); }
inline TDatosLinea* DameDatosLinea(int i) { return AcotaIndice(gDatosLineas, i, gMaxLineas); }
inline TTextoLibre* DameTextoLibre(int i) { return AcotaIndice(gTextosLibres, i, gMaxTextosLibres); }
TCeldaConex* DameCeldaConex(int n, int fila, int columna);
void IniciaCeldaConex(TCeldaConex* celda);

// Ring handles.
int PrimeraSesionAnillo(int a);
int UltimaSesionAnillo(int a);

// Comments of teachers, groups and rooms; array is gProfes, gGrupos or gAulas.
int LeeComentario(const TEntidad* array, int indice);
void GuardaComentario(const TEntidad* array, int indice);
// Frees every comment record of that entity: its comment, emptied by the
// planner, is gone rather than kept.
void BorraComentario(const TEntidad* array, int indice);

// Default colour of connection n, also taken by new subject names.
std::int32_t ColorConexion(int n);

// Whether a connection is flexible (its arrangement fixed or not) rather
// than normal: the one rule the pages, dialogs, reports and rules ask.
inline bool ConexionFlexible(const TConexion& c) { return c.tipo != TConexion::kNormal; }
// The same for connection number n; false for a number outside the array
// and while no model is allocated.
bool ConexionFlexible(int n);
// Whether n, the NCON or NCONFLEX of a line or session, names a connection
// (1..999): 0, kVacio and every other value name none.
inline bool EsConexion(int n) { return n >= 1 && n < gMaxConexiones; }

// Steps per session move: 2 half-slots in whole-hour mode, 1 in half-hour mode.
inline int Paso() { return 2 - gMediasHoras; }

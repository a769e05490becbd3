#pragma once
// The distribution of a connection's sessions as the distribution window
// works on it, without a screen: the connection shown, its level state, the
// exchange of two blocks within one level ("Otra combinación por nivel"),
// block dragging, fixing, rebuilding and the day-and-hour text.
//
// Guarantees: every command acts only on a connection 1..999 that has a
// matrix, and reaches its cells through DameCeldaConex; a cell it cannot
// reach refuses the command, so nothing is read or written outside the
// matrix. A refused exchange or drag changes nothing. The level state is
// sized from the connection's rows, whatever their number. A move never
// splits a session nor puts two cells of one session over each other.
// Expects: an allocated model whose keys were resolved (AsignaClav). Texts
// are CP1252. GUI thread; one window at a time, so the state is global.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/registros.h"

inline constexpr int kMaxHistorialNivel = 1000;
inline constexpr int kBloquesNivel = 2;
inline constexpr int kConexionMaxima = 999;

extern int gConexDistri;       // connection shown; kVacio none
extern int gFilaDistri;        // current level (matrix row)
extern int gColumnasUsadas;    // last column holding a line, + 1 (at least 1)
extern int gFilasDistri;       // rows of the connection shown
extern int gBloquesNivel;      // blocks exchanged by one level combination
extern int gColumnaOrigen;     // matrix column where a drag started; -1 none
extern int gAnchoArrastre;     // columns dragged
extern int gDistribPreparada;  // the level state belongs to the connection shown
// Per level: the two chosen columns (increasing), their order, and the
// orders and pairs tried out of how many.
extern std::vector<std::array<unsigned char, kBloquesNivel>> gCombNivel;
extern std::vector<std::array<unsigned char, kBloquesNivel>> gPermNivel;
extern std::vector<int> gCuentaPermNivel, gCuentaCombNivel, gNumPermNivel, gNumCombNivel;
// Line patterns of the current level already shown, one per row over the used
// columns; a row starting with -1 is free. gNumHistorial: the next row.
using TPatronNivel = std::array<std::int16_t, kRanurasMax>;
extern std::vector<TPatronNivel> gHistorialNivel;
extern int gNumHistorial;

// The connection shown while it may be worked on (1..999, with a matrix).
TConexion* ConexionDistri();
// Whether the connection shown is a flexible one; false when none is shown.
bool ConexionDistriFlexible();
// The level a matrix row stands for, as its label shows it: NIVELCON of the
// row's first line, else the row's number from 1.
int NivelDeFila(int fila);
int CalculaColumnasUsadas(int n);

// MostrarDistribucion without the screen: the connection, its used columns
// and rows, the level state, the current level clamped into the rows, the
// history started from its pattern, and the placement marks of every cell
// refreshed from the sessions.
void MostrarDistribucionDatos(int n);
// The current level from a grid row (matrix row + 2), clamped into the rows.
void FijaNivelDeRejilla(int filaRejilla);

// "Otra combinación por nivel" on the level of grid row filaRejilla: the next
// useful exchange of two blocks. False when none was made.
bool OtraCombinacionNivel(int filaRejilla);
bool SiguientePermutacionNivel();
int CombinacionUtil();
// Whether linea may go into column on the current level: no placed session
// in that column, and no other level holding there a line of the same
// teacher or room.
int ColumnaCompatible(int linea, int columna);
int PatronRepetido();

// A drag from matrix column `columna` of the level of grid row filaRejilla;
// false when nothing may be dragged (normal connection, empty or placed
// cell, a column outside the used ones).
bool IniciaArrastre(int filaRejilla, int columna);
// The drop at matrix column `destino` (negative: left of the first column;
// at or past the used columns: into the first free one). True when the block
// moved. Ends the drag whatever happens.
bool SueltaArrastre(int destino);

// "Actualizar/Primera/Quitar": whether sessions of the connection shown are
// placed; removing them; the first distribution of the connection again.
bool HaySesionesColocadasConex();
void QuitaSesionesConex();
void RehaceDistribucion();
// "Fijar": kind 2 when ticked, 1 when cleared; a normal connection stays.
void FijarConex(bool fijada);
// The day and hour of the session in the cell of grid row and column; empty
// when none.
std::string TextoDiaHora(int filaRejilla, int columnaRejilla);

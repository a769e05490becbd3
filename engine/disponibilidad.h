// Availability grids, room capacities and macro conditions.
//
// Merges grids and expands condition codes by the codes' strength order and merge rules, and
// checks macro conditions against an occupancy. Writes only the used cells of a grid (gNumDias
// x gHorasDia x 2), clamps every condition bound into its day, and checks every index taken
// from data against its array before use. Reaches the user only through the UI hooks.
#pragma once

#include <cstdint>

#include "engine/registros.h"

// ---- Day blocks between breaks ----

// Block k covers the half-slots [gLimitesBloques[k], gLimitesBloques[k + 1]) of every day.
// Rebuilt by whoever changes the breaks or the hours per day (ReconstruyeBloques).
inline constexpr int kMaxLimitesBloques = 10;
extern int gNumBloques;
extern int gLimitesBloques[kMaxLimitesBloques];

// Rebuilds gNumBloques and gLimitesBloques from gCortes and gHorasDia: one block from the
// start of the day, and one more from each break above 0 in the order of gCortes; the last
// block always ends at the end of the day; unused bounds are -1.
void ReconstruyeBloques();

// ---- Grids ----

// Merge modes of FundeCuadro and AplicaCondiciones.
inline constexpr int kFundeFuerza = 0;      // '.', 'p', 'x', 'z': the stronger code stays
inline constexpr int kFundeColocacion = 1;  // 'a', 'd', 'o' only
inline constexpr int kFundeTodo = 2;        // both; between 'p' and 'o' the later wins

// Merges origen into destino cell by cell over the used cells. Strength codes replace a
// weaker target ('.' < 'p' < 'x' < 'z', as signed characters, so digits, 'a', 'd' and 'o'
// are weaker than 'p'); 'a' replaces '.' and 'd'; 'd' replaces '.'; 'o' replaces '.', 'p',
// 'a' and 'd'. Other codes, and every code in an unknown mode, change nothing.
void FundeCuadro(TCuadroPref& destino, const TCuadroPref& origen, int modo);

// Writes the ordinary conditions (day 'A'.. or every day '@') over destino, later ones over
// earlier ones; macro items and days outside the week are skipped, and so are 'a', 'd' and
// 'o' unless todos != 0. Only grid codes are written, each within its day.
void ExpandeCondiciones(TCuadroPref& destino, const TCondicionesPref& codigos, int todos);

// Expands the codes into an all-'.' grid (every code unless modo is kFundeFuerza) and
// merges that grid into destino with modo.
void AplicaCondiciones(TCuadroPref& destino, const TCondicionesPref& codigos, int modo);

// Merges into destino (normally all '.') everything that constrains the line: for the line,
// or for every line in use of its connection (NCON): its grid and conditions, the grid and
// conditions of its teacher, group and room when resolved, then its conditions again.
void CuadroLinea(const TLineaAsig* linea, TCuadroPref& destino, int modo);

// Whether CuadroLinea merges the line's whole connection, the same grids
// for every line of it.
bool FundeConexion(const TLineaAsig& linea);

// How many sessions the room takes at once over the n cells from primera: the least of 9 and
// each cell's capacity ('z' and '0' take none, a digit its value, the other codes one).
// Cells outside the grid are not read.
int CapacidadAula(const TCuadroPref& cuadro, int primera, int n);

// ---- Preference summary ----

// Counts of one hour of one day over the summarised grids.
struct TResumenPref {
  std::int32_t permitidas1;  // first half: '.', 'a', 'd', 'o', 'p'
  std::int32_t prohibidas1;  // first half: 'x', 'z'
  std::int32_t permitidas2;  // second half
  std::int32_t prohibidas2;
};

inline constexpr int kResumenLineas = 0;
inline constexpr int kResumenGrupos = 1;
inline constexpr int kResumenProfes = 2;
inline constexpr int kResumenAulas = 3;

// Fills resumen (gNumDias x gHorasDia records, index day x gHorasDia + hour) from the grids
// of the lines, groups, teachers or rooms (tipo) whose abbreviations match the patterns
// (ComparaComodin, case kept). A line counts with its teacher's, group's and room's grids
// and its own conditions, the lines of one connection together and once. Shows the
// "STrabajando" status text and the hourglass while it works.
void ResumenPreferencias(const char* asig, const char* grupo, const char* profe,
                         const char* aula, int tipo, TResumenPref* resumen);

// ---- Macro conditions ----
// Digit conditions ('1'..'9' free days in a range, at a strength), interval pairs ('I' then
// 'i': on that day one of the two ranges stays free) and free blocks ('B'). The day of a
// pair or block item is '@' (every day), or a day index written either as a letter 'A'..'G'
// (as the condition text writes it) or as a digit '0'..'6'.

// 0 when the macros of codigos hold with ranura taken in the occupancy (a cell is occupied
// when layer 0 or 1 holds a session), else the first shortfall. Digit conditions weaker
// than minima are not examined.
int CompruebaMacros(const std::int32_t* ocupacion, const TCondicionesPref& codigos, int ranura,
                    char minima);

// The same for a line's own macros, on the occupancy of the session's group, else teacher,
// else room (reassigned, else assigned, else chosen), counting only that line's sessions;
// an interval pair is examined whenever ranura lies on its day.
int CompruebaMacrosSesion(const TSesion* sesion, const TCondicionesPref& codigos, int ranura,
                          char minima);

// The total shortfall of the macros over the whole occupancy, 0 at least; a score.
int DeficitMacros(const std::int32_t* ocupacion, const TCondicionesPref& codigos);

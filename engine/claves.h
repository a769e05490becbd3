// Key resolution: from the lines as typed to what placement needs.
//
// AsignaClav resolves the abbreviations of every line to indices, fills the
// derived line records, rebuilds the line list, matrix and block numbering of
// every connection (keeping a rearranged matrix when the data still match
// it), the clock times of the hour table and the overlap table of the two
// time frames. Every index read from data (connection numbers, levels,
// frames, line, group, session and allocation indices) is checked against the
// array it indexes; values outside it count as "none". Memory comes from
// ReservaMemoriaModelo; an out-of-memory or a connection of too many lines is
// reported through the UI hooks and gives 0. The option flags only go up here.
#pragma once

#include <cstdint>

#include "engine/modelo.h"

inline constexpr int kFilasHoras = 40;        // half-hour rows of one time frame
inline constexpr int kLongNumeroHora = 4;
inline constexpr int kLongEtiquetaHora = 21;
inline constexpr int kMaxTextoInicioHora = 10;
inline constexpr int kMaxTextoDuracionHora = 19;
inline constexpr int kMaxNivelConexion = 20;  // levels 0..20 of a flexible connection

// One half-hour row of the hour table. The settings files store it (row
// number, label, and the two length-prefixed texts); key resolution reads the
// texts up to their NUL, writes the start back as "hh:mm" (blanks as '0') and
// an empty, zero or unreadable duration as "60", sets the length bytes to
// follow the texts and fills the two minute counts (an unreadable start
// counts as 0).
struct TFilaHoras {
  char numero[kLongNumeroHora];
  char etiqueta[kLongEtiquetaHora];
  std::uint8_t longInicio;
  char inicio[kMaxTextoInicioHora + 1];      // "hh:mm"
  std::uint8_t longDuracion;
  char duracion[kMaxTextoDuracionHora + 1];  // minutes
  std::int32_t minutoInicio;                 // after midnight
  std::int32_t minutosDuracion;
};

extern TFilaHoras gTablaHoras[gCapasOcupacion][kFilasHoras];

// [frame a][frame b][row a][row b]: 1 when the two rows overlap in clock time.
// Symmetric: [a][b][i][j] == [b][a][j][i].
extern std::uint8_t gSolapeMarcos[gCapasOcupacion][gCapasOcupacion][kFilasHoras][kFilasHoras];

extern std::int8_t gNumLineasConex[gMaxConexiones];  // lines listed per connection
// The last block number handed out; the session-list builder goes on from it.
extern int gBloqueActual;
// The connection whose previous arrangement must not be restored (kVacio:
// none); set just before AsignaClav, reset just after.
extern int gConexionRedistribuir;

// Whether a NCON or NCONFLEX value names a connection slot (0..999).
inline bool ConexionValida(int n) { return n >= 0 && n < gMaxConexiones; }

// 1 on success, also while gResolverClaves is 0 (then it does nothing).
int AsignaClav();
// The part of key resolution that the time-frame check compares: the clock
// times of the hour tables (their texts normalised as above) and the time
// frames in use. Reads nothing but the hour tables, gDosMarcos and the groups.
void CalculaTiemposMarcos();
// Builds the matrix of connection n from its line list and the derived
// records; 0 when it has no lines, no usable level or memory ran out.
int AsignaClavConex(int n);
// Block offsets of the cells and block numbers of the header row.
void NumeraBloquesConexion(int n);
// 1 when line may not go into column of the flexible connection n.
int ConflictoColumnaConex(int n, int linea, int columna);

// Same-time tests; an unplaced session is at no time.
int MismaHora(int a, int b);
int CoincideHora(int a, int b, int s);
// CoincideHora for a session of frame marco at slot s and session record b.
int CoincideHoraCon(int marco, int s, const TSesion& b);
int CoincidenHoras(int fa, int ra, int fb, int rb);

// The difficulty term of a line for the line ordering.
float DificultadLinea(int linea);
// Entries of the line list of connection n (at most 100).
int LineasConexion(int n);
// Links a placed '*' session to its teacher-allocation row; the first placed
// session of its line with its chosen teacher counts the line's group.
void EnlazaAsigProf(int a);
